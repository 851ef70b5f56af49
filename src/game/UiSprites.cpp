#include "game/UiSprites.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/image/ShapePainter.h"
#include "platform/ui/PaintedSprite.h"

Engine::UI::SpritePtr UiSprites::Rounded(int width, int height, int radius) {
    constexpr int LARGEST = 2048;
    if (width <= 0 || height <= 0 || width > LARGEST || height > LARGEST) return nullptr;
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    static std::map<std::tuple<int, int, int>, Engine::UI::SpritePtr> made;
    Engine::UI::SpritePtr& sprite = made[{width, height, radius}];
    if (sprite) return sprite;
    const float r = static_cast<float>(radius);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // One sample at each pixel's centre, the edge smoothed by the distance to it.
    using Engine::Imaging::ShapePainter;
    sprite = Engine::UI::PaintedSprite(
        width, height, {.space = ShapePainter::Space::TopLeft, .samples = 1}, [=](float px, float py) {
            // Distance outside the rounded shape, from the nearest corner circle's edge.
            const float cx = std::clamp(px, r, w - r);
            const float cy = std::clamp(py, r, h - r);
            const float outside = Engine::Imaging::Length(px - cx, py - cy) - r;
            return Engine::Imaging::Shade{1.0f, 1.0f, 1.0f, std::clamp(0.5f - outside, 0.0f, 1.0f)};
        });
    return sprite;
}
