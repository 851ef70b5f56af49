#pragma once
// A link to a packaged texture.

#include "core/LinkTo.h"
#include "platform/assets/Texture2D.h"

namespace Brevanto::Core {

class Texture2DLink : public LinkTo<Engine::Assets::Texture2D> {
public:
    using LinkTo<Engine::Assets::Texture2D>::LinkTo;
};

}  // namespace Brevanto::Core
