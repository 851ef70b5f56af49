#pragma once
// A link to a module's configuration asset.

#include "core/LinkTo.h"
#include "core/ModuleConfig.h"

namespace Brevanto::Core {

class ModuleConfigLink : public LinkTo<ModuleConfig> {
public:
    using LinkTo<ModuleConfig>::LinkTo;
};

}  // namespace Brevanto::Core
