#pragma once
// The languages of localization: the platform's enumeration of system languages (same names and
// numbers), under the name the localization interfaces use.

#include "platform/device/SystemLanguage.h"

namespace Brevanto::Core {

using AppLanguage = Engine::Device::SystemLanguage;

}  // namespace Brevanto::Core
