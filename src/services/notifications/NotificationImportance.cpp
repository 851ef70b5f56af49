#include "services/notifications/NotificationImportance.h"

namespace Brevanto::Notifications {

const char* NotificationImportanceName(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::None:
            return "None";
        case NotificationImportance::Low:
            return "Low";
        case NotificationImportance::High:
            return "High";
    }
    return "";
}

}  // namespace Brevanto::Notifications
