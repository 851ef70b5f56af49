// The leaderboards against the local back-end: posted scores in their compressed form and read
// back, the rows' positions, the requests' limits and versions, the periodic posting, the
// board set through login and logout, rows given back to their pool, and avatar addresses.

#include "services/backend/PlayfabLeaderboardManager.h"

#include "backend/Store.h"
#include "platform/engine/Time.h"
#include "promise/ExceptionMessage.h"
#include "services/backend/BackendFixture.h"

namespace Brevanto::Playfab::Testing {
namespace {

using LocalBackend::Fault;
using LocalBackend::FaultKind;

// Runs the real modules against a local server. The constructor only prepares assets and the
// back-end; each test calls StartBoards itself, so it can first add players or faults that the
// login or the first fetch must meet.
class LeaderboardTest : public BackendFixture {
protected:
    LeaderboardTest() {
        // A 1x1 PNG: the icon shown next to every score of the coins board.
        static constexpr char kIcon[] =
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
            "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63"
            "\xf8\x7f\x9d\xe1\x3f\x00\x07\x85\x02\xd6\xed\xb3\x53\x94\x00\x00\x00\x00\x49\x45\x4e\x44"
            "\xae\x42\x60\x82";
        std::filesystem::create_directories(Root() / "assets" / "Icons");
        // The picture holds zero bytes, so its length comes from the array and not from a string
        // function; the 1 taken off is the literal's closing zero.
        std::ofstream(Root() / "assets" / "Icons" / "coin.png", std::ios::binary | std::ios::trunc)
            .write(kIcon, sizeof kIcon - 1);
        // Twenty rows and sixty seconds are the numbers the request and timing tests count on.
        WriteAsset("Configs/Boards/Coins", R"({"$type":"Brevanto.Playfab.PlayfabLeaderboardConfig",)"
                                           R"("valueIcon":{"Path":"Icons/coin"},)"
                                           R"("titleKey":"coins_title","id":"coins","maxResultsCount":20,)"
                                           R"("scorePostFrequency":60})");
        // 250 rows is above MAX_ROWS on purpose, to show that the request is cut to 100. No icon
        // is given here.
        WriteAsset("Configs/Boards/Wide", R"({"$type":"Brevanto.Playfab.PlayfabLeaderboardConfig",)"
                                          R"("titleKey":"wide_title","id":"wide","maxResultsCount":250})");
        WriteAsset("Configs/TestScores", R"({"$type":"Brevanto.Playfab.Testing.TestScores"})");
        // The order of the links fixes the indexes used below: Board(0) is coins and Board(1) is
        // wide.
        WriteAsset(
            "Configs/LeaderboardsConfig",
            R"({"$type":"Brevanto.Playfab.LeaderboardsConfig","leaderboards":[{"Path":"Configs/Boards/Coins"},)"
            R"({"Path":"Configs/Boards/Wide"}],"scoresHandler":{"Path":"Configs/TestScores"}})");
        StartBackend();
    }

    // The assets must be on disk before this call, as the leaderboards module gets its
    // configuration by path. A failed ASSERT_TRUE leaves only this helper, not the test that
    // called it.
    void StartBoards() {
        Start({Link(NETWORK), AuthLink(), Link(LEADERBOARDS, "Configs/LeaderboardsConfig")});
        ASSERT_TRUE(StartedUp());
    }
    Core::ICloudLeaderboards& Boards() { return *Get<Core::ICloudLeaderboards>(); }
    // Gives the concrete class, for members such as Fill and RowsInUse that the tests call
    // directly. With no login the set is empty and at() throws.
    PlayfabLeaderboard& Board(std::size_t index) {
        return *dynamic_cast<PlayfabLeaderboard*>(Boards().GetLeaderboards().at(index));
    }
    // Needs a logged-in player, so it can be called only after StartBoards.
    std::string Me() { return Auth().Profile()->Id().value(); }
    // The coins value is stored as the raw statistic, so it has to be in the compressed form: 2123
    // reads back as 12,300, not as 2,123.
    std::string OtherPlayer(const std::string& name, int32_t coins) {
        auto player = server.Data().CreatePlayer("CustomId", "US");
        server.Data().SetDisplayName(player.id, name);
        server.Data().UpdateStatistics(player.id, {{"coins", coins}});
        return player.id;
    }
    // One item per request, in the order the server lists them. Each item is the request's array
    // of statistics, so Posted()[1][0] is the first statistic of the second post.
    std::vector<nlohmann::json> Posted() {
        std::vector<nlohmann::json> posts;
        for (const auto& call : server.Requests().Calls("Client/UpdatePlayerStatistics"))
            posts.push_back(call.body["Statistics"]);
        return posts;
    }
    std::size_t Calls(const char* path) { return server.Requests().Calls(path).size(); }

    // The outcome of a promise. Settled turns true on success and on failure alike, so a test
    // waits on it and then looks at value or error.
    template <class T>
    struct Got {
        bool settled = false;
        T value{};
        std::string error;
    };
    // The callbacks share ownership of the result, so it outlives a test that ends before the
    // promise does. Catching the failure as well lets a waiting test go on and print the reason.
    template <class T>
    std::shared_ptr<Got<T>> Watch(const Promises::IPromisePtr<T>& promise) {
        auto got = std::make_shared<Got<T>>();
        promise->Done([got](const T& v) {
            got->settled = true;
            got->value = v;
        });
        promise->Catch([got](const std::exception_ptr& e) {
            got->settled = true;
            got->error = Promises::ExceptionMessage(e);
        });
        return got;
    }
    // For promises without a value: true stands for success, and a failure leaves it false with
    // the error text.
    std::shared_ptr<Got<bool>> Watch(const Promises::IPromisePtr<>& promise) {
        auto got = std::make_shared<Got<bool>>();
        promise->Done([got] {
            got->settled = true;
            got->value = true;
        });
        promise->Catch([got](const std::exception_ptr& e) {
            got->settled = true;
            got->error = Promises::ExceptionMessage(e);
        });
        return got;
    }
};

// A posted value holds the three leading digits plus 1000 for each digit dropped. 12345 becomes
// 123 with two digits dropped, so 2 * 1000 + 123 = 2123, and it reads back as 123 * 100 = 12300.
TEST_F(LeaderboardTest, AScoreIsPostedCompressedAndReadBackWithThreeDigits) {
    StartBoards();
    TestScores::scores["coins"] = Core::BigNumber(12345);
    int updates = 0;
    auto onUpdated = Board(0).OnPlayerEntryUpdated().Subscribe([&] { ++updates; });
    auto post = Watch(Board(0).PostScore());
    ASSERT_TRUE(Settle([&] { return post->settled; }));
    EXPECT_TRUE(post->value) << post->error;
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0], nlohmann::json::parse(R"([{"StatisticName":"coins","Value":2123}])"));
    EXPECT_EQ(server.Data().GetStatistics(Me()).at(0).value, 2123);

    // No extra wait is needed: the post's promise settles only after the player's row has been
    // fetched too.
    Core::LeaderboardPlayerEntry* mine = Board(0).GetPlayerEntry();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Score(), Core::BigNumber(12300));
    EXPECT_EQ(mine->Position(), 1);
    EXPECT_EQ(updates, 1);
    // Only the player's own row was fetched so far, never the list.
    EXPECT_FALSE(Board(0).EntriesInSync());
    const auto around = server.Requests().Calls("Client/GetLeaderboardAroundPlayer").at(0).body;
    EXPECT_EQ(around.value("MaxResultsCount", 0), 1);
    // The fallback of -1 makes a missing Version fail here instead of passing as 0.
    EXPECT_EQ(around.value("Version", -1), 0);
    EXPECT_FALSE(around.contains("PlayFabId"));

    // 999 has three digits, so nothing is dropped and it goes out unchanged.
    TestScores::scores["coins"] = Core::BigNumber(999);
    auto small = Watch(Board(0).PostScore());
    ASSERT_TRUE(Settle([&] { return small->settled; }));
    EXPECT_EQ(Posted().back()[0].value("Value", 0), 999);
}

TEST_F(LeaderboardTest, ListsComeWithPositionsFromOneAndTheBoardsRowLimit) {
    // Both players exist before the fetch, and the logged-in player has no coins, so exactly two
    // rows come back.
    OtherPlayer("Alpha", 2123);  // 12,300
    OtherPlayer("Beta", 500);
    StartBoards();
    auto global = Watch(Board(0).FetchEntries(false));
    ASSERT_TRUE(Settle([&] { return global->settled; }));
    // The promise hands out the address of the board's own list, not a copy.
    ASSERT_EQ(global->value, &Board(0).GetPlayers());
    const auto& rows = Board(0).GetPlayers();
    ASSERT_EQ(rows.size(), 2u);
    // The server counts positions from 0 and the rows from 1.
    EXPECT_EQ(rows[0]->Position(), 1);
    EXPECT_EQ(rows[0]->DisplayName(), "Alpha");
    EXPECT_EQ(rows[0]->Score(), Core::BigNumber(12300));
    EXPECT_EQ(rows[1]->Position(), 2);
    EXPECT_EQ(rows[1]->Score(), Core::BigNumber(500));
    EXPECT_EQ(rows[0]->Avatar(), nullptr);
    EXPECT_TRUE(Board(0).EntriesInSync());

    // The wide board asks for a global list and the coins board for friends, so the two go to
    // different endpoints and can run together.
    auto wide = Watch(Board(1).FetchEntries(false));
    auto friends = Watch(Board(0).FetchEntries(true));
    ASSERT_TRUE(Settle([&] { return wide->settled && friends->settled; }));
    const auto lists = server.Requests().Calls("Client/GetLeaderboard");
    ASSERT_EQ(lists.size(), 2u);
    // The first list call is the coins fetch above, with its configured 20 rows; the second is the
    // wide one, cut from 250 to 100.
    EXPECT_EQ(lists[0].body.value("MaxResultsCount", 0), 20);
    EXPECT_EQ(lists[1].body.value("MaxResultsCount", 0), 100);
    for (const auto& call : lists) {
        EXPECT_EQ(call.body.value("Version", -1), 0);
        EXPECT_EQ(call.body.value("StartPosition", -1), 0);
        EXPECT_FALSE(call.body.contains("ProfileConstraints"));
    }
    const auto friendCall = server.Requests().Calls("Client/GetFriendLeaderboard").at(0).body;
    EXPECT_EQ(friendCall.value("ExternalPlatformFriends", ""), "Facebook");
    EXPECT_EQ(friendCall.value("Version", -1), 0);
    EXPECT_EQ(friendCall.value("MaxResultsCount", 0), 20);
}

// Six others and the player make seven list rows, and the player's separate row is the eighth.
// Five rounds without reuse would have made 5 * 8 = 40 rows, far above the bound checked at the
// end.
TEST_F(LeaderboardTest, RefetchingRefillsTheSameListAndGivesTheOldRowsBack) {
    for (int i = 0; i < 6; ++i) OtherPlayer("P" + std::to_string(i), 100 + i);
    StartBoards();
    // The player's own statistic can be set only after the login, because Me() reads the profile.
    server.Data().UpdateStatistics(Me(), {{"coins", 50}});
    // Taken once before the first fetch, to show that each round refills this very list.
    const auto* list = &Board(0).GetPlayers();
    for (int round = 0; round < 5; ++round) {
        auto fetch = Watch(Board(0).FetchEntries(false));
        ASSERT_TRUE(Settle([&] { return fetch->settled; }));
        EXPECT_EQ(fetch->value, list);
        auto mine = Watch(Board(0).FetchPlayerEntry());
        ASSERT_TRUE(Settle([&] { return mine->settled; }));
    }
    EXPECT_EQ(Board(0).GetPlayers().size(), 7u);
    // Seven rows and the player's own row in use; the pool has not grown past one round.
    EXPECT_EQ(Board(0).RowsInUse(), 8);
    EXPECT_LE(Board(0).PooledRows(), 9);
}

TEST_F(LeaderboardTest, AFailedFetchKeepsTheRowsItHad) {
    OtherPlayer("Alpha", 10);
    StartBoards();
    auto first = Watch(Board(0).FetchEntries(false));
    ASSERT_TRUE(Settle([&] { return first->settled; }));
    // Added only after a good fetch, so that there is a row to lose.
    server.Faults().Add(Fault("Client/GetLeaderboard", FaultKind::ErrorCode, true, 1089, "NotAuthorized"));
    auto failed = Watch(Board(0).FetchEntries(false));
    ASSERT_TRUE(Settle([&] { return failed->settled; }));
    EXPECT_FALSE(failed->error.empty());
    ASSERT_EQ(Board(0).GetPlayers().size(), 1u);
    EXPECT_EQ(Board(0).GetPlayers()[0]->DisplayName(), "Alpha");
    bool logged = false;
    for (const auto& line : log.Lines(Engine::Log::Level::Error))
        logged |= line.rfind("PLAYFAB: Cannot get leaderboard: ", 0) == 0;
    EXPECT_TRUE(logged);
}

// The player is logged in but has never posted coins, so there is no row to return and the board
// keeps none.
TEST_F(LeaderboardTest, ThePlayersRowWithoutAScoreIsNotFound) {
    StartBoards();
    auto mine = Watch(Board(0).FetchPlayerEntry());
    ASSERT_TRUE(Settle([&] { return mine->settled; }));
    EXPECT_EQ(mine->value, nullptr);
    EXPECT_EQ(Board(0).GetPlayerEntry(), nullptr);
}

// The coins period is 60 seconds, so 61 seconds of game time are past it and 30 are not. The wide
// score stays 0 throughout, so each post counted here comes from the coins board.
TEST_F(LeaderboardTest, ThePeriodicPostSendsChangedScoresOncePerPeriodOfGameTime) {
    StartBoards();
    TestScores::scores["coins"] = Core::BigNumber(0);
    TestScores::scores["wide"] = Core::BigNumber(0);
    // A score of 0 equals the last one posted (none): nothing goes out.
    driver.AdvanceGame(61);
    SettleFrames();
    EXPECT_TRUE(Posted().empty());

    TestScores::scores["coins"] = Core::BigNumber(999);
    // A single step is enough: the 61 seconds above passed without a post and still count as the
    // wait.
    driver.Step();
    SettleFrames();
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0][0].value("StatisticName", ""), "coins");
    // The post is followed by a fetch of the player's row.
    ASSERT_TRUE(Settle([&] { return Board(0).GetPlayerEntry() != nullptr; }));

    // A changed score waits for the period; an unchanged one is never sent again.
    TestScores::scores["coins"] = Core::BigNumber(1500);
    driver.AdvanceGame(30);
    SettleFrames();
    EXPECT_EQ(Posted().size(), 1u);
    // 30 + 31 = 61 seconds since the last post, so the period is over. 1500 is 150 with one digit
    // dropped, which goes out as 1150.
    driver.AdvanceGame(31);
    SettleFrames();
    ASSERT_EQ(Posted().size(), 2u);
    EXPECT_EQ(Posted()[1][0].value("Value", 0), 1150);
    // More than three periods pass, yet the score has not changed since the last post.
    driver.AdvanceGame(200);
    SettleFrames();
    EXPECT_EQ(Posted().size(), 2u);
}

// A score counts as dealt with once its post was tried. The 200 seconds after the failure span
// three periods and add no second request.
TEST_F(LeaderboardTest, AFailedPeriodicPostIsNotRepeatedForTheSameScore) {
    StartBoards();
    server.Faults().Add(
        Fault("Client/UpdatePlayerStatistics", FaultKind::ErrorCode, true, 1000, "InvalidParams"));
    TestScores::scores["coins"] = Core::BigNumber(7);
    driver.AdvanceGame(61);
    SettleFrames();
    EXPECT_EQ(Calls("Client/UpdatePlayerStatistics"), 1u);
    driver.AdvanceGame(200);
    SettleFrames();
    EXPECT_EQ(Calls("Client/UpdatePlayerStatistics"), 1u);
    bool logged = false;
    for (const auto& line : log.Lines(Engine::Log::Level::Error))
        logged |= line.rfind("PLAYFAB: Score post failed: ", 0) == 0;
    EXPECT_TRUE(logged);
}

// The two conditions are tried one at a time: first a connected player with a refusing handler,
// then a willing handler without a connection.
TEST_F(LeaderboardTest, NoPeriodicPostWhileNotConnectedOrWhenTheHandlerSaysNo) {
    StartBoards();
    TestScores::scores["coins"] = Core::BigNumber(5);
    TestScores::canPost = false;
    driver.AdvanceGame(61);
    SettleFrames();
    TestScores::canPost = true;
    // No frame may run between this line and the one before: the period is already over, so a
    // willing handler on a live connection would let the score of 5 out.
    Auth().NotifyAboutDisconnect();
    driver.AdvanceGame(61);
    SettleFrames();
    EXPECT_TRUE(Posted().empty());
}

// Two boards with two fetches each make the four calls waited for: one follows each board's own
// post, the other comes from the manager once all posts are done.
TEST_F(LeaderboardTest, ForcePostingPostsEveryBoardAndFetchesEachRowTwice) {
    StartBoards();
    // A forced post sends a score of 0 as well, which the periodic one leaves out as unchanged.
    TestScores::scores["coins"] = Core::BigNumber(0);
    TestScores::scores["wide"] = Core::BigNumber(40);
    auto all = Watch(Boards().ForcePostAllScores());
    ASSERT_TRUE(Settle([&] { return all->settled && Calls("Client/GetLeaderboardAroundPlayer") == 4; }));
    EXPECT_TRUE(all->value) << all->error;
    EXPECT_EQ(Posted().size(), 2u);

    server.Faults().Add(
        Fault("Client/UpdatePlayerStatistics", FaultKind::ErrorCode, false, 1000, "InvalidParams"));
    // The error of a failed board post reaches the caller as the error of the combined promise.
    auto failed = Watch(Boards().ForcePostAllScores());
    ASSERT_TRUE(Settle([&] { return failed->settled; }));
    EXPECT_EQ(failed->error, "InvalidParams");
}

TEST_F(LeaderboardTest, TheBoardsFollowTheLogin) {
    // Has to be in place before StartBoards, because the login is tried during the start.
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, false, 1123, "ServiceUnavailable"));
    StartBoards();
    EXPECT_TRUE(Boards().GetLeaderboards().empty());

    bool done = false;
    // A later login must fill the set through the login event, since the module's start is long
    // over.
    Auth().LoginWithDeviceId()->Done([&](const Core::CloudActionResult&) { done = true; });
    ASSERT_TRUE(Settle([&] { return done; }));
    ASSERT_EQ(Boards().GetLeaderboards().size(), 2u);
    EXPECT_EQ(Boards().GetLeaderboards()[0]->GetId(), "coins");
    EXPECT_EQ(Boards().GetLeaderboards()[1]->GetTitle(), "wide_title");

    // The set is already empty when Logout returns; no frame has to pass.
    Auth().Logout();
    EXPECT_TRUE(Boards().GetLeaderboards().empty());
}

// Fill is called directly with handmade rows, so that no server list is needed. The same entry is
// filled again and again, and each call must replace what the last one left.
TEST_F(LeaderboardTest, OtherPlayersAvatarsAreDownloadedFromWebAddressesOnly) {
    StartBoards();
    ::Test::TestHttpServer images;
    Engine::PlayFab::PlayerLeaderboardEntry row;
    row.position = 4;
    row.statValue = 3456;
    row.displayName = "Gamma";
    row.profile.emplace();
    Core::LeaderboardPlayerEntry entry;
    // A local file, inline data, a file share and an empty text: none is an http address, so no
    // avatar promise may be made.
    for (const char* address : {"file:///etc/passwd", "data:image/png;base64,AAAA", "smb://host/a.png", ""}) {
        row.profile->avatarUrl = std::string(address);
        Board(0).Fill(entry, row);
        EXPECT_EQ(entry.Avatar(), nullptr) << address;
    }
    // Position 4 counted from 0 becomes 5. The value 3456 is 456 with three digits dropped, so it
    // reads as 456,000.
    EXPECT_EQ(entry.Position(), 5);
    EXPECT_EQ(entry.Score(), Core::BigNumber(456000));
    // Every row carries its board's value icon.
    ASSERT_NE(entry.ValueIcon(), nullptr);
    EXPECT_EQ(entry.ValueIcon()->Width(), 1);
    row.profile->avatarUrl = images.Url("/image.png");
    Board(0).Fill(entry, row);
    ASSERT_NE(entry.Avatar(), nullptr);
    // Waits for either outcome, so a failed download is reported by the next line at once and not
    // as a timeout.
    ASSERT_TRUE(Settle([&] { return entry.Avatar()->CurrentState() != Promises::PromiseState::Pending; }));
    EXPECT_EQ(entry.Avatar()->CurrentState(), Promises::PromiseState::Resolved);
    EXPECT_EQ(images.RequestCount(), 1);
}

}  // namespace
}  // namespace Brevanto::Playfab::Testing
