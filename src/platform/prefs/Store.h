#pragma once
// The key-value preferences store: 32- and 64-bit integers, floats and strings under string keys.
//
// Values live in memory and reads see every set at once; Save writes all changes since the last
// save to one SQLite file as a single durable transaction (WAL journal, synchronous=FULL), so a
// crash at any point leaves every value of the last completed Save and never a torn state.
// Destroying a store saves what is pending, so quitting never loses a set value.
//
// A file that cannot be read as a store is logged as an error, moved aside (kept as
// "<name>.corrupt-<UTC time>" with its journal files) and replaced by an empty store. A file that
// cannot be opened at all (no folder, no permission, locked) is logged and the store works in
// memory only; its Save answers false.
//
// One thread only: the system uses the store from the main thread; debug checks bind a store to
// the first thread that reads or changes it.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/log/DebugChecks.h"

namespace Engine::Prefs {

class Store {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "prefs.sqlite";

    // Never null and never throws; see above for damaged or unavailable files.
    static std::unique_ptr<Store> Open(const std::string& path);
    // Nothing reaches a disk; Save always succeeds. For tests and tools.
    static std::unique_ptr<Store> OpenInMemory();

    // The process-wide store: DEFAULT_FILE_NAME in the device's user data folder, opened on first
    // use and reopened (after saving) when that folder changes, unless replaced by SetDefault.
    static Store& Default();
    // Replaces the default store (tests open one on a temporary file); null goes back to the
    // user-data-folder store. Answers the previous store, unsaved changes and all.
    static std::unique_ptr<Store> SetDefault(std::unique_ptr<Store> store);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // A key holding another kind of value answers the default (as does an integer outside the
    // int32 range for GetInt). Integers set with SetInt and SetLong are one kind.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool HasKey(std::string_view key) const;
    // No value at all.
    bool Empty() const { return values_.empty(); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful Save in one transaction. Answers true when
    // they are on disk (or there was nothing to write); on failure logs the error, keeps the
    // changes pending for the next Save and answers false.
    bool Save();
    bool HasUnsavedChanges() const;

    // The file path ("" in memory); false when the store is in memory (by choice or failure).
    const std::string& Path() const { return path_; }
    bool IsPersistent() const;

private:
    using Value = std::variant<std::int64_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    struct Database;
    enum class OpenOutcome { Ok, Damaged, Unavailable };

    // Opens the file and checks it can serve as a store; on Ok `database` is ready and `values`
    // holds its entries.
    static OpenOutcome TryOpen(const std::string& path, std::unique_ptr<Database>& database, Values& values,
                               std::string& reason);

    Store();
    bool SaveChanges(bool quiet);
    void Set(std::string_view key, Value value);

    std::string path_;
    std::unique_ptr<Database> database_;
    bool inMemoryByChoice_ = false;
    Values values_;
    std::set<std::string, std::less<>> changedKeys_;  // set or deleted since the last save
    bool clearAll_ = false;
    [[no_unique_address]] Debug::ThreadBinding thread_;
};

}  // namespace Engine::Prefs
