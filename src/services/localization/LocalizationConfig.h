#pragma once
// The localization module's configuration asset.

#include <memory>
#include <string>
#include <vector>

#include "core/ModuleConfig.h"
#include "core/interfaces/AppLanguage.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Texture2D.h"
#include "services/localization/Extention.h"

namespace Brevanto::Localization {

class LocalizationConfig : public Core::ModuleConfig {
public:
    // One language offered to the player.
    struct Language {
        Core::AppLanguage language = Core::AppLanguage::English;
        std::shared_ptr<Engine::Assets::Texture2D> icon;  // may be empty

        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("language", language);
            v.Field("icon", icon);
        }
    };

    // Address of the published sheet.
    std::string publishedGoogleSheetUrl;
    // Language used for a key that the current language lacks.
    Core::AppLanguage fallbackLanguage = Core::AppLanguage::English;
    Extention extention = Extention::TSV;
    // The languages offered to the player, in order.
    std::vector<Language> availableLanguages;
    // Forces English whatever is stored or chosen.
    bool allowEnglishOnly = false;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        Core::ModuleConfig::VisitFields(v);
        v.Field("publishedGoogleSheetUrl", publishedGoogleSheetUrl);
        v.Field("fallbackLanguage", fallbackLanguage);
        v.Field("extention", extention);
        v.Field("availableLanguages", availableLanguages);
        v.Field("allowEnglishOnly", allowEnglishOnly);
    }
};

}  // namespace Brevanto::Localization
