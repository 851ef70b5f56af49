#pragma once
// PNG and JPEG files made in memory, for tests that load, decode or serve pictures.

#include <cstdint>
#include <string>
#include <vector>

namespace Test {

// The PNG file of a `width` x `height` picture; `pixels` holds `channels` bytes a pixel (1 grey,
// 3 RGB, 4 RGBA), row by row.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& pixels, int channels = 4);

// The JPEG file of a `width` x `height` RGB picture at `quality` (1 to 100).
std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality);

}  // namespace Test
