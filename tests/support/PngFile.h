#pragma once
// PNG files made in memory, for tests that load or serve pictures.

#include <string>
#include <vector>

namespace Test {

// The PNG file of a `width` x `height` picture; `rgba` holds four bytes a pixel, row by row.
std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace Test
