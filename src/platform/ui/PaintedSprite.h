#pragma once
// A sprite drawn in code by the shape painter, painted the first time its pixels are read (a
// picture that is never shown costs nothing). Whoever uses it links platform_image.

#include <memory>

#include "platform/image/ShapePainter.h"
#include "platform/ui/Sprite.h"

namespace Engine::UI {

template <class ShadeAt>
SpritePtr PaintedSprite(int width, int height, const Imaging::ShapePainter::Options& options, ShadeAt shade) {
    return std::make_shared<Sprite>(width, height, [width, height, options, shade] {
        return Imaging::ShapePainter::Paint(width, height, options, shade);
    });
}

}  // namespace Engine::UI
