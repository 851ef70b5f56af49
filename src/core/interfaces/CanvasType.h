#pragma once
// The root canvas a window lives on.

#include <cstdint>

namespace Brevanto::Core {

enum class CanvasType : std::int32_t {
    Window = 0,
    HUD = 1,
};

constexpr const char* CanvasTypeName(CanvasType value) {
    switch (value) {
        case CanvasType::Window:
            return "Window";
        case CanvasType::HUD:
            return "HUD";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core
