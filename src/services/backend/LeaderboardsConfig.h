#pragma once
// The leaderboard module's configuration asset.

#include <vector>

#include "core/ModuleConfig.h"
#include "services/backend/PlayfabLeaderboardConfig.h"
#include "services/backend/ScoresHandler.h"

namespace Brevanto::Playfab {

class LeaderboardsConfig : public Core::ModuleConfig {
public:
    // One link per leaderboard, in the order of the boards.
    std::vector<PlayfabLeaderboardConfigLink> leaderboards;
    ScoresHandlerLink scoresHandler;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        ModuleConfig::VisitFields(visitor);
        visitor.Field("leaderboards", leaderboards);
        visitor.Field("scoresHandler", scoresHandler);
    }
};

}  // namespace Brevanto::Playfab
