#pragma once
// No module of the system implements it; nothing beyond a module's operations.

#include "core/IModule.h"

namespace Brevanto::Core {

class IFirebase : public virtual IModule {};

}  // namespace Brevanto::Core
