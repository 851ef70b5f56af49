#pragma once
// The families of the interface toolkit's components (Engine::Component::Family), which its
// per-frame walks up the hierarchy look for without type tests. The renderers' families are
// below 32 (platform/render/ComponentFamily.h).

#include <cstdint>

namespace Engine::UI {

enum UiFamily : std::uint8_t {
    FAMILY_RECT_TRANSFORM = 32,
    FAMILY_CANVAS,
    FAMILY_CANVAS_SCALER,
    FAMILY_CANVAS_GROUP,
};

}  // namespace Engine::UI
