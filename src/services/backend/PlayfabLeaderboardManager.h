#pragma once
// The leaderboards: one PlayfabLeaderboard per configured board, built while the player is
// logged in and dropped on logout or a profile change. Posts changed scores by itself from its
// per-frame step while connected, and all of them at once on request. A scene-object module;
// main thread only.

#include <memory>
#include <vector>

#include "core/BehaviourModule.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudLeaderboards.h"
#include "platform/engine/Connection.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/backend/LeaderboardsConfig.h"
#include "services/backend/LifeToken.h"
#include "services/backend/PlayfabLeaderboard.h"

namespace Brevanto::Playfab {

class PlayfabLeaderboardManager : public Core::BehaviourModule, public Core::ICloudLeaderboards {
public:
    PlayfabLeaderboardManager();
    ~PlayfabLeaderboardManager() override;

    const std::vector<Core::ILeaderboard*>& GetLeaderboards() override;
    Promises::IPromisePtr<> ForcePostAllScores() override;

    void Update() override;
    // The object goes at the end of the frame; the modules this one uses may go sooner, so it
    // lets go of them now.
    void Unload() override;

    static void DeclareType(Engine::Reflect::TypeBuilder<PlayfabLeaderboardManager>& type);

protected:
    void OnInit() override;

private:
    void ClearBoards();

    Core::ICloudAuthentication* auth_ = nullptr;
    std::shared_ptr<LeaderboardsConfig> config_;
    std::vector<std::unique_ptr<PlayfabLeaderboard>> boards_;
    std::vector<Core::ILeaderboard*> leaderboards_;
    Engine::Connection onLogin_;
    Engine::Connection onLogout_;
    Engine::Connection onProfileChanged_;
    LifeToken life_;
};

}  // namespace Brevanto::Playfab
