#pragma once
// The ids under which scheduled notifications were handed to the device, by notification id.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Notifications {

class NotificationsCache {
public:
    struct NotificationCache {
        std::string notificationId;
        std::int32_t id = 0;

        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("notificationId", notificationId);
            v.Field("id", id);
        }
    };

    bool enabled = true;
    std::vector<NotificationCache> notifications;

    // The id of the first entry for `notificationId` (exact match) and true; else -1 and false.
    bool TryGetId(std::string_view notificationId, std::int32_t& id) const;
    // Drops every entry for `notificationId`, then appends {notificationId, id}.
    void SetId(std::string_view notificationId, std::int32_t id);

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("enabled", enabled);
        v.Field("notifications", notifications);
    }
};

}  // namespace Brevanto::Notifications
