#include "platform/assets/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Engine::Assets {
namespace {

TEST(Texture2DTest, APictureMadeInCodeIsPaintedOnceAtOnceOrWhenFirstRead) {
    struct Case {
        bool onFirstRead;
        int paintsBeforeRead;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        Texture2D::SetPaintOnFirstRead(c.onFirstRead);
        int paints = 0;
        Texture2D texture(2, 1, [&paints] {
            ++paints;
            return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
        });
        Texture2D::SetPaintOnFirstRead(false);  // the setting counts when a picture is made
        // Its size is known without painting.
        EXPECT_EQ(texture.Width(), 2);
        EXPECT_EQ(texture.Height(), 1);
        EXPECT_EQ(paints, c.paintsBeforeRead) << c.onFirstRead;

        const std::vector<std::uint8_t>& first = texture.Pixels();
        EXPECT_EQ(first, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
        // Later reads get the same pixels at the same place (the renderer keys its upload on it).
        EXPECT_EQ(texture.Pixels().data(), first.data());
        EXPECT_EQ(paints, 1) << c.onFirstRead;
    }
}

}  // namespace
}  // namespace Engine::Assets
