/*
 * Builds the board set from the configured links and drives its posting. GetLeaderboards makes the
 * boards on first need; startup, the login event and outside callers come through it, while
 * logout, a profile change and Unload empty the set. The boards live in two parallel lists, one
 * owning and one of plain interface pointers, which must be filled and cleared together. Callbacks
 * check a life watcher before they touch the module, because they may run after Unload.
 */
#include "services/backend/PlayfabLeaderboardManager.h"

#include "core/IApp.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/INetworkManager.h"
#include "platform/log/Log.h"

namespace Brevanto::Playfab {

using Promises::Promise;

PlayfabLeaderboardManager::PlayfabLeaderboardManager() = default;

PlayfabLeaderboardManager::~PlayfabLeaderboardManager() = default;

void PlayfabLeaderboardManager::DeclareType(Engine::Reflect::TypeBuilder<PlayfabLeaderboardManager>& type) {
    type.Base<Core::BehaviourModule>()
        .Implements<Core::ICloudLeaderboards>()
        .Trait<Core::ICloudAuthentication>(Core::ModuleTraits::DEPENDS_ON_MODULES)
        .Trait<LeaderboardsConfig>(Core::ModuleTraits::CONFIGURABLE)
        .Method("SetConfig", &Core::BehaviourModule::SetConfig);
}

void PlayfabLeaderboardManager::OnInit() {
    BehaviourModule::OnInit();
    auth_ = App() != nullptr ? App()->GetModule<Core::ICloudAuthentication>() : nullptr;
    if (auth_ != nullptr) {
        const LifeToken::Watch alive = life_.Watcher();
        onLogin_ = auth_->OnLogin().Subscribe([this, alive] {
            if (alive) GetLeaderboards();
        });
        onLogout_ = auth_->OnLogout().Subscribe([this, alive] {
            if (alive) ClearBoards();
        });
        // Only empties the set; the next GetLeaderboards call builds fresh boards if the player is
        // still logged in.
        onProfileChanged_ = auth_->OnProfileChanged().Subscribe([this, alive](Core::ICloudProfile*) {
            if (alive) ClearBoards();
        });
    }
    config_ = GetModuleConfig<LeaderboardsConfig>();
    if (!config_) config_ = std::make_shared<LeaderboardsConfig>();
    // A login that ended before the subscriptions above raises no event here, so the set is built
    // now. This must follow the config lines, since GetLeaderboards gives up without a config.
    if (auth_ != nullptr && auth_->LoggedIn()) GetLeaderboards();
}

void PlayfabLeaderboardManager::Unload() {
    // The events go first, so that no login can refill the set after ClearBoards.
    onLogin_.Disconnect();
    onLogout_.Disconnect();
    onProfileChanged_.Disconnect();
    ClearBoards();
    auth_ = nullptr;
    life_.Revoke();
    BehaviourModule::Unload();
}

void PlayfabLeaderboardManager::ClearBoards() {
    // The plain pointers go before the boards they point to.
    leaderboards_.clear();
    boards_.clear();
}

const std::vector<Core::ILeaderboard*>& PlayfabLeaderboardManager::GetLeaderboards() {
    // A filled set is returned as it is. The reference stays valid, but ClearBoards destroys the
    // boards behind its pointers, so callers should not keep them.
    if (auth_ == nullptr || !auth_->LoggedIn() || !leaderboards_.empty() || !config_) return leaderboards_;
    std::shared_ptr<ScoresHandler> scores = config_->scoresHandler.Value();
    Core::INetworkManager* net = App() != nullptr ? App()->GetModule<Core::INetworkManager>() : nullptr;
    Core::ICloudAuthentication* auth = auth_;
    for (const PlayfabLeaderboardConfigLink& link : config_->leaderboards) {
        std::shared_ptr<PlayfabLeaderboardConfig> board = link.Value();
        if (!board) {
            Engine::Log::Error("PLAYFAB: Leaderboard configuration not found: " + link.GetPath());
            continue;
        }
        // Without a score handler a board posts 0 when asked to; the per-frame step posts nothing.
        PlayfabLeaderboard::ScoreFunction score;
        if (scores) score = scores->GetScoreForLeaderboard(board->id);
        // The profile is asked for at each call, not stored, so a board sees the current one.
        boards_.push_back(std::make_unique<PlayfabLeaderboard>(board, net, std::move(score),
                                                               [auth] { return auth->Profile(); }));
        leaderboards_.push_back(boards_.back().get());
    }
    return leaderboards_;
}

void PlayfabLeaderboardManager::Update() {
    if (!Initialized() || auth_ == nullptr || !auth_->Connected().Value() || !config_) return;
    // The link keeps the loaded handler, so this costs nothing once it was found.
    std::shared_ptr<ScoresHandler> scores =
        config_->scoresHandler.IsEmpty() ? nullptr : config_->scoresHandler.Value();
    if (!scores) return;
    // Walks the built boards directly, so a frame step never builds any.
    for (const auto& board : boards_) {
        if (scores->CanPostScore(board->GetId())) board->TryPostScore();
    }
}

Promises::IPromisePtr<> PlayfabLeaderboardManager::ForcePostAllScores() {
    std::vector<Promises::IPromisePtr<>> posts;
    for (Core::ILeaderboard* board : GetLeaderboards()) posts.push_back(board->PostScore());
    const LifeToken::Watch alive = life_.Watcher();
    // One failed post rejects the whole and skips the fetches. The set is asked for again because
    // it may have been rebuilt during the posts.
    return Promise<>::All(posts)->Then([this, alive] {
        if (!alive) return;
        for (Core::ILeaderboard* board : GetLeaderboards()) board->FetchPlayerEntry();
    });
}

}  // namespace Brevanto::Playfab
