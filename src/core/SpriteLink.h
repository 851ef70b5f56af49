#pragma once
// A link to a sprite: in this engine a sprite is a packaged image (the sprite renderer and the
// interface images draw textures).

#include "core/LinkTo.h"
#include "platform/assets/Texture2D.h"

namespace Brevanto::Core {

class SpriteLink : public LinkTo<Engine::Assets::Texture2D> {
public:
    using LinkTo<Engine::Assets::Texture2D>::LinkTo;
};

}  // namespace Brevanto::Core
