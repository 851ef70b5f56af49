#pragma once
// Registers the notification records with the type registry (configuration assets are made by
// name from their "$type").

#include "platform/reflect/Registry.h"

namespace Brevanto::Notifications {

void RegisterNotificationTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Notifications
