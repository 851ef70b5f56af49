#pragma once
// A notification channel, as a configuration asset.

#include <string>

#include "platform/assets/ScriptableAsset.h"
#include "services/notifications/NotificationImportance.h"

namespace Brevanto::Notifications {

class NotificationChannel : public Engine::Assets::ScriptableAsset {
public:
    std::string id;
    std::string nameKey;  // localization key
    std::string description;
    NotificationImportance importance = NotificationImportance::High;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("id", id);
        v.Field("nameKey", nameKey);
        v.Field("description", description);
        v.Field("importance", importance);
    }
};

}  // namespace Brevanto::Notifications
