/*
 * Gives each test a whole application whose outside world is replaced: resources, data folder,
 * preferences and ads SDK. The constructor registers the types, remembers most of the global
 * settings it changes and points them at a fresh temporary folder. A test then writes a hub
 * template, calls StartWith with the module links it wants, and drives ads and frames by hand.
 * Results are read from three places: Calls() for what the submodules received, HubLines() for the
 * log, and EventLog() for what AppMetrica wrote. The destructor unloads the application before it
 * puts the global settings back.
 */
#pragma once
// The analytics hub started for real inside an application with the frame timer, from a
// template written to a temporary resources root, optionally beside the AdMob module over a
// scripted ads SDK, on the manual clock of a FrameDriver. AppMetrica's events go to an event
// log in a temporary data folder; the preferences store is in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/BehaviourModule.h"
#include "core/BehaviourModuleLink.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/IAnalyticsManager.h"
#include "integrations/ads/AdsTypes.h"
#include "integrations/ads/ScriptedAdsSdk.h"
#include "integrations/analytics/AnalyticsHub.h"
#include "integrations/analytics/AnalyticsTypes.h"
#include "platform/analytics/AppMetrica.h"
#include "platform/assets/Resources.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "platform/prefs/Store.h"
#include "services/timer/TimerTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/StubModules.h"

namespace Brevanto::AnalyticsTesting {

// A type of its own for the App template, through which the fixture and the tests create, query
// and unload their application.
class AnalyticsApp : public Core::App<AnalyticsApp> {};

// Every call a submodule receives, in order, across all recorders, as "Name:Operation(arguments)".
inline std::vector<std::string>& Calls() {
    // A static inside an inline function is one vector for the whole program. It outlives each
    // fixture, so the constructor has to clear it.
    static std::vector<std::string> calls;
    return calls;
}

// A service module that writes down every call, named after its scene object.
class RecordingAnalytics : public Core::BehaviourModule, public Core::IAnalyticsManager {
public:
    void LogEvent(const std::string& eventName, const Core::AnalyticsParameters& args = {}) override {
        // Only the number of arguments is written, so an event with one parameter reads
        // "LogEvent(level_start,1)".
        Add("LogEvent", eventName + "," + std::to_string(args.size()));
    }
    void LogPurchase(const std::string& productId, const std::string& currencyCode, double price,
                     const std::string& transactionId) override {
        // The cast cuts off the fraction, 2.99 becoming 2, which keeps the expected strings free
        // of floating-point formatting.
        Add("LogPurchase", productId + "," + currencyCode + "," + std::to_string(static_cast<int>(price)) +
                               "," + transactionId);
    }
    void LogFirstPurchase(const std::string& productId) override { Add("LogFirstPurchase", productId); }
    void LogRewardedVideoStarted(const std::string& placementId) override {
        Add("LogRewardedVideoStarted", placementId);
    }
    void LogFirstAdWatched(const std::string& placementId) override { Add("LogFirstAdWatched", placementId); }
    void LogRewardedVideoSuccess(const std::string& placementId) override {
        Add("LogRewardedVideoSuccess", placementId);
    }
    void LogRewardedVideoAttemptToShow(const std::string& placementId) override {
        Add("LogRewardedVideoAttemptToShow", placementId);
    }
    void LogInterstitialWatched() override { Add("LogInterstitialWatched", ""); }
    void LogRewardedVideoError(const std::string& placementId, const std::string& errorType,
                               const std::string& errorCode) override {
        Add("LogRewardedVideoError", placementId + "," + errorType + "," + errorCode);
    }
    void LogLevelUp(int level) override { Add("LogLevelUp", std::to_string(level)); }

private:
    void Add(const std::string& operation, const std::string& arguments) {
        // The scene object's name comes first, so two recorders of the same class can be told
        // apart: "First:LogLevelUp(7)" and "Second:LogLevelUp(7)".
        Calls().push_back(GameObject()->Name() + ":" + operation + "(" + arguments + ")");
    }
};

// A service module whose every call throws.
class ThrowingAnalytics : public RecordingAnalytics {
public:
    void LogRewardedVideoSuccess(const std::string& placementId) override {
        // Recorded before the throw, so Calls() shows that the hub did reach this submodule.
        RecordingAnalytics::LogRewardedVideoSuccess(placementId);
        throw std::runtime_error("service down");
    }
    void LogRewardedVideoError(const std::string& placementId, const std::string& errorType,
                               const std::string& errorCode) override {
        RecordingAnalytics::LogRewardedVideoError(placementId, errorType, errorCode);
        throw std::runtime_error("service down");
    }
    // Throws an int, which is no std::exception, to exercise a catch that must take any type.
    // Nothing is recorded here, so this call is absent from Calls().
    void LogLevelUp(int) override { throw 42; }
};

class AnalyticsFixture : public ::testing::Test {
public:
    AnalyticsFixture() {
        // Registration comes first because the links look their types up by name and dereference
        // the result, and the templates name components by the same strings.
        Core::RegisterCoreTypes();
        FrameTimer::RegisterTimerTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        AdsMediator::RegisterAdsTypes(registry);
        AnalyticsHub::RegisterAnalyticsTypes(registry);
        registry.Register<RecordingAnalytics>("Brevanto.Tests.RecordingAnalytics")
            .Base<Core::BehaviourModule>()
            .Implements<Core::IAnalyticsManager>();
        registry.Register<ThrowingAnalytics>("Brevanto.Tests.ThrowingAnalytics")
            .Base<Core::BehaviourModule>()
            .Implements<Core::IAnalyticsManager>();
        Calls().clear();

        // The random number in the folder name keeps test processes that run side by side apart.
        root_ = std::filesystem::temp_directory_path() /
                ("analytics-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_ / "Configs");
        std::filesystem::create_directories(root_ / "Prefabs");
        std::filesystem::create_directories(root_ / "data");
        // The old root is read before the new one is set, since the destructor needs it to restore
        // the global state.
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_);
        previousDataFolder_ = Engine::Device::AppInfo::UserDataFolder();
        Engine::Device::AppInfo::SetUserDataFolder((root_ / "data").string());
        // SetDefault hands back the store it replaces. The fixture owns it until the destructor
        // returns it.
        previousStore_ = Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::OpenInMemory());
        Engine::Analytics::AppMetrica::SetInstance(nullptr);  // the desktop one, in this data folder

        // The SDK is made current before StartWith runs, so the AdMob module creates its ads on
        // this object and tests find them in sdk->rewarded and sdk->interstitials.
        sdk = std::make_shared<AdsTesting::ScriptedAdsSdk>();
        Engine::Ads::AdsSdk::SetCurrent(sdk);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(root_ / "Configs" / "AdmobConfig.json")
            << R"({"$type":"Brevanto.AdmobAdsManager.AdmobConfig","enableDebugLog":false})";
    }
    ~AnalyticsFixture() override {
        // The application goes first: it was given plain pointers to logger_ and manifest_, which
        // are destroyed only after this body, and it still has the scripted SDK, the store and the
        // folders around it.
        AnalyticsApp::Unload();
        // One more frame lets work left over from the unload run before the globals change.
        driver.Step();
        Engine::Ads::AdsSdk::SetCurrent(nullptr);
        Engine::Analytics::AppMetrica::SetInstance(nullptr);
        Engine::Prefs::Store::SetDefault(std::move(previousStore_));
        Engine::Device::AppInfo::SetUserDataFolder(previousDataFolder_);
        Engine::Device::Application::Reset();
        Engine::Assets::Resources::UnloadUnused();
        Engine::Assets::Resources::SetRoot(previousRoot_);
        // The error_code overload is used because a throw from a destructor would end the test
        // program. A folder that can't be removed is simply left behind.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The hub's template with one child object per entry: (object name, component JSON list).
    void WriteHubTemplate(const std::vector<std::pair<std::string, nlohmann::json>>& children) {
        // The doubled braces make "components" a list holding one object, the hub component
        // itself.
        nlohmann::json prefab = {{"name", "AnalyticsHub"},
                                 {"components", {{{"$type", "Brevanto.AnalyticsHub.AnalyticsHub"}}}},
                                 {"children", nlohmann::json::array()}};
        // Children are written in the order given, which is also the order in which the hub calls
        // its submodules.
        for (const auto& [name, components] : children)
            prefab["children"].push_back({{"name", name}, {"components", components}});
        std::ofstream(root_ / "Prefabs" / "AnalyticsHub.prefab.json", std::ios::trunc) << prefab.dump(2);
        // Drops cached assets and rescans the root, so that the file just written is the one that
        // gets loaded.
        Engine::Assets::Resources::UnloadUnused();
        Engine::Assets::Resources::Refresh();
    }
    // Returns a list with one component object, the shape WriteHubTemplate expects for each child.
    static nlohmann::json Component(const std::string& type) { return {{{"$type", type}}}; }
    static nlohmann::json AppMetricaObject(const std::string& objectPath) {
        // Both components sit on one object, and the manager finds the AppMetrica component
        // through a scene path. The path has to match the names in the template, as
        // "/AnalyticsHub/AppMetrica" does for a child called "AppMetrica".
        return {{{"$type", "Engine.Analytics.AppMetrica"}, {"apiKey", ""}},
                {{"$type", "Brevanto.AppMetricaManager.AppMetricaManager"}, {"appMetrica", objectPath}}};
    }

    static Core::ModuleLink HubLink() {
        auto& registry = Engine::Reflect::Registry::Global();
        // Ties the implementation to the interface it serves and to the template it is built from.
        // The AdMob link below passes a configuration asset instead of a template.
        return Core::ModuleLink::Create(*registry.Find("Brevanto.AnalyticsHub.AnalyticsHub"),
                                        *registry.Find<Core::IAnalyticsManager>(),
                                        Core::BehaviourModuleLink("Prefabs/AnalyticsHub"));
    }
    static Core::ModuleLink AdmobLink() {
        auto& registry = Engine::Reflect::Registry::Global();
        return Core::ModuleLink::Create(*registry.Find("Brevanto.AdmobAdsManager.AdmobAdsManager"),
                                        *registry.Find<Core::IAdsManager>(), {},
                                        Core::ModuleConfigLink("Configs/AdmobConfig"));
    }
    static Core::ModuleLink TimerLink() {
        auto& registry = Engine::Reflect::Registry::Global();
        return Core::ModuleLink::Create(*registry.Find("Brevanto.FrameTimer.FrameTimer"),
                                        *registry.Find("Brevanto.Core.ITimer"));
    }

    // Starts the application with the timer and these links; answers the hub (null on failure).
    AnalyticsHub::AnalyticsHub* StartWith(std::vector<Core::ModuleLink> links) {
        // The timer always goes to the front, so a test's own list fixes only the order of the
        // modules after it.
        links.insert(links.begin(), TimerLink());
        // The manifest is kept in a member because the application receives only a plain pointer
        // to it.
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::move(links));
        auto ready = AnalyticsApp::Create(nullptr, &logger_, manifest_.get(), false);
        // Frames advance only through the driver, so startup has to be stepped. The wait ends as
        // soon as the promise leaves Pending, whichever way it settles, and gives up after 100
        // steps.
        if (!driver.StepUntil([&] { return ready->CurrentState() != Promises::PromiseState::Pending; }, 100))
            return nullptr;
        return AnalyticsApp::Main().GetModule<AnalyticsHub::AnalyticsHub>();
    }

    // The AppMetrica event log, one parsed line each.
    std::vector<nlohmann::json> EventLog() const {
        std::vector<nlohmann::json> lines;
        // When no event was ever written the file can't be opened, the loop does not run, and the
        // result is empty. A line that is not valid JSON throws and so fails the test.
        std::ifstream in(root_ / "data" / Engine::Analytics::DesktopAppMetrica::FILE_NAME);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& line : EventLog()) names.push_back(line.at("event").get<std::string>());
        return names;
    }
    // The hub's log lines, in order.
    std::vector<std::string> HubLines() const {
        // Picks entries by the prefix "ANALYTICS" at position 0, whatever their level, so the
        // hub's error lines about a failing submodule are included too.
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            if (entry.text.rfind("ANALYTICS", 0) == 0) lines.push_back(entry.text);
        return lines;
    }
    std::filesystem::path Root() const { return root_; }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    // Shared with the global AdsSdk, so tests can script the very ads that the module holds.
    std::shared_ptr<AdsTesting::ScriptedAdsSdk> sdk;

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    std::string previousDataFolder_;
    std::unique_ptr<Engine::Prefs::Store> previousStore_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

}  // namespace Brevanto::AnalyticsTesting
