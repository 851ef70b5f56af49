#include "platform/prefs/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/device/AppInfo.h"
#include "platform/log/Log.h"

namespace Engine::Prefs {
namespace {

constexpr int KIND_INTEGER = 0;
constexpr int KIND_FLOAT = 1;
constexpr int KIND_STRING = 2;
constexpr int SCHEMA_VERSION = 1;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// A text or blob column as bytes (SQLite answers null for an empty blob).
std::string ColumnBytes(sqlite3_stmt* row, int column) {
    const void* data = sqlite3_column_blob(row, column);
    int size = sqlite3_column_bytes(row, column);
    return data != nullptr && size > 0
               ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
               : std::string();
}

constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// Moves a damaged store and its journal files out of the way, keeping them for inspection.
// Answers the new name of the main file, or "" when it could not be moved.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code error;
    for (int n = 2; fs::exists(aside, error) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, error);
    if (error) {
        Log::Error("Prefs: cannot move the damaged store " + path + " aside: " + error.message());
        return {};
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    return aside;
}

// Syncs the database file itself (not its log) to the disk.
int SyncMainFile(sqlite3* db) {
    sqlite3_file* file = nullptr;
    int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (rc != SQLITE_OK) return rc;
    if (file == nullptr || file->pMethods == nullptr) return SQLITE_IOERR_FSYNC;
    return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

}  // namespace

struct Store::Database {
    sqlite3* db = nullptr;
    ~Database() { sqlite3_close_v2(db); }

    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

Store::OpenOutcome Store::TryOpen(const std::string& path, std::unique_ptr<Database>& database,
                                  Values& values, std::string& reason) {
    // Made by us, for the owner alone: the journal files SQLite adds beside it take its mode.
    if (const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    auto candidate = std::make_unique<Database>();
    int rc =
        sqlite3_open_v2(path.c_str(), &candidate->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(candidate->db, rc);
        return IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    }
    sqlite3_extended_result_codes(candidate->db, 1);
    // Short: the store is used from the frame loop, and a lock held longer is reported, not waited out.
    sqlite3_busy_timeout(candidate->db, 250);

    auto failed = [&](int code) {
        reason = ErrorText(candidate->db, code);
        return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    };
    // Checked before anything is written, so a file that is set aside keeps its bytes as found.
    {
        Statement check(candidate->db, "PRAGMA quick_check");
        if (check.PrepareResult() != SQLITE_OK) return failed(check.PrepareResult());
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failed(rc);
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        std::string text = verdict != nullptr ? reinterpret_cast<const char*>(verdict) : "";
        if (text != "ok") {
            reason = "integrity check: " + text;
            return OpenOutcome::Damaged;
        }
    }
    {
        Statement existing(candidate->db,
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
        if (existing.PrepareResult() != SQLITE_OK) return failed(existing.PrepareResult());
        rc = sqlite3_step(existing.get());
        if (rc == SQLITE_ROW) {
            Statement shape(candidate->db, "SELECT key, kind, value FROM prefs LIMIT 0");
            if (shape.PrepareResult() != SQLITE_OK) {
                // A table of that name with other columns: not a store of ours.
                reason = ErrorText(candidate->db, shape.PrepareResult());
                return OpenOutcome::Damaged;
            }
        } else if (rc != SQLITE_DONE) {
            return failed(rc);
        }
    }
    bool empty = false;
    {
        Statement pages(candidate->db, "PRAGMA page_count");
        if (pages.PrepareResult() != SQLITE_OK) return failed(pages.PrepareResult());
        if ((rc = sqlite3_step(pages.get())) != SQLITE_ROW) return failed(rc);
        empty = sqlite3_column_int64(pages.get(), 0) == 0;
    }
    // WAL: a commit is one append to the log, and a crash mid-write leaves the last commit intact.
    // synchronous=FULL: the log is synced at every commit, so a finished Save survives power loss.
    if (empty) {
        // A new store: the switch to WAL writes the file's first page through a rollback journal,
        // which costs four syncs and protects nothing (there is nothing to roll back to). It is
        // written unsynced and then synced once, before the first commit reaches the log.
        if ((rc = candidate->Exec("PRAGMA synchronous=OFF")) != SQLITE_OK) return failed(rc);
        if ((rc = candidate->Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return failed(rc);
        if ((rc = SyncMainFile(candidate->db)) != SQLITE_OK) return failed(rc);
    } else if ((rc = candidate->Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) {
        return failed(rc);
    }
    if ((rc = candidate->Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return failed(rc);
    // A new store gets its table and schema version in one commit.
    if (empty && (rc = candidate->Exec("BEGIN IMMEDIATE")) != SQLITE_OK) return failed(rc);
    rc = candidate->Exec(
        "CREATE TABLE IF NOT EXISTS prefs (key BLOB NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value)"
        " WITHOUT ROWID");
    if (rc != SQLITE_OK) return failed(rc);
    {
        // Written once, so opening an existing store stays a read.
        Statement version(candidate->db, "PRAGMA user_version");
        if (version.PrepareResult() != SQLITE_OK) return failed(version.PrepareResult());
        if ((rc = sqlite3_step(version.get())) != SQLITE_ROW) return failed(rc);
        if (sqlite3_column_int(version.get(), 0) == 0) {
            std::string set = "PRAGMA user_version=" + std::to_string(SCHEMA_VERSION);
            if ((rc = candidate->Exec(set.c_str())) != SQLITE_OK) return failed(rc);
        }
    }
    if (empty && (rc = candidate->Exec("COMMIT")) != SQLITE_OK) return failed(rc);

    Statement select(candidate->db, "SELECT key, kind, value FROM prefs");
    if (select.PrepareResult() != SQLITE_OK) return failed(select.PrepareResult());
    int skipped = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        std::string key = ColumnBytes(row, 0);
        int kind = sqlite3_column_int(row, 1);
        int type = sqlite3_column_type(row, 2);
        if (kind == KIND_INTEGER && type == SQLITE_INTEGER) {
            values.insert_or_assign(std::move(key), std::int64_t{sqlite3_column_int64(row, 2)});
        } else if (kind == KIND_FLOAT && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (kind == KIND_STRING && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            values.insert_or_assign(std::move(key), ColumnBytes(row, 2));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        values.clear();
        return failed(rc);
    }
    if (skipped > 0)
        Log::Warning("Prefs: skipped " + std::to_string(skipped) + " unreadable entries in " + path);
    database = std::move(candidate);
    return OpenOutcome::Ok;
}

namespace {

struct DefaultSlot {
    // Makes sure the log outlives this slot: the default store may log while saving at exit.
    DefaultSlot() { Log::ConsoleEnabled(); }
    std::unique_ptr<Store> store;
    bool replaced = false;
    unsigned generation = 0;
};

DefaultSlot& GetDefaultSlot() {
    static DefaultSlot slot;
    return slot;
}

}  // namespace

Store::Store() = default;

Store::~Store() {
    SaveChanges(true);
}

std::unique_ptr<Store> Store::Open(const std::string& path) {
    std::unique_ptr<Store> store(new Store());
    store->path_ = path;
    std::string reason;
    OpenOutcome outcome = TryOpen(path, store->database_, store->values_, reason);
    if (outcome == OpenOutcome::Damaged) {
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("Prefs: the store " + path + " is damaged (" + reason +
                       "); values are kept in memory only");
            return store;
        }
        Log::Error("Prefs: the store " + path + " is damaged (" + reason + "); kept as " + aside +
                   ", starting empty");
        store->values_.clear();
        outcome = TryOpen(path, store->database_, store->values_, reason);
    }
    if (outcome != OpenOutcome::Ok) {
        Log::Error("Prefs: cannot open the store " + path + ": " + reason +
                   "; values are kept in memory only");
    }
    return store;
}

std::unique_ptr<Store> Store::OpenInMemory() {
    std::unique_ptr<Store> store(new Store());
    store->inMemoryByChoice_ = true;
    return store;
}

Store& Store::Default() {
    DefaultSlot& slot = GetDefaultSlot();
    unsigned generation = Device::AppInfo::FolderGeneration();
    if (slot.store && (slot.replaced || slot.generation == generation)) return *slot.store;
    slot.store.reset();  // saves the old folder's pending values there
    slot.generation = generation;
    slot.store = Open(Device::AppInfo::UserDataFolder() + "/" + DEFAULT_FILE_NAME);
    return *slot.store;
}

std::unique_ptr<Store> Store::SetDefault(std::unique_ptr<Store> store) {
    DefaultSlot& slot = GetDefaultSlot();
    std::unique_ptr<Store> previous = std::move(slot.store);
    slot.replaced = store != nullptr;
    slot.store = std::move(store);
    return previous;
}

void Store::Set(std::string_view key, Value value) {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (!changedKeys_.contains(key)) changedKeys_.emplace(key);
}

void Store::SetInt(std::string_view key, std::int32_t value) {
    Set(key, std::int64_t{value});
}
void Store::SetLong(std::string_view key, std::int64_t value) {
    Set(key, value);
}
void Store::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Store::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::int32_t Store::GetInt(std::string_view key, std::int32_t fallback) const {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* integer = std::get_if<std::int64_t>(&it->second);
    if (integer == nullptr || *integer < std::numeric_limits<std::int32_t>::min() ||
        *integer > std::numeric_limits<std::int32_t>::max()) {
        return fallback;
    }
    return static_cast<std::int32_t>(*integer);
}

std::int64_t Store::GetLong(std::string_view key, std::int64_t fallback) const {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* integer = std::get_if<std::int64_t>(&it->second);
    return integer != nullptr ? *integer : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* real = std::get_if<float>(&it->second);
    return real != nullptr ? *real : fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string(fallback);
}

bool Store::HasKey(std::string_view key) const {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    return values_.find(key) != values_.end();
}

void Store::DeleteKey(std::string_view key) {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!changedKeys_.contains(key)) changedKeys_.emplace(key);
}

void Store::DeleteAll() {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    values_.clear();
    changedKeys_.clear();
    clearAll_ = true;
}

bool Store::HasUnsavedChanges() const {
    return clearAll_ || !changedKeys_.empty();
}

bool Store::IsPersistent() const {
    return database_ != nullptr;
}

bool Store::Save() {
    BREVANTO_CHECK_BINDING(thread_, "a preferences store used from a second thread");
    return SaveChanges(false);
}

bool Store::SaveChanges(bool quiet) {
    if (!HasUnsavedChanges()) return true;
    if (inMemoryByChoice_) {
        changedKeys_.clear();
        clearAll_ = false;
        return true;
    }
    if (!database_) {
        if (!quiet) Log::Error("Prefs: cannot save, the store " + path_ + " is not open");
        return false;
    }
    sqlite3* db = database_->db;
    std::string fault;
    auto check = [&](int rc, int expected) {
        if (rc != expected && fault.empty()) fault = ErrorText(db, rc);
        return fault.empty();
    };

    if (check(database_->Exec("BEGIN IMMEDIATE"), SQLITE_OK)) {
        if (clearAll_) check(database_->Exec("DELETE FROM prefs"), SQLITE_OK);
        Statement upsert(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
        check(upsert.PrepareResult(), SQLITE_OK);
        check(remove.PrepareResult(), SQLITE_OK);
        for (auto it = changedKeys_.begin(); it != changedKeys_.end() && fault.empty(); ++it) {
            const std::string& key = *it;
            auto found = values_.find(key);
            sqlite3_stmt* statement = found == values_.end() ? remove.get() : upsert.get();
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            sqlite3_bind_blob64(statement, 1, key.data(), key.size(), SQLITE_STATIC);
            if (found != values_.end()) {
                const Value& value = found->second;
                if (const auto* integer = std::get_if<std::int64_t>(&value)) {
                    sqlite3_bind_int(statement, 2, KIND_INTEGER);
                    sqlite3_bind_int64(statement, 3, *integer);
                } else if (const auto* real = std::get_if<float>(&value)) {
                    sqlite3_bind_int(statement, 2, KIND_FLOAT);
                    sqlite3_bind_double(statement, 3, *real);
                } else {
                    const auto& text = std::get<std::string>(value);
                    sqlite3_bind_int(statement, 2, KIND_STRING);
                    sqlite3_bind_blob64(statement, 3, text.data(), text.size(), SQLITE_STATIC);
                }
            }
            check(sqlite3_step(statement), SQLITE_DONE);
        }
        if (fault.empty()) check(database_->Exec("COMMIT"), SQLITE_OK);
        if (!fault.empty() && !sqlite3_get_autocommit(db)) database_->Exec("ROLLBACK");
    }
    if (!fault.empty()) {
        if (!quiet) Log::Error("Prefs: saving " + path_ + " failed: " + fault);
        return false;
    }
    changedKeys_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace Engine::Prefs
