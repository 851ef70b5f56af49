#pragma once
// The reward SDK's boot component; the SDK's start-up makes it with
// AppBoot<>::BootUp<QuarvexAppBoot>().

#include "core/AppBoot.h"
#include "rewards/sdk/QuarvexApp.h"

namespace QuarvexSDK {

class QuarvexAppBoot : public Brevanto::Core::AppBoot<QuarvexApp> {};

}  // namespace QuarvexSDK
