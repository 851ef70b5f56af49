/*
 * Serves one leaderboard from a back-end statistic: requests go out through ClientApi, and
 * callbacks turn the answers into pooled entries and settle a promise. Posting writes the score
 * into one reused request and, once that is accepted, fetches the player's own row. The list and
 * the player's row are held separately, and entriesInSync_ becomes true after a list fetch and
 * false after a fetch of the player's row. An answer can arrive after the board is destroyed, so
 * callbacks that use the board check a LifeToken watch first.
 */
#include "services/backend/PlayfabLeaderboard.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/playfab/ClientApi.h"
#include "platform/playfab/ModelJson.h"
#include "promise/ExceptionMessage.h"
#include "services/backend/WebAddress.h"

namespace Brevanto::Playfab {

using Core::LeaderboardPlayerEntry;
using Engine::PlayFab::ClientApi;
using Engine::PlayFab::PlayFabError;
using Promises::Promise;

namespace {

using Promises::Failure;

// The player's row was not found (the message may be empty).
class NotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

// A null config is replaced by a default one, so config_ can be used without checks. The request
// gets its single statistic here, which is why the posting methods can set front().value directly.
PlayfabLeaderboard::PlayfabLeaderboard(std::shared_ptr<PlayfabLeaderboardConfig> config,
                                       Core::INetworkManager* network, ScoreFunction scoreHandler,
                                       ProfileFunction profileHandler)
    : config_(config ? std::move(config) : std::make_shared<PlayfabLeaderboardConfig>()),
      network_(network),
      scoreHandler_(std::move(scoreHandler)),
      profileHandler_(std::move(profileHandler)),
      pool_([] { return std::make_unique<LeaderboardPlayerEntry>(); }) {
    Engine::PlayFab::StatisticUpdate update;
    update.statisticName = config_->id;
    updateRequest_.statistics.push_back(update);
}

PlayfabLeaderboard::~PlayfabLeaderboard() = default;

std::string PlayfabLeaderboard::GetId() const {
    return config_->id;
}

std::string PlayfabLeaderboard::GetTitle() const {
    return config_->titleKey;
}

int32_t PlayfabLeaderboard::RowLimit() const {
    return std::min(config_->maxResultsCount, PlayfabLeaderboardConfig::MAX_ROWS);
}

void PlayfabLeaderboard::Fill(LeaderboardPlayerEntry& entry,
                              const Engine::PlayFab::PlayerLeaderboardEntry& row) {
    // Positions arrive counted from 0, so the top row becomes 1. Widening to 64 bits before the
    // addition keeps it from overflowing a narrower type.
    entry.SetPosition(static_cast<std::int64_t>(row.position) + 1);
    entry.SetDisplayName(row.displayName.value_or(""));
    entry.SetScore(Core::BigNumber(Core::BigNumber::FromCompressedInt(row.statValue, PRECISION)));
    entry.SetValueIcon(config_->valueIcon.Value());
    // Another player's avatar address reaches the downloader only as an http(s) URL.
    if (network_ != nullptr && row.profile && row.profile->avatarUrl &&
        IsWebAddress(*row.profile->avatarUrl)) {
        entry.SetAvatar(network_->DownloadImage(*row.profile->avatarUrl));
    }
}

// Resolves with a pointer to the board's own list, which the next fetch clears and refills in
// place, so callers must not keep its entries across fetches. An answer without rows still
// resolves, with an empty list.
Promises::IPromisePtr<const PlayfabLeaderboard::Entries*> PlayfabLeaderboard::FetchEntries(
    bool isFriendsOnly) {
    auto answer = Promise<const Entries*>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        answer->Reject(Failure("No back-end client"));
        return answer;
    }
    const LifeToken::Watch alive = life_.Watcher();
    auto onRows = [this, alive, answer](const Engine::PlayFab::GetLeaderboardResult& result) {
        // Checked before any member is touched. The error callback captures only the promise, so
        // it needs no such check.
        if (!alive) {
            answer->Reject(Failure("The leaderboard is gone"));
            return;
        }
        // The previous rows go back to the pool before the list is refilled.
        for (LeaderboardPlayerEntry* row : leaderboardBuffer_) {
            // playerEntry_ still refers to the player's row, so giving it back here would leave
            // that pointer on an entry the pool may hand out again.
            if (row != playerEntry_) row->ReturnToPool();
        }
        leaderboardBuffer_.clear();
        if (result.leaderboard) {
            for (const auto& row : *result.leaderboard) {
                LeaderboardPlayerEntry* entry = pool_.Take();
                Fill(*entry, row);
                leaderboardBuffer_.push_back(entry);
            }
        }
        answer->Resolve(&leaderboardBuffer_);
        entriesInSync_ = true;
    };
    auto onError = [answer](const PlayFabError& error) {
        Engine::Log::Error("PLAYFAB: Cannot get leaderboard: " + error.GenerateErrorReport());
        answer->Reject(Failure(error.errorMessage));
    };
    if (isFriendsOnly) {
        Engine::PlayFab::GetFriendLeaderboardRequest request;
        request.statisticName = config_->id;
        request.maxResultsCount = RowLimit();
        request.externalPlatformFriends = Engine::PlayFab::ExternalFriendSources::Facebook;
        request.version = 0;
        client->GetFriendLeaderboard(request, onRows, onError);
    } else {
        Engine::PlayFab::GetLeaderboardRequest request;
        request.statisticName = config_->id;
        request.maxResultsCount = RowLimit();
        request.startPosition = 0;
        request.version = 0;
        client->GetLeaderboard(request, onRows, onError);
    }
    return answer;
}

LeaderboardPlayerEntry* PlayfabLeaderboard::GetPlayerEntry() {
    if (profileHandler_) cloudProfile_ = profileHandler_();
    return playerEntry_;
}

// Asks for a single row around the player. Unlike in the list fetch, an answer without rows is a
// failure: it rejects with an empty message and leaves the previous playerEntry_ in place. On
// success the promise resolves before the update event is raised.
Promises::IPromisePtr<LeaderboardPlayerEntry*> PlayfabLeaderboard::FetchPlayerEntry() {
    auto answer = Promise<LeaderboardPlayerEntry*>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        answer->Reject(std::make_exception_ptr(NotFoundError("No back-end client")));
        return answer;
    }
    Engine::PlayFab::GetLeaderboardAroundPlayerRequest request;
    request.statisticName = config_->id;
    request.maxResultsCount = 1;
    request.version = 0;
    const LifeToken::Watch alive = life_.Watcher();
    client->GetLeaderboardAroundPlayer(
        request,
        [this, alive, answer](const Engine::PlayFab::GetLeaderboardAroundPlayerResult& result) {
            if (!alive) {
                answer->Reject(std::make_exception_ptr(NotFoundError("The leaderboard is gone")));
                return;
            }
            if (!result.leaderboard || result.leaderboard->empty()) {
                answer->Reject(std::make_exception_ptr(NotFoundError("")));
                return;
            }
            LeaderboardPlayerEntry* previous = playerEntry_;
            // Taken while the old entry is still in use, so the two are different objects. If the
            // list still holds the old one, it is not returned here; the list's next refill gives
            // it back.
            playerEntry_ = pool_.Take();
            Fill(*playerEntry_, result.leaderboard->front());
            if (previous != nullptr && std::find(leaderboardBuffer_.begin(), leaderboardBuffer_.end(),
                                                 previous) == leaderboardBuffer_.end()) {
                previous->ReturnToPool();
            }
            if (profileHandler_) cloudProfile_ = profileHandler_();
            answer->Resolve(playerEntry_);
            entriesInSync_ = false;
            onPlayerEntryUpdated_.Raise();
        },
        [answer](const PlayFabError& error) {
            Engine::Log::Error("PLAYFAB: Cannot get player leaderboard entry: " +
                               error.GenerateErrorReport());
            answer->Reject(std::make_exception_ptr(NotFoundError(error.errorMessage)));
        });
    return answer;
}

// Sends updateRequest_ as it stands, so the value has to be set beforehand. Without a client,
// onFailed runs before this returns. A refused post passes on the error's name, whereas the
// fetches reject with its message.
void PlayfabLeaderboard::SendPost(std::function<void()> onPosted,
                                  std::function<void(const std::string&)> onFailed) {
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        onFailed("No back-end client");
        return;
    }
    client->UpdatePlayerStatistics(
        updateRequest_,
        [onPosted](const Engine::PlayFab::UpdatePlayerStatisticsResult& result) {
            Engine::Log::Message("PLAYFAB: Score posted: " + Engine::PlayFab::ToJson(result));
            onPosted();
        },
        [onFailed](const PlayFabError& error) {
            Engine::Log::Error("PLAYFAB: Score post failed: " + error.errorMessage);
            onFailed(error.errorName);
        });
}

// With scorePostFrequency 30 and a last post at 100, a call at 120 returns early and one at 130
// goes on. The last time starts at 0, so the first post also waits until the engine clock reaches
// the interval.
void PlayfabLeaderboard::TryPostScore() {
    const float now = Engine::Time::Time();
    if (now - lastPostedScoreTime_ < static_cast<float>(config_->scorePostFrequency)) return;
    if (!scoreHandler_) return;
    Core::BigNumber score = scoreHandler_();
    // Returns without touching lastPostedScoreTime_, so the next call looks at the score again and
    // a change can go out at once.
    if (score == lastPostedScore_) return;
    updateRequest_.statistics.front().value = score.ConvertToCompressedInt(PRECISION);
    lastPostedScoreTime_ = now;
    lastPostedScore_ = score;
    const LifeToken::Watch alive = life_.Watcher();
    SendPost(
        [this, alive] {
            if (alive) FetchPlayerEntry();
        },
        [](const std::string&) {});
}

// Posts whatever the interval and even if the score is unchanged; without a score function it
// posts a default BigNumber. It records the score but not the time, so TryPostScore skips the same
// value and keeps its own interval. The promise also waits for the player's row, so an accepted
// post still rejects if that fetch fails.
Promises::IPromisePtr<> PlayfabLeaderboard::PostScore() {
    auto answer = Promise<>::Create();
    Core::BigNumber score = scoreHandler_ ? scoreHandler_() : Core::BigNumber();
    updateRequest_.statistics.front().value = score.ConvertToCompressedInt(PRECISION);
    lastPostedScore_ = score;
    const LifeToken::Watch alive = life_.Watcher();
    SendPost(
        [this, alive, answer] {
            if (!alive) {
                answer->Reject(Failure("The leaderboard is gone"));
                return;
            }
            auto fetch = FetchPlayerEntry();
            fetch->Done([answer](LeaderboardPlayerEntry* const&) { answer->Resolve(); });
            fetch->Catch([answer](const std::exception_ptr& error) { answer->Reject(error); });
        },
        [answer](const std::string& codeName) { answer->Reject(Failure(codeName)); });
    return answer;
}

}  // namespace Brevanto::Playfab
