/*
 * Adds the back-end modules and their configuration assets to the reflection registry under their
 * full names. Those strings are what the rest of the program looks up: the fixture's Link() finds
 * modules by them, and a configuration asset names its type in "$type", as in
 * "Brevanto.Playfab.PlayfabConfig". Changing one here breaks the assets and links that use it.
 */
#include "services/backend/BackendTypes.h"

#include "services/backend/LeaderboardsConfig.h"
#include "services/backend/PlayfabAuthManager.h"
#include "services/backend/PlayfabCloudScriptManager.h"
#include "services/backend/PlayfabConfig.h"
#include "services/backend/PlayfabConfigManager.h"
#include "services/backend/PlayfabConfigManagerConfig.h"
#include "services/backend/PlayfabFacebookManager.h"
#include "services/backend/PlayfabLeaderboardConfig.h"
#include "services/backend/PlayfabLeaderboardManager.h"
#include "services/backend/ScoresHandler.h"

namespace Brevanto::Playfab {

void RegisterBackendTypes(Engine::Reflect::Registry& registry) {
    registry.Register<PlayfabConfig>("Brevanto.Playfab.PlayfabConfig").Base<Core::ModuleConfig>();
    registry.Register<PlayfabConfigManagerConfig>("Brevanto.Playfab.PlayfabConfigManagerConfig")
        .Base<Core::ModuleConfig>();
    registry.Register<PlayfabLeaderboardConfig>("Brevanto.Playfab.PlayfabLeaderboardConfig")
        .Base<Engine::Assets::ScriptableAsset>();
    registry.Register<ScoresHandler>("Brevanto.Playfab.ScoresHandler")
        .Base<Engine::Assets::ScriptableAsset>();
    // Comes after the two asset types its fields link to.
    registry.Register<LeaderboardsConfig>("Brevanto.Playfab.LeaderboardsConfig").Base<Core::ModuleConfig>();
    // No base is given here: PlayfabAuthManager lists its base, interface, traits and constructor
    // in its own DeclareType.
    registry.Register<PlayfabAuthManager>("Brevanto.Playfab.PlayfabAuthManager");
    registry.Register<PlayfabCloudScriptManager>("Brevanto.Playfab.PlayfabCloudScriptManager");
    registry.Register<PlayfabConfigManager>("Brevanto.Playfab.PlayfabConfigManager");
    registry.Register<PlayfabFacebookManager>("Brevanto.Playfab.PlayfabFacebookManager");
    registry.Register<PlayfabLeaderboardManager>("Brevanto.Playfab.PlayfabLeaderboardManager");
}

}  // namespace Brevanto::Playfab
