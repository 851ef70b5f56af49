#pragma once
// A link to a notification asset under "Configs"; its path is the notification's id.

#include <string>

#include "core/LinkTo.h"
#include "services/notifications/Notification.h"

namespace Brevanto::Notifications {

class NotificationLink : public Core::LinkTo<Notification> {
public:
    using Core::LinkTo<Notification>::LinkTo;

    const std::string& Id() const { return GetPath(); }
};

}  // namespace Brevanto::Notifications
