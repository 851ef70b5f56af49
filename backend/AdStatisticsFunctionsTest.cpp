#include "backend/AdStatisticsFunctions.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "backend/LocalBackendFixture.h"

namespace LocalBackendTest {
namespace {

using AdStatisticsFunctionsTest = LocalBackendFixture;

json Counts(int requests, int t10, int t20, int t30, int t60) {
    return {{"requests", requests}, {"timeout10Sec", t10}, {"timeout20Sec", t20},
            {"timeout30Sec", t30},  {"timeout60Sec", t60}, {"buildNumber", 42}};
}

TEST_F(AdStatisticsFunctionsTest, ReportsAreKeptPerPlayerAndAddedToTheirTotals) {
    Session a = Login("device-a");
    Session b = Login("device-b");
    ASSERT_EQ(Run(a, "ReportRewardedAdRequest", Counts(3, 1, 1, 0, 0).dump()).result()["code"], 200);
    const json second = Run(a, "ReportRewardedAdRequest", Counts(2, 2, 1, 1, 1)).result();
    EXPECT_EQ(second["code"], 200);
    EXPECT_EQ(second["totals"]["requests"], 5);
    EXPECT_EQ(second["totals"]["timeout10Sec"], 3);
    EXPECT_EQ(second["totals"]["timeout60Sec"], 1);
    EXPECT_EQ(second["totals"]["reports"], 2);
    EXPECT_EQ(server.Data().Reports(a.playerId, "ReportRewardedAdRequest").size(), 2u);
    EXPECT_EQ(json::parse(server.Data().Reports(a.playerId, "ReportRewardedAdRequest").back()),
              Counts(2, 2, 1, 1, 1));
    EXPECT_TRUE(server.Data().Reports(b.playerId, "ReportRewardedAdRequest").empty());
}

TEST_F(AdStatisticsFunctionsTest, UnreadableReportsAreRefusedAndChangeNothing) {
    Session s = Login("device-a");
    json negative = Counts(1, 0, 0, 0, 0);
    negative["timeout20Sec"] = -1;
    json missing = Counts(1, 0, 0, 0, 0);
    missing.erase("timeout30Sec");
    json fraction = Counts(1, 0, 0, 0, 0);
    fraction["requests"] = 1.5;
    json noBuild = Counts(1, 0, 0, 0, 0);
    noBuild.erase("buildNumber");
    const json refused[] = {negative, missing, fraction, noBuild, "not json", json(7), json()};
    for (const json& parameter : refused) {
        const json answer = Run(s, "ReportRewardedAdRequest", parameter).result();
        EXPECT_EQ(answer["code"], 400) << parameter.dump();
        EXPECT_FALSE(answer.value("error", "").empty()) << parameter.dump();
    }
    EXPECT_TRUE(server.Data().Reports(s.playerId, "ReportRewardedAdRequest").empty());
}

// Reports of one player sent at the same time from several connections all reach the totals.
TEST_F(AdStatisticsFunctionsTest, SimultaneousReportsAreAllCounted) {
    const Session s = Login("device-a");
    constexpr int THREADS = 4;
    constexpr int EACH = 10;
    std::vector<std::thread> senders;
    for (int t = 0; t < THREADS; ++t) {
        senders.emplace_back([&] {
            for (int i = 0; i < EACH; ++i)
                Raw("ExecuteCloudScript",
                    json{{"FunctionName", "ReportRewardedAdRequest"},
                         {"FunctionParameter", Counts(1, 1, 0, 0, 0)}}
                        .dump(),
                    s.ticket);
        });
    }
    for (std::thread& sender : senders) sender.join();
    const json last = Run(s, "ReportRewardedAdRequest", Counts(0, 0, 0, 0, 0)).result();
    EXPECT_EQ(last["totals"]["requests"], THREADS * EACH);
    EXPECT_EQ(last["totals"]["timeout10Sec"], THREADS * EACH);
    EXPECT_EQ(last["totals"]["reports"], THREADS * EACH + 1);
    EXPECT_EQ(server.Data().Reports(s.playerId, "ReportRewardedAdRequest").size(),
              static_cast<std::size_t>(THREADS * EACH + 1));
}

}  // namespace
}  // namespace LocalBackendTest
