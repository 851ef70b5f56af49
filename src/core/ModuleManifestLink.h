#pragma once
// A link to a module-manifest asset; its assets live in the "Configs" folder.

#include "core/BaseModuleManifest.h"
#include "core/LinkTo.h"

namespace Brevanto::Core {

class ModuleManifestLink : public LinkTo<BaseModuleManifest> {
public:
    using LinkTo<BaseModuleManifest>::LinkTo;
};

}  // namespace Brevanto::Core
