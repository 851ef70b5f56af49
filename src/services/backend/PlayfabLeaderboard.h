#pragma once
// One leaderboard: a player statistic on the back-end. Posts the player's score (the compressed
// form with 3 significant digits), fetches the global or the friends list and the player's own
// row, and turns the back-end's rows into pooled entries. A list fetch gives the rows of the
// previous one back to the pool before it refills the list, so a board never holds more rows
// than its largest list and the player's row. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "core/BigNumber.h"
#include "core/SimplePool.h"
#include "core/interfaces/ICloudProfile.h"
#include "core/interfaces/ILeaderboard.h"
#include "core/interfaces/INetworkManager.h"
#include "core/shared/LeaderboardPlayerEntry.h"
#include "platform/playfab/LeaderboardModels.h"
#include "promise/Promise.h"
#include "services/backend/LifeToken.h"
#include "services/backend/PlayfabLeaderboardConfig.h"

namespace Brevanto::Playfab {

class PlayfabLeaderboard : public Core::ILeaderboard {
public:
    using ScoreFunction = std::function<Core::BigNumber()>;
    using ProfileFunction = std::function<Core::ICloudProfile*()>;

    static constexpr int PRECISION = 3;

    PlayfabLeaderboard(std::shared_ptr<PlayfabLeaderboardConfig> config, Core::INetworkManager* network,
                       ScoreFunction scoreHandler, ProfileFunction profileHandler);
    ~PlayfabLeaderboard() override;

    bool EntriesInSync() const override { return entriesInSync_; }
    Engine::Event<>& OnPlayerEntryUpdated() override { return onPlayerEntryUpdated_; }
    std::string GetId() const override;
    std::string GetTitle() const override;
    Promises::IPromisePtr<const Entries*> FetchEntries(bool isFriendsOnly) override;
    const Entries& GetPlayers() const override { return leaderboardBuffer_; }
    Core::LeaderboardPlayerEntry* GetPlayerEntry() override;
    Promises::IPromisePtr<Core::LeaderboardPlayerEntry*> FetchPlayerEntry() override;
    void TryPostScore() override;
    Promises::IPromisePtr<> PostScore() override;

    // Rows the board's pool holds in all (handed out and free).
    int PooledRows() const { return pool_.FreeCount() + pool_.ActiveCount(); }
    int RowsInUse() const { return pool_.ActiveCount(); }
    // The rows asked for by a list fetch.
    int32_t RowLimit() const;

    // The entry's fields from a back-end row (position from 1, the score read back from its
    // compressed form, the avatar downloaded when the row's profile has a web address for it).
    void Fill(Core::LeaderboardPlayerEntry& entry, const Engine::PlayFab::PlayerLeaderboardEntry& row);

private:
    void SendPost(std::function<void()> onPosted, std::function<void(const std::string&)> onFailed);

    std::shared_ptr<PlayfabLeaderboardConfig> config_;
    Core::INetworkManager* network_;
    ScoreFunction scoreHandler_;
    ProfileFunction profileHandler_;
    Engine::Event<> onPlayerEntryUpdated_;
    Core::LeaderboardPlayerEntry* playerEntry_ = nullptr;
    // Made once and sent again for every post, with the value set each time.
    Engine::PlayFab::UpdatePlayerStatisticsRequest updateRequest_;
    Entries leaderboardBuffer_;
    Core::Pooling::SimplePool<Core::LeaderboardPlayerEntry> pool_;
    Core::BigNumber lastPostedScore_;
    float lastPostedScoreTime_ = 0.0f;
    bool entriesInSync_ = false;
    Core::ICloudProfile* cloudProfile_ = nullptr;
    LifeToken life_;
};

}  // namespace Brevanto::Playfab
