#pragma once
// The ad mediator's configuration asset: the ad-network modules it creates, in order of
// preference.

#include <vector>

#include "core/ModuleConfig.h"
#include "core/ModuleLink.h"

namespace Brevanto::AdsMediator {

class AdsMediatorConfig : public Core::ModuleConfig {
public:
    // Each names a module implementing IAdsManager.
    std::vector<Core::ModuleLink> adManagers;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        Core::ModuleConfig::VisitFields(v);
        v.Field("adManagers", adManagers);
    }
};

}  // namespace Brevanto::AdsMediator
