#pragma once
// The two sound channels.

#include <cstdint>

namespace Brevanto::Core {

enum class SoundType : std::int32_t {
    SFX = 0,
    Music = 1,
};

constexpr const char* SoundTypeName(SoundType value) {
    switch (value) {
        case SoundType::SFX:
            return "SFX";
        case SoundType::Music:
            return "Music";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core
