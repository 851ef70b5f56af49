#pragma once
// The picture types the leaderboard and social records carry. Images are shared: the network
// module keeps each downloaded picture for its address, and a record holds it only while it
// needs it, so releasing a record never frees a picture that someone else still shows.

#include <memory>

#include "platform/net/Image.h"
#include "promise/IPromise.h"

namespace Engine::Assets {
class Texture2D;
}

namespace Brevanto::Core {

using AvatarImage = std::shared_ptr<const Engine::Net::Image>;
using AvatarPromise = Promises::Ref<Promises::IPromise<AvatarImage>>;
// A sprite is a packaged image in this engine (what SpriteLink loads).
using IconSprite = std::shared_ptr<const Engine::Assets::Texture2D>;

}  // namespace Brevanto::Core
