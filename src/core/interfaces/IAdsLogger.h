#pragma once
// The rewarded-ad request statistics; nothing beyond a module's operations.

#include "core/IModule.h"

namespace Brevanto::Core {

class IAdsLogger : public virtual IModule {};

}  // namespace Brevanto::Core
