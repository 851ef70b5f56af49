#pragma once
// Declared for a module a game may add; none ships, so GetModule answers nullptr. It has nothing
// beyond a module's operations.

#include "core/IModule.h"

namespace Brevanto::Core {

class IFirebase : public virtual IModule {};

}  // namespace Brevanto::Core
