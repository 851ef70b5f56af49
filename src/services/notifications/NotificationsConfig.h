#pragma once
// The configuration of a notifications module: the come-back reminders, the default channel
// and icons, and the shortest delay before the first notification.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ModuleConfig.h"
#include "services/notifications/NotificationChannelLink.h"
#include "services/notifications/NotificationLink.h"

namespace Brevanto::Notifications {

class NotificationsConfig : public Core::ModuleConfig {
public:
    struct ComeBackNotification {
        std::int32_t hours = 0;
        NotificationLink notification;

        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("hours", hours);
            v.Field("notification", notification);
        }
    };

    std::vector<ComeBackNotification> comeBackNotifications;
    NotificationChannelLink defaultChannel;
    std::int32_t minSecondsUntilFirstNotification = 300;
    std::string defaultSmallIcon = "icon_small";
    std::string defaultLargeIcon = "icon_large";

    const std::string& DefaultSmallIcon() const { return defaultSmallIcon; }
    const std::string& DefaultLargeIcon() const { return defaultLargeIcon; }
    std::int32_t MinSecondsUntilFirstNotification() const { return minSecondsUntilFirstNotification; }
    // The channel asset `defaultChannel` refers to; null when it loads nothing.
    std::shared_ptr<NotificationChannel> MainChannel() const { return defaultChannel.Value(); }
    const std::vector<ComeBackNotification>& GetComeBackNotifications() const {
        return comeBackNotifications;
    }

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        Core::ModuleConfig::VisitFields(v);
        v.Field("comeBackNotifications", comeBackNotifications);
        v.Field("defaultChannel", defaultChannel);
        v.Field("minSecondsUntilFirstNotification", minSecondsUntilFirstNotification);
        v.Field("defaultSmallIcon", defaultSmallIcon);
        v.Field("defaultLargeIcon", defaultLargeIcon);
    }
};

}  // namespace Brevanto::Notifications
