#pragma once
// The rate-the-app prompt's configuration asset: only the module settings.

#include "core/ModuleConfig.h"

namespace Brevanto::RateUsManager {

class RateUsConfig : public Core::ModuleConfig {};

}  // namespace Brevanto::RateUsManager
