#pragma once
// A link to the boot configuration; its assets live in the "Configs" folder.

#include "core/BootConfig.h"
#include "core/LinkTo.h"

namespace Brevanto::Core {

class BootConfigLink : public LinkTo<BootConfig> {
public:
    using LinkTo<BootConfig>::LinkTo;
};

}  // namespace Brevanto::Core
