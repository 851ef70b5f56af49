#include "services/notifications/NotificationsCache.h"

#include <algorithm>

namespace Brevanto::Notifications {

bool NotificationsCache::TryGetId(std::string_view notificationId, std::int32_t& id) const {
    for (const NotificationCache& entry : notifications) {
        if (entry.notificationId == notificationId) {
            id = entry.id;
            return true;
        }
    }
    id = -1;
    return false;
}

void NotificationsCache::SetId(std::string_view notificationId, std::int32_t id) {
    std::erase_if(notifications,
                  [&](const NotificationCache& entry) { return entry.notificationId == notificationId; });
    notifications.push_back(NotificationCache{std::string(notificationId), id});
}

}  // namespace Brevanto::Notifications
