#pragma once
// The back-end's persistent state in SQLite: players and their login identities, display names,
// user data, statistics, friends, the Glimmet wallet, state kept by cloud-script functions and
// the reports they record. Every method is safe to call from any thread. Writes are serialised on
// one connection behind one lock, and Atomically() groups several calls into one transaction. A
// file store reads on a pool of further connections (WAL mode), so reads run side by side and never
// wait for one another or for a write; each sees every write committed before it began. A thread
// inside a write (or Atomically) reads on the writing connection, so it sees its own changes.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace LocalBackend {

class Database;

enum class DeviceKind { Android, Ios };

struct PlayerRecord {
    std::string id;
    int64_t createdMs = 0;
    std::optional<int64_t> lastLoginMs;  // the login in progress once RecordLogin ran
    std::optional<int64_t> firstLoginMs;
    std::optional<std::string> displayName;
    std::string origination;  // "CustomId", "Facebook", ...
    std::string country;
    std::optional<std::string> customId;  // the most recently linked one
    std::optional<std::string> androidDeviceId;
    std::optional<std::string> iosDeviceId;
    std::optional<std::string> facebookId;
    std::optional<std::string> facebookName;
};

struct UserDataEntry {
    std::string key;
    std::string value;
    bool isPublic = false;
    int64_t updatedMs = 0;
};

struct StatisticEntry {
    std::string name;
    int32_t value = 0;
};

struct LeaderboardRow {
    std::string playerId;
    std::optional<std::string> displayName;
    int32_t value = 0;
    int position = 0;  // 0-based
};

struct WalletState {
    int64_t credits = 0;
    std::string country;
};

enum class LinkOutcome { Linked, ClaimedByOther, PlayerHasOther };

class Store {
public:
    // dataFile empty: a private in-memory database. Throws std::runtime_error when it cannot open.
    explicit Store(const std::string& dataFile);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Server time in Unix milliseconds: the system clock unless one is set (before serving).
    void SetClock(std::function<int64_t()> nowMs) { clock_ = std::move(nowMs); }
    int64_t NowMs() const;

    // Runs fn inside one transaction (nested calls join it); rolls back when fn throws.
    void Atomically(const std::function<void()>& fn);

    // Players and identities.
    PlayerRecord CreatePlayer(std::string_view origination, std::string_view country);
    std::optional<PlayerRecord> GetPlayer(std::string_view playerId);
    std::optional<std::string> PlayerByCustomId(std::string_view customId);
    std::optional<std::string> PlayerByDevice(DeviceKind kind, std::string_view deviceId);
    std::optional<std::string> PlayerByFacebook(std::string_view facebookId);
    std::optional<std::string> PlayerByDisplayName(std::string_view name);
    // Marks a login now; answers the time of the previous one.
    std::optional<int64_t> RecordLogin(std::string_view playerId);

    // force moves an identity claimed by another player to this one.
    LinkOutcome LinkCustomId(std::string_view playerId, std::string_view customId, bool force);
    LinkOutcome LinkDevice(std::string_view playerId, DeviceKind kind, std::string_view deviceId, bool force);
    // deviceId empty: whichever device of that kind the player has. False when nothing was linked.
    bool UnlinkDevice(std::string_view playerId, DeviceKind kind, std::string_view deviceId);
    LinkOutcome LinkFacebook(std::string_view playerId, std::string_view facebookId,
                             std::string_view fullName, bool force);
    bool UnlinkFacebook(std::string_view playerId);

    // False when another player holds the name (compared without letter case).
    bool SetDisplayName(std::string_view playerId, std::string_view name);

    // User data. keys empty: every key.
    std::vector<UserDataEntry> GetUserData(std::string_view playerId, const std::vector<std::string>& keys);
    // Writes and removes in one step; answers the new data version.
    int64_t UpdateUserData(std::string_view playerId,
                           const std::vector<std::pair<std::string, std::string>>& values,
                           const std::vector<std::string>& removals, bool isPublic);
    int64_t UserDataVersion(std::string_view playerId);

    // Statistics and leaderboards (sorted by value, highest first; ties by who got there first).
    void UpdateStatistics(std::string_view playerId, const std::vector<StatisticEntry>& values);
    std::vector<StatisticEntry> GetStatistics(std::string_view playerId);
    std::vector<LeaderboardRow> Leaderboard(std::string_view statistic, int start, int maxResults);
    std::vector<LeaderboardRow> LeaderboardAround(std::string_view statistic, std::string_view playerId,
                                                  int maxResults);
    // The player and their friends, ranked among themselves.
    std::vector<LeaderboardRow> FriendLeaderboard(std::string_view statistic, std::string_view playerId,
                                                  int start, int maxResults);
    void AddFriend(std::string_view playerId, std::string_view friendId);

    // The Glimmet wallet. AddCredits needs amount > 0; TrySpend changes nothing and answers
    // nullopt unless 0 < amount <= balance.
    WalletState GetWallet(std::string_view playerId);
    int64_t AddCredits(std::string_view playerId, int64_t amount);
    std::optional<int64_t> TrySpend(std::string_view playerId, int64_t amount);

    // State private to cloud-script functions, per player and key.
    std::optional<std::string> GetFunctionData(std::string_view playerId, std::string_view key);
    void SetFunctionData(std::string_view playerId, std::string_view key, std::string_view value);

    // Reports recorded by cloud-script functions (payload is JSON text), oldest first.
    void AddReport(std::string_view playerId, std::string_view kind, std::string_view payload);
    std::vector<std::string> Reports(std::string_view playerId, std::string_view kind);

private:
    class ReaderPool;
    class WriteLock;
    int64_t NextSequence();
    // Runs read(Database&) on the connection this thread should read on; snapshot: in one read
    // transaction, for reads of several statements that must agree with one another.
    template <class Read>
    auto Reading(Read&& read, bool snapshot = false);

    std::recursive_mutex lock_;
    std::atomic<std::thread::id> writer_{};  // the thread holding lock_, if any
    int writeDepth_ = 0;                     // lock_'s depth; only its holder touches it
    std::unique_ptr<Database> db_;
    std::unique_ptr<ReaderPool> readers_;  // null for an in-memory store (private to one connection)
    int transactionDepth_ = 0;
    int64_t sequence_ = 0;
    std::function<int64_t()> clock_;
};

}  // namespace LocalBackend
