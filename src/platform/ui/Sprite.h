#pragma once
// A sprite is a whole packaged image: the interface draws textures as they are, without atlas
// regions or nine-slice borders, so the image asset itself serves as the sprite.

#include <memory>

#include "platform/assets/Texture2D.h"

namespace Engine::UI {

using Sprite = Assets::Texture2D;
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine::UI
