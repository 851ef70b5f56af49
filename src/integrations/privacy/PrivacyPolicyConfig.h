#pragma once
// The consent module's configuration asset: whether consent is asked at all, the two links put
// into the consent text, the text's localization key and the agreement toggle's first state.

#include <string>

#include "core/ModuleConfig.h"

namespace Brevanto::Privacy {

class PrivacyPolicyConfig : public Core::ModuleConfig {
public:
    bool showOnLoad = true;
    // Put into the consent text as {0} and {1}.
    std::string privacyLink;
    std::string termsOfServiceLink;
    std::string localizationKey;
    bool enableToggleByDefault = false;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        Core::ModuleConfig::VisitFields(v);
        v.Field("showOnLoad", showOnLoad);
        v.Field("privacyLink", privacyLink);
        v.Field("termsOfServiceLink", termsOfServiceLink);
        v.Field("localizationKey", localizationKey);
        v.Field("enableToggleByDefault", enableToggleByDefault);
    }
};

}  // namespace Brevanto::Privacy
