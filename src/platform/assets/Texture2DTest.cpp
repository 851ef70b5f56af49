#include "platform/assets/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Engine::Assets {
namespace {

TEST(Texture2DTest, APaintedPictureIsPaintedOnceWhenItsPixelsAreFirstRead) {
    int paints = 0;
    Texture2D texture(2, 1, [&paints] {
        ++paints;
        return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    // Its size is known without painting.
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 1);
    EXPECT_EQ(paints, 0);

    const std::vector<std::uint8_t>& first = texture.Pixels();
    EXPECT_EQ(first, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Later reads get the same pixels at the same place (the renderer keys its upload on it).
    EXPECT_EQ(texture.Pixels().data(), first.data());
    EXPECT_EQ(paints, 1);
}

}  // namespace
}  // namespace Engine::Assets
