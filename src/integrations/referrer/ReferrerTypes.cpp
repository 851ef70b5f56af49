/*
 * Describes two install-referrer modules to the type registry under fixed string names, each with
 * its base class and interface.
 */
#include "integrations/referrer/ReferrerTypes.h"

#include "integrations/referrer/AndroidReferrerProvider.h"
#include "integrations/referrer/ReferrerProviderIOS.h"

namespace Brevanto::AndroidReferrerProvider {

void RegisterReferrerTypes(Engine::Reflect::Registry& registry) {
    // Both entries name the same interface; nothing here picks one for a platform. A change to a
    // class's bases has to be repeated in its entry.
    registry.Register<AndroidReferrerProvider>("Brevanto.AndroidReferrerProvider.AndroidReferrerProvider")
        .Base<Core::Module>()
        .Implements<Core::IInstallReferrerProvider>();
    registry
        .Register<ReferrerProviderIOS::ReferrerProviderIOS>(
            "Brevanto.ReferrerProviderIOS.ReferrerProviderIOS")
        .Base<Core::Module>()
        .Implements<Core::IInstallReferrerProvider>();
}

}  // namespace Brevanto::AndroidReferrerProvider
