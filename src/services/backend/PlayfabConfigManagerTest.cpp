// Remote configurations against the local back-end's title data: loaded into the configured
// assets, kept locally and applied at the next start before any login; entries that lack the
// key, lack fields or do not fit; logins that fail; the periodic sync and reconnections.

#include "services/backend/PlayfabConfigManager.h"

#include "services/backend/BackendFixture.h"

namespace Brevanto::Playfab::Testing {
namespace {

using LocalBackend::Fault;
using LocalBackend::FaultKind;

class ConfigTest : public BackendFixture {
protected:
    ConfigTest() {
        WriteAsset("Configs/TestTuning",
                   R"({"$type":"Brevanto.Playfab.Testing.TestTuning","speed":1,"name":"editor"})");
        WriteManagerConfig(R"(["Configs/TestTuning"])", 30);
    }

    void WriteManagerConfig(const std::string& configs, float frequency) {
        WriteAsset(
            "Configs/PlayfabConfigManagerConfig",
            R"({"$type":"Brevanto.Playfab.PlayfabConfigManagerConfig","enableDebugLog":true,"configsToSync":)" +
                configs + R"(,"autoSyncFrequency":)" + std::to_string(frequency) + "}");
    }

    Promises::IPromisePtr<> StartConfigs() {
        return Start({Link(NETWORK), AuthLink(), Link(CONFIGS, "Configs/PlayfabConfigManagerConfig")});
    }
    PlayfabConfigManager& Configs() {
        return *dynamic_cast<PlayfabConfigManager*>(Get<Core::ICloudConfigManager>());
    }
    std::shared_ptr<TestTuning> Tuning() {
        return Engine::Assets::Resources::Load<TestTuning>("Configs/TestTuning");
    }
    std::size_t TitleDataCalls() { return server.Requests().Calls("Client/GetTitleData").size(); }
    std::string Kept() { return Engine::Prefs::Store::Default().GetString("TestTuning"); }

    // The application goes; its assets are read from their files again next time.
    void EndRun() {
        BackendApp::Unload();
        driver.Step();
        Engine::Assets::Resources::Clear();
        server.Requests().Clear();
    }
};

TEST_F(ConfigTest, ALoadedConfigurationIsKeptAndAppliedAtTheNextStartBeforeAnyLogin) {
    WriteTitleData("TestTuning", R"({"speed": 7, "enabled": true})");
    StartBackend();
    StartConfigs();
    ASSERT_TRUE(StartedUp());
    ASSERT_TRUE(Settle([&] { return Tuning()->speed == 7; }));
    // Only the fields the entry has change.
    EXPECT_EQ(Tuning()->name, "editor");
    EXPECT_TRUE(Tuning()->enabled);
    EXPECT_EQ(Kept(), R"({"speed":7,"name":"editor","enabled":true})");
    const auto call = server.Requests().Calls("Client/GetTitleData").at(0);
    EXPECT_EQ(call.body["Keys"], nlohmann::json::array({"TestTuning"}));
    SettleFrames();
    EXPECT_TRUE(log.Has(Engine::Log::Level::Message, "Config loaded"));
    EndRun();

    ASSERT_EQ(Tuning()->speed, 1);
    TakeBackendDown();
    StartConfigs();
    // The back-end is out of reach: the kept copy is the only source of these values.
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(Tuning()->speed, 7);
    EXPECT_TRUE(Tuning()->enabled);
}

TEST_F(ConfigTest, AnEntryThatDoesNotFitLeavesTheRecordExactlyAsItWas) {
    WriteTitleData("TestTuning", R"({"name": "remote", "speed": "fast"})");
    StartBackend();
    StartConfigs();
    ASSERT_TRUE(StartedUp());
    SettleFrames();
    EXPECT_EQ(TitleDataCalls(), 1u);
    EXPECT_EQ(Tuning()->speed, 1);
    EXPECT_EQ(Tuning()->name, "editor");
    EXPECT_FALSE(Engine::Prefs::Store::Default().HasKey("TestTuning"));
    EXPECT_EQ(log.Count(Engine::Log::Level::Exception), 1);
}

TEST_F(ConfigTest, ABackEndWithoutTheKeyLeavesTheKeptCopyAlone) {
    WriteTitleData("TestTuning", R"({"speed": 4})");
    StartBackend();
    StartConfigs();
    ASSERT_TRUE(StartedUp());
    ASSERT_TRUE(Settle([&] { return Tuning()->speed == 4; }));
    EndRun();
    std::filesystem::remove(Root() / "title-data" / "TestTuning.json");
    server.Stop();
    StartBackend();

    StartConfigs();
    ASSERT_TRUE(StartedUp());
    SettleFrames();
    EXPECT_EQ(Tuning()->speed, 4);
    EXPECT_EQ(Kept(), R"({"speed":4,"name":"editor","enabled":false})");
    EXPECT_TRUE(log.Has(Engine::Log::Level::Message, "Cannot get title data with key TestTuning"));
}

TEST_F(ConfigTest, ALoadSettlesWhenItsLoginIsRefusedOrFails) {
    StartBackend();
    WriteManagerConfig("[]", 0);
    StartConfigs();
    ASSERT_TRUE(StartedUp());
    Get<Core::ICloudAuthentication>()->NotifyAboutDisconnect();
    TestTuning tuning;

    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, false, 1001, "AccountNotFound"));
    bool refused = false;
    Configs().LoadConfig(tuning)->Done([&] { refused = true; });
    ASSERT_TRUE(Settle([&] { return refused; }));

    server.Faults().Add(Fault("Client/LoginWithCustomID", FaultKind::LoginWithoutPayload));
    bool failed = false;
    Configs().LoadConfig(tuning)->Done([&] { failed = true; });
    ASSERT_TRUE(Settle([&] { return failed; }));
    EXPECT_EQ(TitleDataCalls(), 0u);
    SettleFrames();
    EXPECT_EQ(log.Lines(Engine::Log::Level::Message).size() > 0, true);
    EXPECT_TRUE(
        log.Has(Engine::Log::Level::Message, "Cannot login, using default config of type TestTuning"));
}

TEST_F(ConfigTest, AStalledTitleDataRequestEndsTheLoadInTime) {
    WriteTitleData("TestTuning", R"({"speed": 9})");
    StartBackend();
    Fault stalled("Client/GetTitleData", FaultKind::Delay, true);
    stalled.delayMs = 60000;
    server.Faults().Add(stalled);
    StartConfigs();
    ASSERT_TRUE(Settle([&] { return Get<Core::ICloudAuthentication>()->Connected().Value(); }));
    driver.Step(3);
    EXPECT_FALSE(BackendApp::Initialized());
    driver.AdvanceReal(PlayfabConfigManager::FETCH_TIME_LIMIT_SECONDS);
    driver.Step(2);
    EXPECT_TRUE(BackendApp::Initialized());
    EXPECT_EQ(Tuning()->speed, 1);
}

TEST_F(ConfigTest, ThePeriodicSyncRunsOnceAPeriodHoweverOftenThePlayerReconnects) {
    WriteTitleData("TestTuning", R"({"speed": 2})");
    StartBackend();
    // The first login fails: the module then syncs at each login.
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, false, 1123, "ServiceUnavailable"));
    StartConfigs();
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(TitleDataCalls(), 0u);

    for (int i = 0; i < 4; ++i) {
        Get<Core::ICloudAuthentication>()->NotifyAboutDisconnect();
        bool done = false;
        Get<Core::ICloudAuthentication>()->LoginWithDeviceId()->Done(
            [&](const Core::CloudActionResult&) { done = true; });
        ASSERT_TRUE(Settle([&] { return done; }));
        SettleFrames();
    }
    ASSERT_TRUE(Settle([&] { return !server.Requests().Calls("Client/GetTitleData").empty(); }));
    SettleFrames(30);
    const int syncsAfterLogins = Configs().SyncCount();
    EXPECT_LE(syncsAfterLogins, 8);

    // From here one sync per period, not one per login heard.
    for (int period = 0; period < 3; ++period) {
        const std::size_t before = TitleDataCalls();
        driver.AdvanceReal(30.0);
        SettleFrames(20);
        EXPECT_EQ(TitleDataCalls() - before, 1u) << "period " << period;
    }
}

TEST_F(ConfigTest, AFrequencyOfZeroSyncsOnceAndAnEmptyListNeverSyncs) {
    WriteTitleData("TestTuning", R"({"speed": 2})");
    StartBackend();
    WriteManagerConfig(R"(["Configs/TestTuning"])", 0);
    StartConfigs();
    ASSERT_TRUE(StartedUp());
    SettleFrames();
    EXPECT_EQ(TitleDataCalls(), 1u);
    driver.AdvanceReal(120);
    SettleFrames();
    EXPECT_EQ(TitleDataCalls(), 1u);
    EndRun();

    WriteManagerConfig("[]", 30);
    StartConfigs();
    ASSERT_TRUE(StartedUp());
    driver.AdvanceReal(120);
    SettleFrames();
    EXPECT_EQ(TitleDataCalls(), 0u);
}

TEST_F(ConfigTest, ANewRecordComesFromTheBackEndElseTheKeptCopyElseNone) {
    WriteManagerConfig("[]", 0);
    StartBackend();
    StartConfigs();
    ASSERT_TRUE(StartedUp());

    std::shared_ptr<TestRecord> none = std::make_shared<TestRecord>();
    bool answered = false;
    Configs().LoadConfig<TestRecord>()->Done([&](const std::shared_ptr<TestRecord>& r) {
        none = r;
        answered = true;
    });
    ASSERT_TRUE(Settle([&] { return answered; }));
    EXPECT_EQ(none, nullptr);

    server.Stop();
    WriteTitleData("TestRecord", R"({"label": "remote"})");
    StartBackend();
    Get<Core::ICloudAuthentication>()->NotifyAboutDisconnect();
    std::shared_ptr<TestRecord> remote;
    Configs().LoadConfig<TestRecord>()->Done([&](const std::shared_ptr<TestRecord>& r) { remote = r; });
    ASSERT_TRUE(Settle([&] { return remote != nullptr; }));
    EXPECT_EQ(remote->label, "remote");
    EXPECT_EQ(remote->level, 3);

    TakeBackendDown();
    Get<Core::ICloudAuthentication>()->NotifyAboutDisconnect();
    std::shared_ptr<TestRecord> kept;
    Configs().LoadConfig<TestRecord>()->Done([&](const std::shared_ptr<TestRecord>& r) { kept = r; });
    ASSERT_TRUE(Settle([&] { return kept != nullptr; }));
    EXPECT_EQ(kept->label, "remote");
}

}  // namespace
}  // namespace Brevanto::Playfab::Testing
