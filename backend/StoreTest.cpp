#include "backend/Store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "backend/LocalBackendFixture.h"
#include "tests/support/TempDir.h"

namespace LocalBackendTest {
namespace {

TEST(StoreTest, CreditsNeverGoNegativeOrPastTheClientsRange) {
    LocalBackend::Store store("");
    auto player = store.CreatePlayer("CustomId", "US");
    EXPECT_THROW(store.AddCredits(player.id, 0), std::invalid_argument);
    EXPECT_THROW(store.AddCredits(player.id, -3), std::invalid_argument);
    EXPECT_EQ(store.AddCredits(player.id, 10), 10);
    EXPECT_FALSE(store.TrySpend(player.id, 11));
    EXPECT_FALSE(store.TrySpend(player.id, 0));
    EXPECT_EQ(store.TrySpend(player.id, 10), 0);
    EXPECT_EQ(store.AddCredits(player.id, 2147483647), 2147483647);
    EXPECT_THROW(store.AddCredits(player.id, 1), std::overflow_error);
    EXPECT_FALSE(store.TrySpend("no-such-player", 1));
}

// A state file made under a lax umask (the standalone server sets none) is still the server
// user's alone, and so are the journal files beside it.
TEST(StoreTest, ANewStateFileIsReadableByItsOwnerOnly) {
    const ::Test::TempDir dir("local-backend-mode");
    const std::filesystem::path file = dir / "state.db";
    const mode_t before = ::umask(022);
    {
        LocalBackend::Store store(file.string());
        store.CreatePlayer("CustomId", "US");
        for (const char* suffix : {"", "-wal"}) {
            struct stat info {};
            const std::string path = file.string() + suffix;
            ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
        }
    }
    ::umask(before);
}

// A state file that is new, or empty (left by a start stopped right after making it), becomes a
// WAL store whose data outlives the store.
TEST(StoreTest, ANewOrEmptyStateFileBecomesAWalStoreThatKeepsItsData) {
    for (const bool leftEmpty : {false, true}) {
        SCOPED_TRACE(leftEmpty ? "empty file" : "no file");
        const ::Test::TempDir dir("local-backend-new");
        const std::filesystem::path file = dir / "state.db";
        if (leftEmpty) std::ofstream(file).close();
        std::string id;
        {
            LocalBackend::Store store(file.string());
            id = store.CreatePlayer("CustomId", "US").id;
            store.AddCredits(id, 7);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* mode = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
        sqlite3_finalize(mode);
        sqlite3_close(db);
        LocalBackend::Store again(file.string());
        EXPECT_EQ(again.GetWallet(id).credits, 7);
    }
}

TEST(StoreTest, AtomicallyRollsBackEverythingWhenItThrows) {
    LocalBackend::Store store("");
    auto player = store.CreatePlayer("CustomId", "US");
    EXPECT_THROW(store.Atomically([&] {
        store.AddCredits(player.id, 5);
        store.Atomically([&] { store.SetFunctionData(player.id, "k", "v"); });
        throw std::runtime_error("abandon");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.GetWallet(player.id).credits, 0);
    EXPECT_FALSE(store.GetFunctionData(player.id, "k"));
    store.Atomically([&] { store.AddCredits(player.id, 5); });
    EXPECT_EQ(store.GetWallet(player.id).credits, 5);
}

TEST(StoreTest, TextIsStoredAsGivenWhateverItHolds) {
    LocalBackend::Store store("");
    auto player = store.CreatePlayer("CustomId", "US");
    const std::string tricky = "x'); DROP TABLE players; --";
    store.LinkCustomId(player.id, tricky, false);
    EXPECT_EQ(store.PlayerByCustomId(tricky), player.id);
    ASSERT_TRUE(store.SetDisplayName(player.id, tricky.substr(0, 20)));
    EXPECT_EQ(store.GetPlayer(player.id)->displayName, tricky.substr(0, 20));
}

// A file store reads beside its writes. A read that begins while another thread is half-way
// through a transaction neither waits for it nor sees its changes; the writing thread itself
// does; once committed, every later read from any thread does.
TEST(StoreFileTest, ReadsNeitherWaitForNorSeeAnUnfinishedTransaction) {
    const ::Test::TempDir dir("local-backend-readers");
    LocalBackend::Store store((dir / "state.db").string());
    const auto player = store.CreatePlayer("CustomId", "US");
    store.SetFunctionData(player.id, "k", "before");

    std::promise<void> written, read;
    std::future<void> readDone = read.get_future();
    std::optional<std::string> seenByWriter;
    std::thread writer([&] {
        store.Atomically([&] {
            store.AddCredits(player.id, 5);
            store.SetFunctionData(player.id, "k", "during");
            seenByWriter = store.GetFunctionData(player.id, "k");
            written.set_value();
            // Held open until the other thread has read (bounded, so a read that waits fails
            // the test instead of hanging it).
            readDone.wait_for(std::chrono::seconds(20));
        });
    });
    written.get_future().wait();
    auto reading = std::async(std::launch::async, [&] {
        return std::make_pair(store.GetWallet(player.id).credits, store.GetFunctionData(player.id, "k"));
    });
    const bool answered = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    read.set_value();
    writer.join();
    ASSERT_TRUE(answered) << "a read waited for another thread's transaction";
    const auto [credits, value] = reading.get();
    EXPECT_EQ(credits, 0);
    EXPECT_EQ(value, "before");
    EXPECT_EQ(seenByWriter, "during");

    auto after = std::async(std::launch::async, [&] {
        return std::make_pair(store.GetWallet(player.id).credits, store.GetFunctionData(player.id, "k"));
    });
    EXPECT_EQ(after.get(), std::make_pair(int64_t{5}, std::optional<std::string>("during")));
}

// Another process must not open the data file while a back-end has it (two writers on one file
// in different processes would not see each other's log index), also once reads have opened
// further connections to it.
TEST(StoreFileTest, TheFileStaysLockedAgainstOtherProcesses) {
    const ::Test::TempDir dir("local-backend-lock");
    const std::string file = (dir / "state.db").string();
    LocalBackend::Store store(file);
    const auto player = store.CreatePlayer("CustomId", "US");
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) readers.emplace_back([&] { store.GetWallet(player.id); });
    for (auto& t : readers) t.join();
    store.AddCredits(player.id, 1);
    EXPECT_EQ(store.GetWallet(player.id).credits, 1);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls that are safe in a forked child: is any part of the file locked by another?
        const int fd = ::open(file.c_str(), O_RDONLY);
        struct flock probe {};
        probe.l_type = F_RDLCK;
        probe.l_whence = SEEK_SET;
        const bool locked = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::_exit(locked ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process could take the file";
}

// Readers on several threads while one thread writes: no read goes backwards, none fails, and
// the last write is what everyone reads once it is answered.
TEST(StoreFileTest, ParallelReadersFollowTheWriter) {
    const ::Test::TempDir dir("local-backend-readers");
    LocalBackend::Store store((dir / "state.db").string());
    const auto player = store.CreatePlayer("CustomId", "US");
    constexpr int READERS = 6, WRITES = 300;
    std::atomic<bool> done{false};
    std::atomic<int> backwards{0}, failures{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < READERS; ++r) {
        readers.emplace_back([&] {
            int64_t last = 0;
            while (!done) {
                try {
                    const int64_t now = store.GetWallet(player.id).credits;
                    if (now < last) ++backwards;
                    last = now;
                    const auto record = store.GetPlayer(player.id);
                    if (!record || record->id != player.id) ++failures;
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    }
    for (int i = 1; i <= WRITES; ++i) {
        store.AddCredits(player.id, 1);
        // Answered: a read on another thread started now sees it.
        auto seen = std::async(std::launch::async, [&] { return store.GetWallet(player.id).credits; });
        if (seen.get() != i) ++failures;
    }
    done = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(store.GetWallet(player.id).credits, WRITES);
}

// Many clients at once over real connections: the wallet and the player table stay consistent.
class StoreConcurrencyTest : public LocalBackendFixture {};

TEST_F(StoreConcurrencyTest, ParallelSpendsNeverOverdraw) {
    Session s = Login("device-a");
    server.Data().AddCredits(s.playerId, 100);
    constexpr int THREADS = 8, SPENDS = 20;
    std::atomic<int> accepted{0}, refused{0}, failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            httplib::Client client(server.BaseUrl());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            json body = {{"FunctionName", "SpendGlimmets"}, {"FunctionParameter", R"({"amount":1})"}};
            for (int i = 0; i < SPENDS; ++i) {
                auto res = client.Post("/Client/ExecuteCloudScript", {{"X-Authorization", s.ticket}},
                                       body.dump(), "application/json");
                if (!res || res->status != 200) {
                    ++failed;
                    continue;
                }
                int code = json::parse(res->body)["data"]["FunctionResult"]["code"];
                ++(code == 200 ? accepted : refused);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(accepted, 100);
    EXPECT_EQ(refused, THREADS * SPENDS - 100);
    EXPECT_EQ(server.Data().GetWallet(s.playerId).credits, 0);
}

TEST_F(StoreConcurrencyTest, ParallelFirstLoginsMakeOnePlayer) {
    constexpr int THREADS = 8;
    std::vector<std::string> ids(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client(server.BaseUrl());
            json body = {{"TitleId", "LOCAL"}, {"CustomId", "shared-device"}, {"CreateAccount", true}};
            auto res = client.Post("/Client/LoginWithCustomID", body.dump(), "application/json");
            if (res && res->status == 200) ids[t] = json::parse(res->body)["data"]["PlayFabId"];
        });
    }
    for (auto& t : threads) t.join();
    for (const auto& id : ids) EXPECT_EQ(id, ids[0]);
    EXPECT_FALSE(ids[0].empty());
}

}  // namespace
}  // namespace LocalBackendTest
