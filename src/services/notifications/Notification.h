#pragma once
// A local notification's content, as a configuration asset: localization keys of its title and
// text, and the names of its icons.

#include <string>

#include "platform/assets/ScriptableAsset.h"

namespace Brevanto::Notifications {

class Notification : public Engine::Assets::ScriptableAsset {
public:
    std::string titleKey;
    std::string textKey;
    std::string smallIconId;
    std::string largeIconId;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("titleKey", titleKey);
        v.Field("textKey", textKey);
        v.Field("smallIconId", smallIconId);
        v.Field("largeIconId", largeIconId);
    }
};

}  // namespace Brevanto::Notifications
