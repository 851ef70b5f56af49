// Start-up, the sync of the record with the back-end and the live-version check.

#include "rewards/progress/ProgressTrackerFixture.h"

namespace Brevanto::ProgressTracker::Testing {
namespace {

using LocalBackend::Fault;
using LocalBackend::FaultKind;
using Playfab::Testing::BackendApp;

using ProgressTrackerStartTest = ProgressTrackerFixture;

TEST_F(ProgressTrackerStartTest, StartUpWaitsForTheFirstPassAndVersionCheck) {
    Fault stalled("fn:GetVersion", FaultKind::Delay, true);
    stalled.delayMs = 60000;
    server.Faults().Add(stalled);
    StartTracker();
    ASSERT_TRUE(Settle([&] { return Calls("GetVersion") == 1 && Calls("UploadProgress") == 1; }));
    driver.Step(5);
    EXPECT_FALSE(BackendApp::Initialized());

    // One pass, then the check: the configuration came from title data and the fresh record,
    // one per configured item in configuration order, was uploaded as the back-end has none.
    EXPECT_EQ(Calls("GetProgressSummary"), 1u);
    const auto upload = server.Requests().FunctionCalls("UploadProgress").at(0).body["FunctionParameter"];
    EXPECT_EQ(upload["quests"].size(), 2u);
    EXPECT_EQ(upload["quests"][0]["id"], "q1");
    EXPECT_EQ(upload["achievements"][0]["id"], "levels");
    EXPECT_EQ(upload["totalProgress"], 22);
    EXPECT_EQ(upload["version"], 42);
    EXPECT_EQ(upload["bundle"], "com.brevanto.paintball");
    EXPECT_EQ(upload["md5"], Tracker().LocalData()->CalculateChecksum());
    EXPECT_EQ(server.Requests().FunctionCalls("GetVersion")[0].body["FunctionParameter"],
              (nlohmann::json{{"bundleId", "com.brevanto.paintball"}}));

    // The check that never answers ends with the call's time limit: start-up goes on, not live.
    driver.AdvanceReal(Playfab::PlayfabCloudScriptManager::CALL_TIME_LIMIT_SECONDS);
    ASSERT_TRUE(StartedUp());
    EXPECT_FALSE(Tracker().IsAppLive().Value());
}

TEST_F(ProgressTrackerStartTest, WithTheBackEndDownStartUpStillSettles) {
    TakeBackendDown();
    StartTracker();
    ASSERT_TRUE(StartedUp());
    EXPECT_FALSE(Tracker().IsAppLive().Value());
    ASSERT_NE(Tracker().LocalData(), nullptr);
    // Without the title data the packaged configuration (no items) is all there is.
    EXPECT_TRUE(Tracker().LocalData()->quests.empty());
    EXPECT_EQ(Tracker().GetQuestStatus("q1"), SharedData::ProgressItemStatus::Obsolete);
    EXPECT_TRUE(Tracker().IncrementQuest("q1", 1)->CurrentState() == Promises::PromiseState::Rejected);
}

// Each pass compares the device's record with the back-end's: the same checksum does nothing;
// otherwise the record with the higher score wins, except that the device's record is kept
// (and not sent) when it leads by one point only.
struct SyncCase {
    const char* name;
    int deviceQ1;  // -1: the record a fresh start makes (score 22)
    int cloudQ1;   // -1: the back-end holds nothing (score 0)
    std::size_t downloads, uploads;
    int q1After;       // on the device after the pass
    int cloudQ1After;  // on the back-end after the pass; -1: still nothing
};

class ProgressSyncTest : public ProgressTrackerFixture, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(ProgressSyncTest, ThePassDecidesByChecksumAndScore) {
    const SyncCase& c = GetParam();
    EarlierRun();
    // Always a stored record: a fresh one would add its own restoration pass after start-up.
    StoreOnDevice(Record(c.deviceQ1 >= 0 ? c.deviceQ1 : 0));
    if (c.cloudQ1 >= 0) StoreInCloud(Record(c.cloudQ1));
    StartTracker();
    ASSERT_TRUE(StartedUp());
    SettleFrames();
    EXPECT_EQ(Calls("GetProgressSummary"), 1u);
    EXPECT_EQ(Calls("GetProgress"), c.downloads);
    EXPECT_EQ(Calls("UploadProgress"), c.uploads);
    EXPECT_EQ(Tracker().GetQuestProgress("q1").first, c.q1After);
    const nlohmann::json cloud = Cloud();
    if (c.cloudQ1After < 0) {
        EXPECT_FALSE(cloud.contains("quests"));
    } else {
        EXPECT_EQ(cloud["quests"][0]["progress"], c.cloudQ1After);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressSyncTest,
    ::testing::Values(SyncCase{"FreshRecordUploadedWhenTheBackEndHasNone", -1, -1, 0, 1, 0, 0},
                      SyncCase{"EqualChecksumsSendNothing", 4, 4, 0, 0, 4, 4},
                      SyncCase{"OnePointAheadDownloadsAndKeepsTheDevicesRecord", 1, 0, 1, 0, 1, 0},
                      SyncCase{"TwoPointsAheadUploads", 2, 0, 0, 1, 2, 2},
                      SyncCase{"BehindDownloadsAndAdopts", 0, 5, 1, 0, 5, 5},
                      SyncCase{"AStoredRecordGoesUpWhenTheBackEndHasNone", 3, -1, 0, 1, 3, 3}),
    [](const ::testing::TestParamInfo<SyncCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(ProgressTrackerStartTest, PassesAreThrottledToOneInThreeSeconds) {
    EarlierRun();
    StartTracker();
    ASSERT_TRUE(StartedUp());
    SettleFrames();
    const std::size_t passes = Calls("GetProgressSummary");
    ASSERT_TRUE(Tracker().IncrementQuest("q1", 1)->CurrentState() == Promises::PromiseState::Resolved);
    SettleFrames();
    EXPECT_EQ(Calls("GetProgressSummary"), passes);
    EXPECT_EQ(Cloud()["quests"][0]["progress"], 0);

    driver.AdvanceReal(ProgressTracker::SYNC_THROTTLE_SECONDS);
    Tracker().IncrementQuest("q1", 1);
    Await([&] { return Calls("UploadProgress") >= 2; });
    EXPECT_EQ(Calls("GetProgressSummary"), passes + 1);
    // Score 24 against the back-end's 22: two ahead, so the record went up.
    EXPECT_EQ(Cloud()["quests"][0]["progress"], 2);
}

TEST_F(ProgressTrackerStartTest, TheLoopRepeatsAtItsFrequencyAndNotWhenOff) {
    StartTracker();
    ASSERT_TRUE(StartedUp());
    SettleFrames();
    const std::size_t checks = Calls("GetVersion");
    driver.AdvanceReal(300.5);
    Await([&] { return Calls("GetVersion") > checks; });
    EXPECT_EQ(Calls("GetVersion"), checks + 1);
    BackendApp::Unload();
    driver.Step();

    server.Requests().Clear();
    WriteTrackerAsset(R"("configSyncFrequencySeconds":0)");
    WriteTitleData("ProgressTrackerConfig",
                   std::string(R"({"configSyncFrequencySeconds":0,"quests":)") + QUESTS + "}");
    RestartBackend();
    StartTracker();
    ASSERT_TRUE(StartedUp());
    SettleFrames();
    driver.AdvanceReal(601);
    SettleFrames();
    EXPECT_EQ(Calls("GetVersion"), 1u);
}

struct VersionCase {
    const char* name;
    const char* live;
    const char* app;
    bool check;
    bool isLive;
    std::size_t calls;
};

class ProgressVersionTest : public ProgressTrackerFixture,
                            public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ProgressVersionTest, IsLiveFollowsTheBackEndsVersion) {
    const VersionCase& c = GetParam();
    WriteTitleData("LiveVersions", std::string(R"({"com.brevanto.paintball":")") + c.live + "\"}");
    WriteTrackerAsset(std::string(R"("checkLiveVersion":)") + (c.check ? "true" : "false"));
    WriteTitleData("ProgressTrackerConfig",
                   std::string(R"({"checkLiveVersion":)") + (c.check ? "true" : "false") + "}");
    Engine::Device::AppInfo::SetVersion(c.app);
    RestartBackend();
    StartTracker();
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(Tracker().IsAppLive().Value(), c.isLive);
    EXPECT_EQ(Calls("GetVersion"), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressVersionTest,
                         ::testing::Values(VersionCase{"NewerThanLive", "1.2", "1.3", true, false, 1},
                                           VersionCase{"SameAsLive", "1.3", "1.3", true, true, 1},
                                           VersionCase{"OlderThanLive", "1.4", "1.3", true, true, 1},
                                           VersionCase{"UnreadableAppVersion", "1.2", "1.0.3", true, true, 1},
                                           VersionCase{"NoLiveVersion", "", "9.9", true, true, 1},
                                           VersionCase{"NotChecked", "1.2", "1.3", false, true, 0}),
                         [](const ::testing::TestParamInfo<VersionCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

}  // namespace
}  // namespace Brevanto::ProgressTracker::Testing
