#pragma once
// A link to a notification channel asset under "Configs".

#include "core/LinkTo.h"
#include "services/notifications/NotificationChannel.h"

namespace Brevanto::Notifications {

class NotificationChannelLink : public Core::LinkTo<NotificationChannel> {
public:
    using Core::LinkTo<NotificationChannel>::LinkTo;
};

}  // namespace Brevanto::Notifications
