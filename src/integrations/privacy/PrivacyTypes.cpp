/*
 * Puts the consent configuration and the consent module into the registry under the names by which
 * a configuration asset's "$type" and a module link find them.
 */
#include "integrations/privacy/PrivacyTypes.h"

#include "core/ModuleConfig.h"
#include "integrations/privacy/PrivacyPolicyConfig.h"
#include "integrations/privacy/PrivacyPolicyProvider.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Privacy {

void RegisterPrivacyTypes(Engine::Reflect::Registry& registry) {
    registry.Register<PrivacyPolicyConfig>("Brevanto.Privacy.PrivacyPolicyConfig").Base<Core::ModuleConfig>();
    registry.Register<PrivacyPolicyProvider>("Brevanto.Privacy.PrivacyPolicyProvider");
}

}  // namespace Brevanto::Privacy
