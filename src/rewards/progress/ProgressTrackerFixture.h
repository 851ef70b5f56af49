#pragma once
// Test fixture: the progress tracker started through the application's real start-up with the
// back-end modules, against the local back-end over loopback, on the manual frame clock.

#include <string>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/INotificationsManager.h"
#include "platform/device/AppInfo.h"
#include "rewards/progress/ProgressTracker.h"
#include "rewards/progress/ProgressTypes.h"
#include "services/backend/BackendFixture.h"
#include "services/backend/PlayfabCloudScriptManager.h"

namespace Brevanto::ProgressTracker::Testing {

// Records the reminders it is asked to schedule.
class TestNotifications : public Core::Module, public Core::INotificationsManager {
public:
    struct Reminder {
        std::string titleKey, messageKey;
        std::int64_t delay;
    };
    static inline std::vector<Reminder> scheduled;

    void Schedule(const Core::ILink&, std::int64_t, const std::optional<std::string>&) override {}
    void ScheduleDefault(const std::string& titleKey, const std::string& messageKey, std::int64_t delay,
                         const std::optional<std::string>&) override {
        scheduled.push_back({titleKey, messageKey, delay});
    }
    void Cancel(const Core::ILink&, const std::optional<std::string>&) override {}
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
};

class ProgressTrackerFixture : public Playfab::Testing::BackendFixture {
protected:
    // q1: plain quest; daily: repeatable with a cooldown; levels and flat: two steps, with and
    // without overshoot.
    static constexpr const char* QUESTS =
        R"([{"id":"q1","targetAmount":10,"autoStart":true,"reward":20},)"
        R"({"id":"daily","targetAmount":2,"autoStart":true,"repeatable":true,"cooldownHours":1,"reward":5}])";
    static constexpr const char* ACHIEVEMENTS =
        R"([{"id":"levels","allowOvershoot":true,"steps":[{"reward":10,"startAmount":0,"targetAmount":10},)"
        R"({"reward":30,"startAmount":0,"targetAmount":20}]},)"
        R"({"id":"flat","allowOvershoot":false,"steps":[{"reward":1,"startAmount":0,"targetAmount":10},)"
        R"({"reward":2,"startAmount":0,"targetAmount":20}]}])";

    ProgressTrackerFixture() {
        RegisterProgressTypes();
        Engine::Reflect::Registry::Global()
            .Register<TestNotifications>("Brevanto.ProgressTracker.Testing.TestNotifications")
            .Base<Core::Module>()
            .Implements<Core::INotificationsManager>();
        TestNotifications::scheduled.clear();
        Engine::Device::AppInfo::SetPackageId("com.brevanto.paintball");
        Engine::Device::AppInfo::SetVersion("1.3");
        WriteAsset(
            "Configs/BootConfig",
            R"({"$type":"Brevanto.Core.BootConfig","buildNumber":42,"modulesManifest":{"Path":"null"}})");
        WriteAsset(
            "Configs/PlayfabConfigManagerConfig",
            R"({"$type":"Brevanto.Playfab.PlayfabConfigManagerConfig","configsToSync":[],"autoSyncFrequency":0})");
        WriteTrackerAsset(R"("checkLiveVersion":true,"configSyncFrequencySeconds":300)");
        // No pace bound: these tests make progress and claim it at once.
        WriteTitleData("ProgressTrackerConfig", std::string(R"({"quests":)") + QUESTS +
                                                    R"(,"achievements":)" + ACHIEVEMENTS +
                                                    R"(,"maxProgressPerHour":0})");
        WriteTitleData("LiveVersions", R"({"com.brevanto.paintball":"1.3"})");
        // Sync passes do not run in the first seconds of the process.
        driver.AdvanceReal(ProgressTracker::SYNC_THROTTLE_SECONDS + 0.5);
        StartBackend();
    }

    // The back-end reads its title data when it starts.
    void RestartBackend() {
        server.Stop();
        StartBackend();
    }
    ~ProgressTrackerFixture() override { Engine::Device::AppInfo::Reset(); }

    // The packaged asset: no quests of its own, so everything the tests see came from title data.
    void WriteTrackerAsset(const std::string& fields) {
        WriteAsset("Configs/ProgressTrackerConfig",
                   R"({"$type":"Brevanto.ProgressTracker.ProgressTrackerConfig","enableDebugLog":true,)" +
                       fields + "}");
    }

    Promises::IPromisePtr<> StartTracker(bool notifications = false) {
        std::vector<Core::ModuleLink> links = {Link(NETWORK), AuthLink(), Link(SCRIPT),
                                               Link(CONFIGS, "Configs/PlayfabConfigManagerConfig"),
                                               Link(WALLET)};
        auto& registry = Engine::Reflect::Registry::Global();
        if (notifications) {
            links.push_back(
                Core::ModuleLink::Create(*registry.Find("Brevanto.ProgressTracker.Testing.TestNotifications"),
                                         *registry.Find("Brevanto.Core.INotificationsManager"), {}, {}));
        }
        links.push_back(Core::ModuleLink::Create(*registry.Find("Brevanto.ProgressTracker.ProgressTracker"),
                                                 *registry.Find("Brevanto.Core.IProgressTracker"), {},
                                                 Core::ModuleConfigLink("Configs/ProgressTrackerConfig")));
        return Start(links, &boot);
    }
    ProgressTracker& Tracker() { return *dynamic_cast<ProgressTracker*>(Get<Core::IProgressTracker>()); }
    std::size_t Calls(const char* function) { return server.Requests().FunctionCalls(function).size(); }
    std::string Player() { return Get<Core::ICloudAuthentication>()->Profile()->Id().value(); }

    // A first run that creates the player; afterwards the back-end holds no progress for them,
    // the device none, and the request log is empty.
    void EarlierRun() {
        StartTracker();
        ASSERT_TRUE(StartedUp());
        // Lets the fresh record's restoration pass finish before the run ends.
        ASSERT_TRUE(Settle([&] { return Calls("GetProgressSummary") >= 2; }));
        SettleFrames();
        player = Player();
        Playfab::Testing::BackendApp::Unload();
        driver.Step();
        server.Data().SetFunctionData(player, "progress", "{}");
        server.Requests().Clear();
    }

    // A record with q1 at the given progress, everything else fresh (score 22 + progress).
    static std::string Record(int q1Progress) {
        SharedData::AchievementData levels, flat;
        levels.id = "levels";
        flat.id = "flat";
        SharedData::QuestData q1, daily;
        q1.id = "q1";
        q1.progress = q1Progress;
        daily.id = "daily";
        return ProgressData({levels, flat}, {q1, daily}).ToJson();
    }
    void StoreOnDevice(const std::string& text) {
        Engine::Prefs::Store::Default().SetString("ProgressData", text);
    }
    void StoreInCloud(const std::string& text) { server.Data().SetFunctionData(player, "progress", text); }
    nlohmann::json Cloud() {
        return nlohmann::json::parse(server.Data().GetFunctionData(player, "progress").value_or("{}"));
    }

    // Runs the frames a call needs, then a few more for the callbacks behind it.
    void Await(const std::function<bool()>& done) {
        ASSERT_TRUE(Settle(done));
        SettleFrames(5);
    }

    Playfab::Testing::TestBoot boot;
    std::string player;
};

}  // namespace Brevanto::ProgressTracker::Testing
