#include "game/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

Engine::UI::SpritePtr UiSprites::Rounded(int width, int height, int radius) {
    constexpr int LARGEST = 2048;
    if (width <= 0 || height <= 0 || width > LARGEST || height > LARGEST) return nullptr;
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    static std::map<std::tuple<int, int, int>, Engine::UI::SpritePtr> made;
    Engine::UI::SpritePtr& sprite = made[{width, height, radius}];
    if (sprite) return sprite;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                     255);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance outside the rounded shape, from the nearest corner circle's edge.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, r, static_cast<float>(width) - r);
            const float cy = std::clamp(py, r, static_cast<float>(height) - r);
            const float outside = std::hypot(px - cx, py - cy) - r;
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                       4 +
                   3] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
        }
    sprite = std::make_shared<Engine::UI::Sprite>(width, height, std::move(pixels));
    return sprite;
}
