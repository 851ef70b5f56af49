#include <gtest/gtest.h>

#include <string>

#include "core/Link.h"
#include "platform/json/Json.h"
#include "services/notifications/NotificationTypes.h"
#include "services/notifications/NotificationsCache.h"
#include "services/notifications/NotificationsConfig.h"

namespace Brevanto::Notifications {
namespace {

using Entry = NotificationsCache::NotificationCache;

TEST(NotificationsCache, SetIdLeavesOneEntryForTheIdAtTheEnd) {
    NotificationsCache cache;
    cache.notifications = {{"daily", 1}, {"wheel", 2}, {"daily", 3}};
    cache.SetId("daily", 7);
    ASSERT_EQ(cache.notifications.size(), 2u);
    EXPECT_EQ(cache.notifications[0].notificationId, "wheel");
    EXPECT_EQ(cache.notifications[1].notificationId, "daily");
    EXPECT_EQ(cache.notifications[1].id, 7);

    std::int32_t id = 0;
    EXPECT_TRUE(cache.TryGetId("daily", id));
    EXPECT_EQ(id, 7);
    EXPECT_FALSE(cache.TryGetId("Daily", id));  // exact comparison
    EXPECT_EQ(id, -1);
}

TEST(NotificationsCache, JsonKeepsFieldNamesAndDefaults) {
    NotificationsCache cache;
    cache.SetId("daily", 4);
    EXPECT_EQ(Engine::Json::ToJson(cache),
              R"({"enabled":true,"notifications":[{"notificationId":"daily","id":4}]})");
    const auto back =
        Engine::Json::FromJson<NotificationsCache>(R"({"notifications":[{"notificationId":"x","id":9}]})");
    EXPECT_TRUE(back.enabled);
    std::int32_t id = 0;
    EXPECT_TRUE(back.TryGetId("x", id));
    EXPECT_EQ(id, 9);
}

TEST(NotificationsConfig, ReadsItsFieldsAndLinksUnderConfigs) {
    RegisterNotificationTypes();
    NotificationsConfig config;
    EXPECT_EQ(config.MinSecondsUntilFirstNotification(), 300);
    EXPECT_EQ(config.DefaultSmallIcon(), "icon_small");
    EXPECT_EQ(config.DefaultLargeIcon(), "icon_large");
    EXPECT_EQ(config.MainChannel(), nullptr);

    Engine::Json::Overwrite(
        R"({"comeBackNotifications":[{"hours":24,"notification":{"Path":"Configs/ComeBack"}}],"minSecondsUntilFirstNotification":60})",
        config);
    ASSERT_EQ(config.GetComeBackNotifications().size(), 1u);
    EXPECT_EQ(config.GetComeBackNotifications()[0].hours, 24);
    EXPECT_EQ(config.GetComeBackNotifications()[0].notification.Id(), "Configs/ComeBack");
    EXPECT_EQ(config.MinSecondsUntilFirstNotification(), 60);
    EXPECT_EQ(config.DefaultSmallIcon(), "icon_small");

    EXPECT_EQ(Core::Link::Create<NotificationLink>("", "Reminder").Id(), "Configs/Reminder");
    EXPECT_EQ(Core::Link::GetLinkFolder<NotificationChannelLink>(), "Configs");
}

}  // namespace
}  // namespace Brevanto::Notifications
