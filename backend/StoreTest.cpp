#include "backend/Store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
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
