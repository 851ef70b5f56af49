#include "services/notifications/NotificationTypes.h"

#include "core/Link.h"
#include "core/ModuleConfig.h"
#include "platform/assets/ScriptableAsset.h"
#include "services/notifications/Notification.h"
#include "services/notifications/NotificationChannel.h"
#include "services/notifications/NotificationChannelLink.h"
#include "services/notifications/NotificationLink.h"
#include "services/notifications/NotificationsCache.h"
#include "services/notifications/NotificationsConfig.h"

namespace Brevanto::Notifications {

void RegisterNotificationTypes(Engine::Reflect::Registry& registry) {
    registry.Register<Notification>("Brevanto.Notifications.Notification")
        .Base<Engine::Assets::ScriptableAsset>();
    registry.Register<NotificationChannel>("Brevanto.Notifications.NotificationChannel")
        .Base<Engine::Assets::ScriptableAsset>();
    registry.Register<NotificationLink>("Brevanto.Notifications.NotificationLink")
        .Base<Core::Link>()
        .TraitText(Core::Link::LINK_FOLDER_TRAIT, "Configs");
    registry.Register<NotificationChannelLink>("Brevanto.Notifications.NotificationChannelLink")
        .Base<Core::Link>()
        .TraitText(Core::Link::LINK_FOLDER_TRAIT, "Configs");
    registry.Register<NotificationsCache>("Brevanto.Notifications.NotificationsCache");
    registry.Register<NotificationsCache::NotificationCache>(
        "Brevanto.Notifications.NotificationsCache+NotificationCache");
    registry.Register<NotificationsConfig>("Brevanto.Notifications.NotificationsConfig")
        .Base<Core::ModuleConfig>();
    registry.Register<NotificationsConfig::ComeBackNotification>(
        "Brevanto.Notifications.NotificationsConfig+ComeBackNotification");
}

}  // namespace Brevanto::Notifications
