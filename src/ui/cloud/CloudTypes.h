#pragma once
// Registers the account, connection and leaderboard interface with the type registry, so
// templates can name it ("Brevanto.Utils.UI.ConnectionPanel", ...).

#include "platform/reflect/Registry.h"

namespace Brevanto::Utils::UI {

void RegisterCloudTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Utils::UI
