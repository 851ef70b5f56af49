/*
 * Runs the preferences store against SQLite files in a temporary folder and checks what survives
 * saving, reopening, damage, a lock and a change of user data folder. The fixture supplies the
 * folder and the file path; the file tests change a store, save or destroy it, then open the same
 * path again to see what reached the disk. Some go around the store with raw sqlite3 calls or
 * plain file writes, to prepare a file or hold a lock. Where error lines are captured, their
 * number is checked too, so an extra report fails a test as a missing one does.
 */
#include "platform/prefs/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/device/AppInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Engine::Log::Level;
using Engine::Prefs::Store;
using LogCapture = ::Test::LogCapture;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { path_ = folder_ + "/prefs.sqlite"; }
    // The default store and the app info are static state that would leak into the next test.
    // TearDown runs before the fixture's members are destroyed, so both are reset while dir_ still
    // exists.
    void TearDown() override {
        Store::SetDefault(nullptr);
        Engine::Device::AppInfo::Reset();
    }

    // Lists the names of damaged files that the store has moved out of the way, without their
    // folder.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            std::string name = entry.path().filename().string();
            // The longer prefix leaves out prefs.sqlite itself and SQLite's companions such as
            // prefs.sqlite-wal.
            if (name.starts_with("prefs.sqlite.corrupt-")) names.push_back(name);
        }
        // Directory iteration has no fixed order, so the names are sorted to give the same result
        // on each run.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Replaces the whole file. With empty bytes it still creates one of zero length, which the
    // "empty file" case relies on.
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << bytes;
    }

    ::Test::TempDir dir_{"prefs-test"};
    // Built from dir_, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string folder_ = dir_.String();
    std::string path_;
};

}  // namespace

TEST_F(StoreTest, EveryKindOfValueSurvivesSaveAndReopen) {
    // The explicit length keeps the zero byte inside the text; without it the string would end
    // after "a". The last byte is not valid UTF-8, so values must be kept as raw bytes.
    const std::string binaryText("a\0b\xFF", 4);
    // A key pasted into SQL text would end the statement here; it has to come back as an ordinary
    // key.
    const std::string awkwardKey = "'); DROP TABLE prefs; --";
    {
        // The inner scope destroys this store before the second one opens, so the values below are
        // read from the file.
        auto store = Store::Open(path_);
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("max", std::numeric_limits<std::int32_t>::max());
        // This is 9007199254740992 + 7 = 9007199254740999. A double cannot hold that odd number
        // exactly, so a detour through floating point would show.
        store->SetLong("long", std::int64_t{1} << 53 | 7);
        store->SetFloat("float", 0.1f);
        store->SetFloat("negativeZero", -0.0f);
        store->SetString("text", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x8E\xAF");
        store->SetString("binary", binaryText);
        store->SetString("", "empty key");
        store->SetString(awkwardKey, "still data");
        // The key is seven bytes with a zero in the middle. If it were cut at the zero it would be
        // stored as "nul", which the last check of this test rules out.
        store->SetString(std::string("nul\0key", 7), "other");
        EXPECT_TRUE(store->Save());
    }
    auto store = Store::Open(path_);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetLong("long"), std::int64_t{1} << 53 | 7);
    EXPECT_EQ(store->GetFloat("float"), 0.1f);
    // -0.0f == 0.0f is true, so only the sign bit tells them apart. The fallback is positive, so a
    // missing key fails as well.
    EXPECT_TRUE(std::signbit(store->GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(store->GetString("text"), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x8E\xAF");
    EXPECT_EQ(store->GetString("binary"), binaryText);
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_EQ(store->GetString(awkwardKey), "still data");
    EXPECT_EQ(store->GetString(std::string("nul\0key", 7)), "other");
    EXPECT_FALSE(store->HasKey("nul"));
}

// However the file is found (none, an empty one left by a start stopped right after making it,
// or a store kept with a rollback journal), it is opened as a WAL store at the current schema
// version that keeps what it held and what is saved.
TEST_F(StoreTest, AnyUsableFileBecomesAWalStoreThatKeepsItsValues) {
    // One starting state of the file: make prepares it at the given path, and keepsOld says
    // whether it holds the key "old" with the value 41.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool keepsOld;
    };
    const std::vector<Case> cases = {
        {"no file", [](const std::string&) {}, false},
        {"empty file", [](const std::string& p) { WriteFile(p, ""); }, false},
        {"rollback-journal store",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             // Builds by hand a store in the current table layout but with a rollback journal. The
             // key is cast to a blob to match its column, kind 0 is what GetInt reads back below,
             // and user_version=1 marks the schema as current.
             ASSERT_EQ(
                 sqlite3_exec(db,
                              "PRAGMA journal_mode=DELETE; CREATE TABLE prefs (key BLOB NOT NULL PRIMARY "
                              "KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs "
                              "VALUES (CAST('old' AS BLOB), 0, 41); PRAGMA user_version=1;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(db);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole folder goes, so neither the database nor its journal files carry over from the
        // case before.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(path_);
        {
            auto store = Store::Open(path_);
            ASSERT_TRUE(store->IsPersistent());
            store->SetInt("new", 42);
            EXPECT_TRUE(store->Save());
        }
        sqlite3* db = nullptr;
        // Opened read-only, so the checks cannot switch the journal mode or version that they are
        // meant to observe.
        ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // Returns the first column of the first row as text. A statement that fails or has no row
        // gives an empty string, which matches none of the expected answers.
        auto answer = [&](const char* sql) {
            sqlite3_stmt* statement = nullptr;
            std::string text;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* value = sqlite3_column_text(statement, 0);
                text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
            }
            // Finalizing a null statement does nothing, so this also holds after a failed prepare.
            sqlite3_finalize(statement);
            return text;
        };
        EXPECT_EQ(answer("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(answer("PRAGMA user_version"), "1");
        EXPECT_EQ(answer("PRAGMA quick_check"), "ok");
        sqlite3_close(db);
        auto store = Store::Open(path_);
        EXPECT_EQ(store->GetInt("new"), 42);
        // The fallback -1 tells a lost key apart from the stored 41.
        EXPECT_EQ(store->GetInt("old", -1), c.keepsOld ? 41 : -1);
        // None of the three starting states may be treated as damage and moved aside.
        EXPECT_TRUE(AsideFiles().empty());
    }
}

TEST_F(StoreTest, MismatchedKindOrMissingKeyAnswersTheFallback) {
    // Only lookups are tested here, so no file is needed.
    auto store = Store::OpenInMemory();
    store->SetFloat("f", 2.5f);
    // The text looks like a number, yet GetInt must answer the fallback and not parse it to 12.
    store->SetString("s", "12");
    // The low 32 bits of 1 << 40 are all zero, so a truncating GetInt would answer 0 instead of
    // the fallback.
    store->SetLong("big", std::int64_t{1} << 40);
    store->SetInt("i", 3);
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetInt("big", -1), -1);  // outside int32: not truncated
    EXPECT_EQ(store->GetLong("big"), std::int64_t{1} << 40);
    EXPECT_EQ(store->GetLong("i"), 3);  // SetInt and SetLong are one kind
    // Integers are not converted either: 3 does not become 3.0f.
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "none"), "none");
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
    store->SetString("f", "now text");  // a set replaces the kind too
    EXPECT_EQ(store->GetFloat("f", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("f"), "now text");
}

TEST_F(StoreTest, ChangesAreVisibleAtOnceButReachTheFileOnlyOnSave) {
    auto store = Store::Open(path_);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Save());

    // Covers the three kinds of pending change at once: an overwrite, a delete and a new key.
    store->SetInt("a", 10);
    store->DeleteKey("b");
    store->SetString("c", "new");
    EXPECT_EQ(store->GetInt("a"), 10);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasUnsavedChanges());
    {
        auto other = Store::Open(path_);  // a second reader sees the last save only
        EXPECT_EQ(other->GetInt("a"), 1);
        EXPECT_EQ(other->GetInt("b"), 2);
        EXPECT_FALSE(other->HasKey("c"));
    }
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    // Opened while the first store is still alive, so the values come from Save and not from its
    // destructor.
    auto other = Store::Open(path_);
    EXPECT_EQ(other->GetInt("a"), 10);
    EXPECT_FALSE(other->HasKey("b"));
    EXPECT_EQ(other->GetString("c"), "new");
}

// The clear and the later sets go out in one save, so their order matters. Clearing last would
// lose "k3" and "fresh"; forgetting the clear would leave the other 19 old keys.
TEST_F(StoreTest, DeleteAllThenSetKeepsOnlyTheNewValues) {
    {
        auto store = Store::Open(path_);
        for (int i = 0; i < 20; ++i) store->SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(store->Save());
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("k3"));
        store->SetInt("k3", 33);
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
    }
    auto store = Store::Open(path_);
    EXPECT_EQ(store->GetInt("k3"), 33);
    EXPECT_EQ(store->GetInt("fresh"), 1);
    for (int i = 0; i < 20; ++i) {
        if (i != 3) {
            EXPECT_FALSE(store->HasKey("k" + std::to_string(i))) << i;
        }
    }
}

TEST_F(StoreTest, DestroyingAStoreSavesWhatIsPending) {
    LogCapture capture;
    // The temporary store is destroyed at the end of this statement without a call to Save, so the
    // next line can only find the value if the destructor wrote it.
    Store::Open(path_)->SetString("quit", "saved on the way out");
    EXPECT_EQ(Store::Open(path_)->GetString("quit"), "saved on the way out");
    EXPECT_EQ(capture.Count(Level::Error), 0);
}

TEST_F(StoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // One way to spoil the file: damage leaves a bad file at the path it is given.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    auto makeValidStore = [](const std::string& path) {
        auto store = Store::Open(path);
        // 400 values of 200 bytes make 80000 bytes of text, far more than the three 4096-byte
        // pages that the damage below needs.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'x'));
        ASSERT_TRUE(store->Save());
    };
    const Case cases[] = {
        {"not a database", [](const std::string& p) { WriteFile(p, std::string(3000, '\x5A')); }},
        {"short garbage", [](const std::string& p) { WriteFile(p, "garbage"); }},
        {"foreign table",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // A sound SQLite file whose prefs table has other columns. It must be set aside as
             // well, so that the other data is not overwritten.
             sqlite3_exec(db, "CREATE TABLE prefs (something TEXT); INSERT INTO prefs VALUES ('theirs');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"damaged page",
         [&](const std::string& p) {
             makeValidStore(p);
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 4096u * 3);
             // Page one, with the file header and the schema, stays intact. The file still looks
             // like a database, and the fault has to be found further in.
             for (std::size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\xFF';  // second page's header
             WriteFile(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file set aside by the case before, since exactly one is expected below.
        for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
        c.damage(path_);
        // Taken before Open, to prove later that the file was moved aside with its bytes
        // unchanged.
        std::string damagedBytes = ReadFile(path_);

        LogCapture capture;
        auto store = Store::Open(path_);
        ASSERT_EQ(capture.Count(Level::Error), 1);
        std::string line = capture.Lines(Level::Error)[0];
        EXPECT_TRUE(line.starts_with("Prefs: the store " + path_ + " is damaged (")) << line;
        EXPECT_NE(line.find(", starting empty"), std::string::npos) << line;

        std::vector<std::string> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The log line has to name the file set aside, so that a reader of the log can find it.
        EXPECT_NE(line.find(aside[0]), std::string::npos) << line;
        // Compared with == inside EXPECT_TRUE, so a failure prints the short message and not the
        // raw bytes.
        EXPECT_TRUE(ReadFile(folder_ + "/" + aside[0]) == damagedBytes) << "the damaged file was changed";

        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("after", 5);
        EXPECT_TRUE(store->Save());
        // Closes the store first, so the next line reads from the fresh file.
        store.reset();
        EXPECT_EQ(Store::Open(path_)->GetInt("after"), 5);
        // Still the one error from the first Open: the replacement file opens without a new
        // complaint.
        EXPECT_EQ(capture.Count(Level::Error), 1);
    }
}

TEST_F(StoreTest, UnopenableFileKeepsValuesInMemoryAndSaveSaysSo) {
    LogCapture capture;
    // The parent folders do not exist, so SQLite cannot create the file.
    std::string missing = folder_ + "/no/such/folder/prefs.sqlite";
    auto store = Store::Open(missing);
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_EQ(capture.Count(Level::Error), 1);
    EXPECT_TRUE(capture.Lines(Level::Error)[0].starts_with("Prefs: cannot open the store " + missing));

    store->SetInt("kept", 7);
    EXPECT_EQ(store->GetInt("kept"), 7);
    EXPECT_FALSE(store->Save());
    // The failed save must not drop the change or mark it as written.
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(capture.Lines(Level::Error).back(),
              "Prefs: cannot save, the store " + missing + " is not open");
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(StoreTest, LockedFileIsNotMistakenForDamage) {
    auto owner = Store::Open(path_);
    owner->SetInt("x", 1);
    ASSERT_TRUE(owner->Save());
    // Another writer holds the write lock for longer than the store's busy wait.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // The open transaction keeps the write lock until the ROLLBACK below, so the store's save
    // meets a busy database and not a broken one.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture capture;
    owner->SetInt("x", 2);
    EXPECT_FALSE(owner->Save());
    // The value 2 stays pending after the failure, which is what lets the second Save write it
    // without another SetInt.
    EXPECT_TRUE(owner->HasUnsavedChanges());
    EXPECT_EQ(capture.Count(Level::Error), 1);
    EXPECT_TRUE(AsideFiles().empty());

    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_TRUE(owner->Save());  // the pending change went through on the next try
    owner.reset();
    EXPECT_EQ(Store::Open(path_)->GetInt("x"), 2);
}

TEST_F(StoreTest, DefaultStoreLivesInTheUserDataFolderAndFollowsIt) {
    using Engine::Device::AppInfo;
    // Drops any earlier default, so the next call to Default() has to open one in the current
    // folder.
    Store::SetDefault(nullptr);
    AppInfo::SetUserDataFolder(folder_ + "/first");
    EXPECT_EQ(Store::Default().Path(), folder_ + "/first/prefs.sqlite");
    Store::Default().SetInt("where", 1);  // not saved by hand

    AppInfo::SetUserDataFolder(folder_ + "/second");
    // Nothing but the folder was changed: Default() itself notices the move and opens a store at
    // the new path.
    EXPECT_EQ(Store::Default().Path(), folder_ + "/second/prefs.sqlite");
    EXPECT_FALSE(Store::Default().HasKey("where"));
    EXPECT_EQ(Store::Open(folder_ + "/first/prefs.sqlite")->GetInt("where"), 1);  // saved on the move

    // A replaced default stays put whatever the folder does.
    Store::SetDefault(Store::OpenInMemory());
    AppInfo::SetUserDataFolder(folder_ + "/third");
    // An in-memory store has an empty path. Had the default followed the folder, this would be the
    // path under /third and the file would exist.
    EXPECT_EQ(Store::Default().Path(), "");
    EXPECT_FALSE(fs::exists(folder_ + "/third/prefs.sqlite"));
}
