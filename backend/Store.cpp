/*
 * Stores players, their linked identities, data, statistics, friends and credits in one SQLite
 * database. Writes go through a single connection under WriteLock, and those that need several
 * statements to stand or fall together use Atomically. Reads go through Reading, which borrows a
 * read-only connection from ReaderPool, or uses the writing connection when the caller is itself
 * inside a write, when the database is in memory, or when no reader can be had. A write method can
 * therefore call the public read methods and see its own uncommitted changes.
 */
#include "backend/Store.h"

#include <array>
#include <chrono>
#include <limits>
#include <stdexcept>

#include "backend/Database.h"
#include "backend/Random.h"

namespace LocalBackend {

namespace {

// Run at every start; IF NOT EXISTS leaves existing tables as they are, so a changed column here
// does not reach an old file. Many players may have no display name, since SQLite lets NULL repeat
// in a UNIQUE column. The two keys on devices allow one owner per device and one device of each
// kind per player.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY,
  created_ms INTEGER NOT NULL,
  first_login_ms INTEGER,
  last_login_ms INTEGER,
  display_name TEXT COLLATE NOCASE UNIQUE,
  origination TEXT NOT NULL,
  country TEXT NOT NULL,
  credits INTEGER NOT NULL DEFAULT 0 CHECK (credits >= 0),
  data_version INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS custom_ids(
  custom_id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  seq INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS custom_ids_player ON custom_ids(player_id, seq);
CREATE TABLE IF NOT EXISTS devices(
  kind TEXT NOT NULL,
  device_id TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  PRIMARY KEY(kind, device_id),
  UNIQUE(kind, player_id));
CREATE TABLE IF NOT EXISTS facebook(
  facebook_id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL UNIQUE REFERENCES players(id),
  full_name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_data(
  player_id TEXT NOT NULL REFERENCES players(id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  public INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY(player_id, key));
CREATE TABLE IF NOT EXISTS statistics(
  player_id TEXT NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY(player_id, name));
CREATE INDEX IF NOT EXISTS statistics_rank ON statistics(name, value DESC, seq ASC);
CREATE TABLE IF NOT EXISTS friends(
  player_id TEXT NOT NULL,
  friend_id TEXT NOT NULL,
  PRIMARY KEY(player_id, friend_id));
CREATE TABLE IF NOT EXISTS function_data(
  player_id TEXT NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(player_id, key));
CREATE TABLE IF NOT EXISTS reports(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  kind TEXT NOT NULL,
  payload TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS reports_player ON reports(player_id, kind, id);
)sql";

// The client reads the balance as a 32-bit integer.
constexpr int64_t MAX_CREDITS = std::numeric_limits<int32_t>::max();

// These strings are stored in devices.kind, so changing one would cut existing rows off from their
// lookups.
const char* KindName(DeviceKind kind) {
    return kind == DeviceKind::Android ? "android" : "ios";
}

// Expects the columns player id, display name and value, in that order. Positions count from zero
// over the whole board: with start 20, the third row gets 22.
std::vector<LeaderboardRow> Collect(Database::Statement& q, int start) {
    std::vector<LeaderboardRow> rows;
    while (q.Step()) {
        LeaderboardRow row;
        row.playerId = q.Text(0);
        row.displayName = q.OptionalText(1);
        row.value = static_cast<int32_t>(q.Int(2));
        row.position = start + static_cast<int>(rows.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LeaderboardRow> LeaderboardRows(Database& db, std::string_view statistic, int start,
                                            int maxResults) {
    // Equal values are ordered by seq, the lower number first. LeaderboardAround counts a player's
    // rank by the same rule, so the two must change together. The statistics_rank index has this
    // order as well.
    auto q = db.Query(
        "SELECT s.player_id, p.display_name, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
        "WHERE s.name = ?1 ORDER BY s.value DESC, s.seq ASC LIMIT ?3 OFFSET ?2");
    q.Bind(1, statistic).Bind(2, int64_t{start}).Bind(3, int64_t{maxResults});
    return Collect(q, start);
}

}  // namespace

int64_t Store::NowMs() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Connections that only read, for threads that are not inside a write. A connection is lent to
// one thread at a time; the pool grows to the number of threads reading at once (at most
// MAX_READERS; past that, reads wait for the writing connection).
class Store::ReaderPool {
public:
    // The slots are a fixed array, so they never move and a Lease can hold plain pointers into
    // them.
    static constexpr std::size_t MAX_READERS = 64;

    class Lease {
    public:
        // Made without arguments, a lease is empty and tests false, which sends Reading to the
        // writing connection.
        explicit Lease(std::atomic<bool>* busy = nullptr, Database* db = nullptr) : busy_(busy), db_(db) {}
        ~Lease() {
            // Release pairs with the acquire exchange in Acquire: the next borrower sees
            // everything this thread did to the connection.
            if (busy_) busy_->store(false, std::memory_order_release);
        }
        // A copy would mark the connection free while the other lease still used it. Returning a
        // fresh lease by value needs no copy.
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        explicit operator bool() const { return db_ != nullptr; }
        Database& operator*() const { return *db_; }

    private:
        std::atomic<bool>* busy_;
        Database* db_;
    };

    explicit ReaderPool(std::string path) : path_(std::move(path)) {}

    // Makes one pass over the open connections and never waits: if all are busy, it goes on to
    // open another.
    Lease Acquire() {
        // Each thread starts where it last found a free connection, so threads rarely meet.
        thread_local std::size_t hint = 0;
        // Acquire pairs with the release store in Open, so each slot below this count already has
        // its connection in place.
        const std::size_t open = open_.load(std::memory_order_acquire);
        for (std::size_t k = 0; k < open; ++k) {
            // The hint is just a starting point and is shared by all pools a thread uses, hence
            // the remainder. With hint 5 and 4 open connections, the order is 1, 2, 3, 0.
            const std::size_t i = (hint + k) % open;
            Slot& slot = slots_[i];
            // The plain load skips busy slots cheaply; the exchange decides, since two threads may
            // both have seen the slot free.
            if (!slot.busy.load(std::memory_order_relaxed) &&
                !slot.busy.exchange(true, std::memory_order_acquire)) {
                hint = i;
                return Lease(&slot.busy, slot.db.get());
            }
        }
        return Open();
    }

private:
    // The alignment keeps the busy flags of neighbouring slots at least 64 bytes apart, so threads
    // using different connections do not contend for one cache line.
    struct alignas(64) Slot {
        std::atomic<bool> busy{false};
        std::unique_ptr<Database> db;
    };

    Lease Open() {
        std::lock_guard guard(openLock_);
        // Relaxed is enough here, because the count changes only under openLock_.
        const std::size_t n = open_.load(std::memory_order_relaxed);
        if (n == MAX_READERS || failed_) return Lease();
        try {
            auto db = std::make_unique<Database>(path_);
            // Makes SQLite reject writes on this connection, so a read function that tries to
            // change data fails instead of bypassing the write lock.
            db->Execute("PRAGMA query_only=1");
            slots_[n].db = std::move(db);
        } catch (const std::exception&) {
            // The flag is never reset: after one failure no more connections are tried, while
            // those already open stay in use.
            failed_ = true;  // e.g. out of file descriptors: the writing connection serves every read
            return Lease();
        }
        // The slot is marked busy before the count makes it visible; the other way round, another
        // thread could take the same connection.
        slots_[n].busy.store(true, std::memory_order_relaxed);
        open_.store(n + 1, std::memory_order_release);
        return Lease(&slots_[n].busy, slots_[n].db.get());
    }

    const std::string path_;
    std::array<Slot, MAX_READERS> slots_;
    std::atomic<std::size_t> open_{0};
    std::mutex openLock_;
    bool failed_ = false;
};

// The store's lock for a write; remembers its holder, so that the holder's reads go to the
// writing connection and see what it has written so far.
class Store::WriteLock {
public:
    explicit WriteLock(Store& store) : store_(store) {
        store_.lock_.lock();
        // Locks nest on one thread: LinkDevice holds one while Atomically takes a second. The
        // depth changes only while the lock is held, and the outermost lock alone records the
        // thread.
        if (store_.writeDepth_++ == 0)
            store_.writer_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    ~WriteLock() {
        // The id is cleared before unlocking; afterwards, this store could wipe out the id of the
        // next writer.
        if (--store_.writeDepth_ == 0) store_.writer_.store(std::thread::id(), std::memory_order_relaxed);
        store_.lock_.unlock();
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    Store& store_;
};

// Runs a read function on a suitable connection and returns its result. Pass snapshot when the
// function runs several statements that must agree with each other; a single statement is
// consistent by itself. The function may run on the writing connection, so it should use the
// Database it is given and not assume which one that is.
template <class Read>
auto Store::Reading(Read&& read, bool snapshot) {
    // Only this thread ever stores its own id, so a relaxed load tells it whether it holds the lock.
    if (readers_ && writer_.load(std::memory_order_relaxed) != std::this_thread::get_id()) {
        // An empty lease falls through to the writing connection below.
        if (ReaderPool::Lease lease = readers_->Acquire()) {
            Database& db = *lease;
            if (!snapshot) return read(db);
            // A plain BEGIN takes its snapshot at the first read, and later statements up to
            // COMMIT see that same state even if a writer commits in between.
            db.Query("BEGIN").Run();
            try {
                auto result = read(db);
                db.Query("COMMIT").Run();
                return result;
            } catch (...) {
                try {
                    db.Query("ROLLBACK").Run();
                } catch (...) {
                    // The first failure is the one worth reporting.
                }
                throw;
            }
        }
    }
    // Readers that end up here wait for any running write. For a thread already inside a write the
    // lock just nests.
    WriteLock guard(*this);
    return read(*db_);
}

Store::Store(const std::string& dataFile) : db_(std::make_unique<Database>(dataFile)) {
    if (!dataFile.empty()) {
        // Readers and the writer work side by side in WAL mode. An answered commit is in the log
        // file before the answer goes out, so it outlives the process being killed.
        bool empty = false;
        {
            // A page count of 0 means the file is new. The inner block ends the query before the
            // journal mode is switched.
            auto pages = db_->Query("PRAGMA page_count");
            empty = pages.Step() && pages.Int(0) == 0;
        }
        if (empty) {
            // A new file: the switch to WAL writes its first page through a rollback journal,
            // four syncs that protect nothing (there is nothing to roll back to). It is written
            // unsynced and synced once, before anything reaches the log.
            db_->Execute("PRAGMA synchronous=OFF");
            db_->Execute("PRAGMA journal_mode=WAL");
            db_->SyncFile();
        } else {
            db_->Execute("PRAGMA journal_mode=WAL");
        }
        // In WAL mode NORMAL does not sync at each commit: a power failure can lose the latest
        // commits, but does not corrupt the database.
        db_->Execute("PRAGMA synchronous=NORMAL");
    }
    // SQLite keeps this setting per connection. Pool connections go without it, as they never
    // write.
    db_->Execute("PRAGMA foreign_keys=ON");
    db_->Execute(SCHEMA);
    {
        // Continues numbering after the highest seq in either table: with 7 in custom_ids and 12
        // in statistics, the next number is 13. COALESCE is needed because the two-argument MAX
        // returns NULL if either side is NULL, as it would be for an empty table.
        auto q = db_->Query(
            "SELECT MAX(COALESCE((SELECT MAX(seq) FROM custom_ids), 0), COALESCE((SELECT MAX(seq) FROM "
            "statistics), 0))");
        if (q.Step()) sequence_ = q.Int(0);
    }
    // A private in-memory database cannot be shared with further connections.
    if (!dataFile.empty()) readers_ = std::make_unique<ReaderPool>(dataFile);
}

// Defined here because the unique_ptr to ReaderPool needs the complete class to delete it.
Store::~Store() = default;

// Callers hold the write lock. Numbers may be skipped, for example after a rollback, which is
// harmless because they are compared for order and nothing else.
int64_t Store::NextSequence() {
    return ++sequence_;
}

// Runs fn so that its writes are all kept or all undone, and passes on whatever it throws. A
// nested call becomes a savepoint: if the outer function catches the inner failure, its own writes
// survive.
void Store::Atomically(const std::function<void()>& fn) {
    WriteLock guard(*this);
    const bool outer = transactionDepth_ == 0;
    // IMMEDIATE claims SQLite's write lock at the start instead of at the first write. Nested
    // savepoints can share one name, because SQLite picks the most recent one.
    db_->Query(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT nested").Run();
    ++transactionDepth_;
    try {
        fn();
    } catch (...) {
        --transactionDepth_;
        try {
            if (outer) {
                db_->Query("ROLLBACK").Run();
            } else {
                db_->Query("ROLLBACK TO nested").Run();
                // ROLLBACK TO undoes the work but leaves the savepoint open, so it has to be
                // released as well.
                db_->Query("RELEASE nested").Run();
            }
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
    --transactionDepth_;
    db_->Query(outer ? "COMMIT" : "RELEASE nested").Run();
}

// Draws random ids until one is new. A clash makes INSERT OR IGNORE change no row, so the change
// count tells whether the id was taken; after eight attempts it throws.
PlayerRecord Store::CreatePlayer(std::string_view origination, std::string_view country) {
    WriteLock guard(*this);
    const int64_t now = NowMs();
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string id = RandomHex(8);
        auto q = db_->Query(
            "INSERT OR IGNORE INTO players(id, created_ms, origination, country) VALUES(?1, ?2, ?3, ?4)");
        q.Bind(1, id).Bind(2, now).Bind(3, origination).Bind(4, country).Run();
        if (db_->Changes() == 1) {
            PlayerRecord record;
            record.id = std::move(id);
            record.createdMs = now;
            record.origination = std::string(origination);
            record.country = std::string(country);
            return record;
        }
    }
    throw std::runtime_error("cannot allocate a player id");
}

namespace {

// Puts a record together from four tables, so it needs a snapshot: otherwise a link made between
// two queries could give a mix of old and new state.
std::optional<PlayerRecord> ReadPlayer(Database& db, std::string_view playerId) {
    PlayerRecord record;
    {
        auto q = db.Query(
            "SELECT id, created_ms, first_login_ms, last_login_ms, display_name, origination, country "
            "FROM players WHERE id = ?1");
        q.Bind(1, playerId);
        if (!q.Step()) return std::nullopt;
        record.id = q.Text(0);
        record.createdMs = q.Int(1);
        // The login times stay unset until RecordLogin has run for the player.
        if (!q.IsNull(2)) record.firstLoginMs = q.Int(2);
        if (!q.IsNull(3)) record.lastLoginMs = q.Int(3);
        record.displayName = q.OptionalText(4);
        record.origination = q.Text(5);
        record.country = q.Text(6);
    }
    {
        // A player may have several custom ids; the one linked last, with the highest seq, is
        // reported.
        auto q = db.Query("SELECT custom_id FROM custom_ids WHERE player_id = ?1 ORDER BY seq DESC LIMIT 1");
        q.Bind(1, playerId);
        if (q.Step()) record.customId = q.Text(0);
    }
    {
        auto q = db.Query("SELECT kind, device_id FROM devices WHERE player_id = ?1");
        q.Bind(1, playerId);
        while (q.Step()) {
            if (q.Text(0) == KindName(DeviceKind::Android))
                record.androidDeviceId = q.Text(1);
            else
                record.iosDeviceId = q.Text(1);
        }
    }
    {
        auto q = db.Query("SELECT facebook_id, full_name FROM facebook WHERE player_id = ?1");
        q.Bind(1, playerId);
        if (q.Step()) {
            record.facebookId = q.Text(0);
            record.facebookName = q.Text(1);
        }
    }
    return record;
}

}  // namespace

std::optional<PlayerRecord> Store::GetPlayer(std::string_view playerId) {
    return Reading([&](Database& db) { return ReadPlayer(db, playerId); }, true);
}

// During a write by the same thread this reads the writing connection, so LinkCustomId checks
// ownership against current data.
std::optional<std::string> Store::PlayerByCustomId(std::string_view customId) {
    return Reading([&](Database& db) -> std::optional<std::string> {
        auto q = db.Query("SELECT player_id FROM custom_ids WHERE custom_id = ?1");
        q.Bind(1, customId);
        if (!q.Step()) return std::nullopt;
        return q.Text(0);
    });
}

std::optional<std::string> Store::PlayerByDevice(DeviceKind kind, std::string_view deviceId) {
    return Reading([&](Database& db) -> std::optional<std::string> {
        auto q = db.Query("SELECT player_id FROM devices WHERE kind = ?1 AND device_id = ?2");
        q.Bind(1, KindName(kind)).Bind(2, deviceId);
        if (!q.Step()) return std::nullopt;
        return q.Text(0);
    });
}

std::optional<std::string> Store::PlayerByFacebook(std::string_view facebookId) {
    return Reading([&](Database& db) -> std::optional<std::string> {
        auto q = db.Query("SELECT player_id FROM facebook WHERE facebook_id = ?1");
        q.Bind(1, facebookId);
        if (!q.Step()) return std::nullopt;
        return q.Text(0);
    });
}

// The column compares without regard to case, so "anna" finds "Anna". SQLite's NOCASE does this
// for ASCII letters alone.
std::optional<std::string> Store::PlayerByDisplayName(std::string_view name) {
    return Reading([&](Database& db) -> std::optional<std::string> {
        auto q = db.Query("SELECT id FROM players WHERE display_name = ?1");
        q.Bind(1, name);
        if (!q.Step()) return std::nullopt;
        return q.Text(0);
    });
}

// Returns the login before this one, or nothing on a first login or for an unknown player, whose
// update matches no row.
std::optional<int64_t> Store::RecordLogin(std::string_view playerId) {
    WriteLock guard(*this);
    std::optional<int64_t> previous;
    {
        // The old time has to be read before the update below overwrites it.
        auto q = db_->Query("SELECT last_login_ms FROM players WHERE id = ?1");
        q.Bind(1, playerId);
        if (q.Step() && !q.IsNull(0)) previous = q.Int(0);
    }
    // COALESCE keeps the first login. After logins at 1000 and 5000 the row holds 1000 and 5000,
    // and the second call returns 1000.
    auto q = db_->Query(
        "UPDATE players SET first_login_ms = COALESCE(first_login_ms, ?2), last_login_ms = ?2 WHERE id = ?1");
    q.Bind(1, playerId).Bind(2, NowMs()).Run();
    return previous;
}

// Without force, an id that belongs to another player is refused; with it, the id moves over. The
// player's other custom ids stay linked.
LinkOutcome Store::LinkCustomId(std::string_view playerId, std::string_view customId, bool force) {
    WriteLock guard(*this);
    auto owner = PlayerByCustomId(customId);
    if (owner && *owner != playerId && !force) return LinkOutcome::ClaimedByOther;
    // Linking an id again gives it a new seq, which makes it the one GetPlayer reports.
    auto q = db_->Query(
        "INSERT INTO custom_ids(custom_id, player_id, seq) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(custom_id) DO UPDATE SET player_id = excluded.player_id, seq = excluded.seq");
    q.Bind(1, customId).Bind(2, playerId).Bind(3, NextSequence()).Run();
    return LinkOutcome::Linked;
}

LinkOutcome Store::LinkDevice(std::string_view playerId, DeviceKind kind, std::string_view deviceId,
                              bool force) {
    // Held from the ownership check to the last statement, so no other thread can claim the device
    // in between.
    WriteLock guard(*this);
    auto owner = PlayerByDevice(kind, deviceId);
    if (owner && *owner != playerId && !force) return LinkOutcome::ClaimedByOther;
    // The delete clears both rows that could block the insert. If P1 has device A and P2 has B,
    // forcing A onto P2 removes both rows and leaves P2 with A and P1 with none of this kind. The
    // transaction keeps a failed insert from losing them.
    Atomically([&] {
        // One device of each kind per player: a newer device replaces the older one.
        db_->Query("DELETE FROM devices WHERE kind = ?1 AND (device_id = ?2 OR player_id = ?3)")
            .Bind(1, KindName(kind))
            .Bind(2, deviceId)
            .Bind(3, playerId)
            .Run();
        db_->Query("INSERT INTO devices(kind, device_id, player_id) VALUES(?1, ?2, ?3)")
            .Bind(1, KindName(kind))
            .Bind(2, deviceId)
            .Bind(3, playerId)
            .Run();
    });
    return LinkOutcome::Linked;
}

bool Store::UnlinkDevice(std::string_view playerId, DeviceKind kind, std::string_view deviceId) {
    WriteLock guard(*this);
    // An empty device id stands for whichever device of this kind the player has.
    if (deviceId.empty()) {
        db_->Query("DELETE FROM devices WHERE kind = ?1 AND player_id = ?2")
            .Bind(1, KindName(kind))
            .Bind(2, playerId)
            .Run();
    } else {
        db_->Query("DELETE FROM devices WHERE kind = ?1 AND player_id = ?2 AND device_id = ?3")
            .Bind(1, KindName(kind))
            .Bind(2, playerId)
            .Bind(3, deviceId)
            .Run();
    }
    // Counts the rows of the delete just run, so the answer is false when nothing was linked. The
    // write lock keeps another thread's statement from changing the count.
    return db_->Changes() > 0;
}

// There are two separate refusals. Force overrides an account owned by another player, but not a
// different account already linked to this player; that one has to be unlinked first.
LinkOutcome Store::LinkFacebook(std::string_view playerId, std::string_view facebookId,
                                std::string_view fullName, bool force) {
    WriteLock guard(*this);
    auto owner = PlayerByFacebook(facebookId);
    if (owner && *owner != playerId && !force) return LinkOutcome::ClaimedByOther;
    {
        auto q = db_->Query("SELECT facebook_id FROM facebook WHERE player_id = ?1");
        q.Bind(1, playerId);
        if (q.Step() && q.Text(0) != facebookId) return LinkOutcome::PlayerHasOther;
    }
    // Linking the same account to the same player again also comes through here, and so refreshes
    // the stored name.
    Atomically([&] {
        db_->Query("DELETE FROM facebook WHERE facebook_id = ?1").Bind(1, facebookId).Run();
        db_->Query("INSERT INTO facebook(facebook_id, player_id, full_name) VALUES(?1, ?2, ?3)")
            .Bind(1, facebookId)
            .Bind(2, playerId)
            .Bind(3, fullName)
            .Run();
    });
    return LinkOutcome::Linked;
}

bool Store::UnlinkFacebook(std::string_view playerId) {
    WriteLock guard(*this);
    db_->Query("DELETE FROM facebook WHERE player_id = ?1").Bind(1, playerId).Run();
    return db_->Changes() > 0;
}

// Returns false if another player holds the name in any capitalisation. The player's own name
// passes the check, so "anna" can become "Anna".
bool Store::SetDisplayName(std::string_view playerId, std::string_view name) {
    WriteLock guard(*this);
    auto holder = PlayerByDisplayName(name);
    if (holder && *holder != playerId) return false;
    db_->Query("UPDATE players SET display_name = ?2 WHERE id = ?1").Bind(1, playerId).Bind(2, name).Run();
    return true;
}

// An empty key list means every entry, sorted by key. Otherwise entries follow the order of the
// list: unknown keys are left out, and a key given twice is returned twice. A snapshot is
// requested just for several keys, since those take several statements.
std::vector<UserDataEntry> Store::GetUserData(std::string_view playerId,
                                              const std::vector<std::string>& keys) {
    return Reading(
        [&](Database& db) {
            std::vector<UserDataEntry> entries;
            auto read = [&](Database::Statement& q) {
                while (q.Step()) entries.push_back({q.Text(0), q.Text(1), q.Int(2) != 0, q.Int(3)});
            };
            if (keys.empty()) {
                auto q = db.Query(
                    "SELECT key, value, public, updated_ms FROM user_data WHERE player_id = ?1 ORDER BY key");
                q.Bind(1, playerId);
                read(q);
            } else {
                for (const auto& key : keys) {
                    auto q = db.Query(
                        "SELECT key, value, public, updated_ms FROM user_data WHERE player_id = ?1 AND key = "
                        "?2");
                    q.Bind(1, playerId).Bind(2, key);
                    read(q);
                }
            }
            return entries;
        },
        keys.size() > 1);
}

int64_t Store::UpdateUserData(std::string_view playerId,
                              const std::vector<std::pair<std::string, std::string>>& values,
                              const std::vector<std::string>& removals, bool isPublic) {
    WriteLock guard(*this);
    // One timestamp is taken for the whole call, so entries written together carry the same time.
    const int64_t now = NowMs();
    Atomically([&] {
        for (const auto& [key, value] : values) {
            db_->Query(
                   "INSERT INTO user_data(player_id, key, value, public, updated_ms) VALUES(?1, ?2, ?3, ?4, "
                   "?5) "
                   "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, public = "
                   "excluded.public, "
                   "updated_ms = excluded.updated_ms")
                .Bind(1, playerId)
                .Bind(2, key)
                .Bind(3, value)
                .Bind(4, int64_t{isPublic ? 1 : 0})
                .Bind(5, now)
                .Run();
        }
        // Removals run after the writes, so a key in both lists ends up deleted.
        for (const auto& key : removals)
            db_->Query("DELETE FROM user_data WHERE player_id = ?1 AND key = ?2")
                .Bind(1, playerId)
                .Bind(2, key)
                .Run();
        // The version rises by one per call, however many keys are touched and even if both lists
        // are empty.
        db_->Query("UPDATE players SET data_version = data_version + 1 WHERE id = ?1")
            .Bind(1, playerId)
            .Run();
    });
    // Still under the write lock, so this is the version made by this call and not by a later one.
    return UserDataVersion(playerId);
}

int64_t Store::UserDataVersion(std::string_view playerId) {
    return Reading([&](Database& db) -> int64_t {
        auto q = db.Query("SELECT data_version FROM players WHERE id = ?1");
        q.Bind(1, playerId);
        // An unknown player gives 0, the same as a player whose data was never updated.
        return q.Step() ? q.Int(0) : 0;
    });
}

// Writes all the values or none. A changed value gets a new seq, which places it behind equal
// scores already there: if A and B both have 50 with seq 3 and 4, A leads; should A go to 60 and
// back to 50, B leads. NextSequence is called even when the value turns out unchanged.
void Store::UpdateStatistics(std::string_view playerId, const std::vector<StatisticEntry>& values) {
    WriteLock guard(*this);
    Atomically([&] {
        for (const auto& entry : values) {
            // An unchanged value keeps its place among equal scores.
            db_->Query(
                   "INSERT INTO statistics(player_id, name, value, seq) VALUES(?1, ?2, ?3, ?4) "
                   "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value, seq = excluded.seq "
                   "WHERE statistics.value <> excluded.value")
                .Bind(1, playerId)
                .Bind(2, entry.name)
                .Bind(3, int64_t{entry.value})
                .Bind(4, NextSequence())
                .Run();
        }
    });
}

std::vector<StatisticEntry> Store::GetStatistics(std::string_view playerId) {
    return Reading([&](Database& db) {
        std::vector<StatisticEntry> entries;
        auto q = db.Query("SELECT name, value FROM statistics WHERE player_id = ?1 ORDER BY name");
        q.Bind(1, playerId);
        while (q.Step()) entries.push_back({q.Text(0), static_cast<int32_t>(q.Int(1))});
        return entries;
    });
}

std::vector<LeaderboardRow> Store::Leaderboard(std::string_view statistic, int start, int maxResults) {
    // One statement, so no snapshot is needed.
    return Reading([&](Database& db) { return LeaderboardRows(db, statistic, start, maxResults); });
}

// Returns a window of the board with the player near its middle, or nothing if the player has no
// such statistic. Rank, total and rows come from separate queries, so the snapshot is needed for
// them to fit together.
std::vector<LeaderboardRow> Store::LeaderboardAround(std::string_view statistic, std::string_view playerId,
                                                     int maxResults) {
    return Reading(
        [&](Database& db) -> std::vector<LeaderboardRow> {
            int64_t rank = 0;
            {
                // Counts the rows ahead of the player, which is the zero-based position: a higher
                // value, or an equal one with a lower seq.
                auto q = db.Query(
                    "SELECT (SELECT COUNT(*) FROM statistics s WHERE s.name = ?1 AND "
                    "(s.value > me.value OR (s.value = me.value AND s.seq < me.seq))) "
                    "FROM statistics me WHERE me.name = ?1 AND me.player_id = ?2");
                q.Bind(1, statistic).Bind(2, playerId);
                if (!q.Step()) return {};
                rank = q.Int(0);
            }
            int64_t total = 0;
            {
                auto q = db.Query("SELECT COUNT(*) FROM statistics WHERE name = ?1");
                q.Bind(1, statistic);
                if (q.Step()) total = q.Int(0);
            }
            // Centres the window, then shifts it to stay on the board. Rank 9 of 10 rows with 5
            // wanted gives 7, pulled back to 5, so rows 5 to 9 are shown. The test against 0 must
            // come last: with 3 rows and 5 wanted, the upper limit itself is -2.
            int64_t start = rank - maxResults / 2;
            if (start > total - maxResults) start = total - maxResults;
            if (start < 0) start = 0;
            return LeaderboardRows(db, statistic, static_cast<int>(start), maxResults);
        },
        true);
}

std::vector<LeaderboardRow> Store::FriendLeaderboard(std::string_view statistic, std::string_view playerId,
                                                     int start, int maxResults) {
    return Reading([&](Database& db) {
        // The player is included along with the friends. Positions count within this group, not on
        // the full board.
        auto q = db.Query(
            "SELECT s.player_id, p.display_name, s.value FROM statistics s JOIN players p ON p.id = "
            "s.player_id "
            "WHERE s.name = ?1 AND (s.player_id = ?4 OR s.player_id IN "
            "(SELECT friend_id FROM friends WHERE player_id = ?4)) "
            "ORDER BY s.value DESC, s.seq ASC LIMIT ?3 OFFSET ?2");
        q.Bind(1, statistic).Bind(2, int64_t{start}).Bind(3, int64_t{maxResults}).Bind(4, playerId);
        return Collect(q, start);
    });
}

void Store::AddFriend(std::string_view playerId, std::string_view friendId) {
    WriteLock guard(*this);
    // Friendship is stored as one row in each direction, so FriendLeaderboard can search by
    // player_id alone. The transaction prevents a one-sided friendship, and OR IGNORE makes a
    // repeated call harmless.
    Atomically([&] {
        db_->Query("INSERT OR IGNORE INTO friends(player_id, friend_id) VALUES(?1, ?2)")
            .Bind(1, playerId)
            .Bind(2, friendId)
            .Run();
        db_->Query("INSERT OR IGNORE INTO friends(player_id, friend_id) VALUES(?1, ?2)")
            .Bind(1, friendId)
            .Bind(2, playerId)
            .Run();
    });
}

WalletState Store::GetWallet(std::string_view playerId) {
    return Reading([&](Database& db) -> WalletState {
        auto q = db.Query("SELECT credits, country FROM players WHERE id = ?1");
        q.Bind(1, playerId);
        // An unknown player is an error here, not an empty wallet; AddCredits relies on this to
        // reject one.
        if (!q.Step()) throw std::runtime_error("no such player");
        return {q.Int(0), q.Text(1)};
    });
}

int64_t Store::AddCredits(std::string_view playerId, int64_t amount) {
    WriteLock guard(*this);
    if (amount <= 0) throw std::invalid_argument("credits to add must be positive");
    const int64_t balance = GetWallet(playerId).credits;
    // Throws instead of cutting the amount down. Comparing with the room left avoids overflow in
    // balance + amount: at a balance of 2147483600, adding 47 is accepted and 48 is not.
    if (amount > MAX_CREDITS - balance) throw std::overflow_error("balance would exceed its limit");
    db_->Query("UPDATE players SET credits = credits + ?2 WHERE id = ?1")
        .Bind(1, playerId)
        .Bind(2, amount)
        .Run();
    return balance + amount;
}

// Returns the balance left after the debit. A short balance, an unknown player and an amount of 0
// or less all give nothing and change nothing; a negative amount would otherwise add credits.
std::optional<int64_t> Store::TrySpend(std::string_view playerId, int64_t amount) {
    WriteLock guard(*this);
    if (amount <= 0) return std::nullopt;
    // The balance test and the debit are one statement, so two spends can never overdraw.
    db_->Query("UPDATE players SET credits = credits - ?2 WHERE id = ?1 AND credits >= ?2")
        .Bind(1, playerId)
        .Bind(2, amount)
        .Run();
    // No changed row means that the player does not exist or has too little.
    if (db_->Changes() != 1) return std::nullopt;
    return GetWallet(playerId).credits;
}

// Having no entry gives nullopt, which differs from a stored empty string.
std::optional<std::string> Store::GetFunctionData(std::string_view playerId, std::string_view key) {
    return Reading([&](Database& db) -> std::optional<std::string> {
        auto q = db.Query("SELECT value FROM function_data WHERE player_id = ?1 AND key = ?2");
        q.Bind(1, playerId).Bind(2, key);
        if (!q.Step()) return std::nullopt;
        return q.Text(0);
    });
}

void Store::SetFunctionData(std::string_view playerId, std::string_view key, std::string_view value) {
    WriteLock guard(*this);
    // Replaces the whole value; nothing of the earlier one is merged or kept.
    db_->Query(
           "INSERT INTO function_data(player_id, key, value) VALUES(?1, ?2, ?3) "
           "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value")
        .Bind(1, playerId)
        .Bind(2, key)
        .Bind(3, value)
        .Run();
}

void Store::AddReport(std::string_view playerId, std::string_view kind, std::string_view payload) {
    WriteLock guard(*this);
    // Each call adds a row, so repeated reports are all kept.
    db_->Query("INSERT INTO reports(player_id, kind, payload, created_ms) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, playerId)
        .Bind(2, kind)
        .Bind(3, payload)
        .Bind(4, NowMs())
        .Run();
}

std::vector<std::string> Store::Reports(std::string_view playerId, std::string_view kind) {
    return Reading([&](Database& db) {
        std::vector<std::string> payloads;
        // Ordered by the ascending id and not by created_ms, so reports stay in the order they
        // were added even if the clock is set back.
        auto q = db.Query("SELECT payload FROM reports WHERE player_id = ?1 AND kind = ?2 ORDER BY id");
        q.Bind(1, playerId).Bind(2, kind);
        while (q.Step()) payloads.push_back(q.Text(0));
        return payloads;
    });
}

}  // namespace LocalBackend
