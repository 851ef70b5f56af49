#pragma once
// One leaderboard of ICloudLeaderboards. Its rows come from the board's own pool.

#include <string>
#include <vector>

#include "core/shared/LeaderboardPlayerEntry.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class ILeaderboard {
public:
    using Entries = std::vector<LeaderboardPlayerEntry*>;

    virtual ~ILeaderboard() = default;

    // True after a row fetch answered, false after the player's own row was fetched.
    virtual bool EntriesInSync() const = 0;
    virtual Engine::Event<>& OnPlayerEntryUpdated() = 0;
    virtual std::string GetId() const = 0;
    // The localization key of the board's title.
    virtual std::string GetTitle() const = 0;
    // The board's own row list, refilled by the fetch.
    virtual Promises::IPromisePtr<const Entries*> FetchEntries(bool isFriendsOnly) = 0;
    virtual const Entries& GetPlayers() const = 0;
    // The player's own row; null before it was fetched.
    virtual LeaderboardPlayerEntry* GetPlayerEntry() = 0;
    virtual Promises::IPromisePtr<LeaderboardPlayerEntry*> FetchPlayerEntry() = 0;
    virtual void TryPostScore() = 0;
    virtual Promises::IPromisePtr<> PostScore() = 0;
};

}  // namespace Brevanto::Core
