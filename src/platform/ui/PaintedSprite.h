#pragma once
// A sprite drawn in code by the shape painter: painted at once, or only when its pixels are
// first read in a run that shows nothing (Texture2D::SetPaintOnFirstRead). Whoever uses it
// links platform_image.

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
