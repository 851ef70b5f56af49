#pragma once
// A link to a rendering material (a configuration asset of the render layer). Header only, so
// the core does not depend on the render layer; code that uses it links platform_render.

#include "core/LinkTo.h"
#include "platform/render/Material.h"

namespace Brevanto::Core {

class MaterialLink : public LinkTo<Engine::Render::Material> {
public:
    using LinkTo<Engine::Render::Material>::LinkTo;
};

}  // namespace Brevanto::Core
