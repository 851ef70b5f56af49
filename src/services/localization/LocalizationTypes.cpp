#include "services/localization/LocalizationTypes.h"

#include "core/ModuleConfig.h"
#include "core/ModuleConfigLink.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/INetworkManager.h"
#include "core/interfaces/ISerializator.h"
#include "services/localization/LocalizationConfig.h"
#include "services/localization/LocalizationManager.h"

namespace Brevanto::Localization {

void RegisterLocalizationTypes(Engine::Reflect::Registry& registry) {
    using Core::ModuleTraits;
    registry.Register<LocalizationConfig>("Brevanto.Localization.LocalizationConfig")
        .Base<Core::ModuleConfig>();
    registry.Register<LocalizationConfig::Language>("Brevanto.Localization.LocalizationConfig+Language");
    registry.Register<LocalizationManager::SelectedLanguage>(
        "Brevanto.Localization.LocalizationManager+SelectedLanguage");
    registry.Register<LocalizationManager>("Brevanto.Localization.LocalizationManager")
        .Base<Core::Module>()
        .Implements<Core::ILocalizationManager>()
        .Constructor<Core::ModuleConfigLink>()
        .Trait(ModuleTraits::DEFAULT_MODULE)
        .Trait<LocalizationConfig>(ModuleTraits::CONFIGURABLE)
        .Trait<Core::INetworkManager, Core::ISerializator>(ModuleTraits::DEPENDS_ON_MODULES);
}

}  // namespace Brevanto::Localization
