#include "backend/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

namespace LocalBackend {

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string("sqlite: ") + what + ": " +
                             (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

Database::Statement::~Statement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Database::Statement& Database::Statement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail(sqlite3_db_handle(stmt_), "bind");
    return *this;
}

Database::Statement& Database::Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(sqlite3_db_handle(stmt_), "bind");
    return *this;
}

Database::Statement& Database::Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(sqlite3_db_handle(stmt_), "bind");
    return *this;
}

bool Database::Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(sqlite3_db_handle(stmt_), "step");
}

void Database::Statement::Run() {
    while (Step()) {
    }
}

bool Database::Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t Database::Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Database::Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::string> Database::Statement::OptionalText(int column) const {
    if (IsNull(column)) return std::nullopt;
    return Text(column);
}

Database::Database(const std::string& path) {
    // Memory statistics take one process-wide lock around every allocation SQLite makes, which
    // the store's connections, reading side by side, would all queue on. Nothing reads them. This
    // only takes effect while SQLite is not yet in use in the process.
    static const bool quiet = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)quiet;
    const std::string name = path.empty() ? ":memory:" : path;
    if (!path.empty()) {
        // The state holds every player's tickets and balances: a new file is the server user's
        // alone, whatever the umask (SQLite gives its journal files the same mode). Only a file
        // not there yet is touched: closing a descriptor of a file this process has open drops
        // every lock the process holds on it, the other connections' included.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // "unix-excl": this process locks the file once, on first use, against every other process;
    // its own connections then share the file's locks and the log index in memory, without a
    // file-lock system call per transaction.
    const char* vfs = path.empty() ? nullptr : "unix-excl";
    if (sqlite3_open_v2(name.c_str(), &db_, flags, vfs) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("sqlite: cannot open '" + name + "': " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void Database::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("sqlite: " + text);
    }
}

Database::Statement Database::Query(const char* sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            Fail(db_, "prepare");
        it = cache_.emplace(sql, stmt).first;
    }
    return Statement(it->second);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

void Database::SyncFile() {
    sqlite3_file* file = nullptr;
    int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (rc == SQLITE_OK && (file == nullptr || file->pMethods == nullptr)) rc = SQLITE_IOERR_FSYNC;
    if (rc == SQLITE_OK) rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("sqlite: cannot sync the file: ") + sqlite3_errstr(rc));
}

}  // namespace LocalBackend
