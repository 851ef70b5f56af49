#pragma once
// A small owner of one SQLite connection with cached prepared statements. Not thread-safe on its
// own: the store lets one thread at a time use a connection. Every value reaches SQL through a
// bound parameter; statement texts are fixed strings of the store.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace LocalBackend {

class Database {
public:
    // A prepared statement borrowed from the cache; reset and unbound when it goes out of scope.
    class Statement {
    public:
        explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, int64_t value);
        Statement& BindNull(int index);
        Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
        Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }

        // Advances to the next row; false when done. Throws std::runtime_error on SQL errors.
        bool Step();
        // Runs a statement that yields no rows.
        void Run();

        bool IsNull(int column) const;
        int64_t Int(int column) const;
        std::string Text(int column) const;
        std::optional<std::string> OptionalText(int column) const;

    private:
        sqlite3_stmt* stmt_;
    };

    // path: a file name, or empty for a private in-memory database. Throws std::runtime_error.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL text (schema, pragmas, transaction control) that takes no parameters.
    void Execute(const char* sql);
    // The cached statement for this SQL text (prepared on first use).
    Statement Query(const char* sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    // Syncs the database file itself (not its log) to the disk. Throws std::runtime_error.
    void SyncFile();

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> cache_;
};

}  // namespace LocalBackend
