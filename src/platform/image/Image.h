#pragma once
// A decoded picture: 8-bit RGBA, rows top to bottom, no padding.

#include <cstdint>
#include <vector>

namespace Engine::Imaging {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace Engine::Imaging
