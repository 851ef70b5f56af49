#pragma once
// How insistently a notification channel shows its notifications.

namespace Brevanto::Notifications {

enum class NotificationImportance : int { None = 0, Low = 1, High = 2 };

// "None", "Low", "High"; "" for a number outside the table.
const char* NotificationImportanceName(NotificationImportance importance);

}  // namespace Brevanto::Notifications
