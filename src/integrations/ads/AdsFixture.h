/*
 * Runs the ad modules in a real application for the tests and records what they raise. The fixture
 * registers the types, points the resources root at a temporary directory, installs the scripted
 * SDK and writes a default configuration. A test may then rewrite that configuration, but must do
 * so before StartAdmob, which builds the application through StartWith and connects the journal.
 * Tests drive time and frames through the driver and read promises with Value and Outcome. The
 * resources root, the current SDK and the device state are global to the process, so the
 * destructor puts them back after unloading.
 */
#pragma once
// The ad modules started for real inside an application with the frame timer, over a temporary
// resources root holding their configuration assets, on the manual clock of a FrameDriver. The
// ads SDK is the scripted one unless a test sets another.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "core/interfaces/IAdsManager.h"
#include "integrations/ads/AdmobAdsManager.h"
#include "integrations/ads/AdsMediator.h"
#include "integrations/ads/AdsTypes.h"
#include "integrations/ads/ScriptedAdsSdk.h"
#include "platform/assets/Resources.h"
#include "platform/device/Application.h"
#include "promise/ExceptionMessage.h"
#include "services/timer/TimerTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/stubs/StubModules.h"

namespace Brevanto::AdsTesting {

class AdsApp : public Core::App<AdsApp> {};

// Every event of an ad provider, in order, as "Event(argument)".
class EventJournal {
public:
    // The handlers capture this, so the journal must stay where it is while they are connected.
    // Connections are added and not replaced: a second start in one test follows the new module as
    // well.
    void Follow(Core::IAdsManager& ads) {
        connections_.push_back(
            ads.OnRewardedAttemptToShow().Subscribe([this](std::string p) { Add("AttemptToShow", p); }));
        connections_.push_back(
            ads.OnRewardedShowStarted().Subscribe([this](std::string p) { Add("ShowStarted", p); }));
        connections_.push_back(ads.OnRewardedAdRequested().Subscribe([this] { Add("Requested"); }));
        connections_.push_back(ads.OnRewardedAdLoaded().Subscribe([this] { Add("Loaded"); }));
        connections_.push_back(ads.OnRewardedAdLoadingFailed().Subscribe([this] { Add("LoadingFailed"); }));
        connections_.push_back(ads.OnRewardedClosed().Subscribe([this](std::string p) { Add("Closed", p); }));
        connections_.push_back(
            ads.OnRewardedSuccessfully().Subscribe([this](std::string p) { Add("Successfully", p); }));
        // The three parts are joined with commas, and an empty placement leaves its place blank,
        // as in "Error(,failed_to_load,No fill.)".
        connections_.push_back(ads.OnRewardedError().Subscribe([this](Core::RewardedAdErrorArgs e) {
            Add("Error", e.placementId + "," + e.errorType + "," + e.errorMessage);
        }));
        connections_.push_back(ads.OnInterstitialWatched().Subscribe([this] { Add("InterstitialWatched"); }));
    }
    // An empty argument writes the bare event name: Closed with "home" becomes "Closed(home)",
    // while Closed with an empty placement becomes "Closed".
    void Add(const std::string& event, const std::string& argument = "") {
        lines.push_back(argument.empty() ? event : event + "(" + argument + ")");
    }
    std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(lines);
        // A moved-from vector is valid but its content is unspecified, so it is cleared to make
        // the next Take start from nothing.
        lines.clear();
        return taken;
    }
    std::vector<std::string> lines;

private:
    // Declared after lines, so it is destroyed first.
    std::vector<Engine::Connection> connections_;
};

class AdsFixture : public ::testing::Test {
public:
    AdsFixture() {
        // Registration comes before any start, because Link and TimerLink look the types up by
        // name and dereference the result.
        Core::RegisterCoreTypes();
        FrameTimer::RegisterTimerTypes();
        AdsMediator::RegisterAdsTypes(Engine::Reflect::Registry::Global());
        std::filesystem::create_directories(root_ / "Configs");
        // Must be read before SetRoot replaces it, or the destructor would have nothing to
        // restore.
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_);
        sdk = std::make_shared<ScriptedAdsSdk>();
        Engine::Ads::AdsSdk::SetCurrent(sdk);
        WriteAdmobConfig("");
    }
    ~AdsFixture() override {
        // The application is unloaded while the SDK, the resources root, the logger and the
        // manifest still exist. It was given raw pointers to the last two, which are destroyed
        // only after this body ends.
        AdsApp::Unload();
        driver.Step();
        Engine::Ads::AdsSdk::SetCurrent(nullptr);
        Engine::Device::Application::Reset();
        Engine::Assets::Resources::SetRoot(previousRoot_);
    }

    // The AdMob configuration with these extra members (a JSON fragment like `"showBanner":true`).
    void WriteAdmobConfig(const std::string& members) {
        // The file is replaced as a whole, so members from an earlier call are gone. The temporary
        // stream closes at the end of the statement, which puts the text on disk before the
        // refresh. A comma is added only when there are members, so an empty string still gives
        // valid JSON.
        std::ofstream(root_ / "Configs" / "AdmobConfig.json", std::ios::trunc)
            << R"({"$type":"Brevanto.AdmobAdsManager.AdmobConfig","enableDebugLog":true)"
            << (members.empty() ? "" : "," + members) << "}";
        Engine::Assets::Resources::UnloadUnused();
        Engine::Assets::Resources::Refresh();
    }
    void WriteFile(const std::string& name, const std::string& json) {
        std::ofstream(root_ / "Configs" / (name + ".json"), std::ios::trunc) << json;
        Engine::Assets::Resources::UnloadUnused();
        Engine::Assets::Resources::Refresh();
    }

    // The implementation must already be registered under this name. Without a configuration path
    // the module gets an empty configuration link.
    static Core::ModuleLink Link(const char* implementation, const char* configPath = nullptr) {
        auto& registry = Engine::Reflect::Registry::Global();
        return Core::ModuleLink::Create(
            *registry.Find(implementation), *registry.Find<Core::IAdsManager>(), {},
            configPath != nullptr ? Core::ModuleConfigLink(configPath) : Core::ModuleConfigLink());
    }
    static Core::ModuleLink TimerLink() {
        auto& registry = Engine::Reflect::Registry::Global();
        return Core::ModuleLink::Create(*registry.Find("Brevanto.FrameTimer.FrameTimer"),
                                        *registry.Find("Brevanto.Core.ITimer"));
    }

    // Starts the application with the timer and these links; answers whether it started.
    bool StartWith(std::vector<Core::ModuleLink> links) {
        // The timer goes in front of the caller's links, so tests list only the modules they are
        // about.
        links.insert(links.begin(), TimerLink());
        // Kept in a member because Create receives only a raw pointer. A second start replaces it,
        // so the earlier application must be unloaded first.
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::move(links));
        auto ready = AdsApp::Create(nullptr, &logger_, manifest_.get(), false);
        // False covers both a start still pending when the step limit is reached and one that was
        // rejected.
        return driver.StepUntil([&] { return ready->CurrentState() != Promises::PromiseState::Pending; },
                                100) &&
               ready->CurrentState() == Promises::PromiseState::Resolved;
    }
    // The AdMob module alone behind IAdsManager.
    AdmobAdsManager::AdmobAdsManager& StartAdmob() {
        // Throws because googletest's ASSERT macros work only in functions returning void, and
        // this one has to return a reference.
        if (!StartWith({Link("Brevanto.AdmobAdsManager.AdmobAdsManager", "Configs/AdmobConfig")}))
            throw std::runtime_error("the application did not start");
        auto* module = AdsApp::Main().GetModule<AdmobAdsManager::AdmobAdsManager>();
        // Following begins once the start has resolved, so events raised during it, such as the
        // first load's request, are not recorded.
        journal.Follow(*module);
        return *module;
    }

    // Settled values only: a callback on a pending promise would outlive these locals.
    template <class T>
    static std::optional<T> Value(const Promises::IPromisePtr<T>& promise) {
        // Relies on Done calling back at once for a promise that is already resolved, since the
        // value is returned right after.
        std::optional<T> value;
        if (promise->CurrentState() == Promises::PromiseState::Pending) return value;
        promise->Done([&](const T& v) { value = v; });
        return value;
    }
    // Turns a promise into text that a test can compare: a rejection with the message "No window"
    // reads "rejected: No window".
    static std::string Outcome(const Promises::IPromisePtr<>& promise) {
        std::string outcome = "pending";
        if (promise->CurrentState() == Promises::PromiseState::Pending) return outcome;
        promise->Done([&] { outcome = "resolved"; });
        promise->Catch(
            [&](const std::exception_ptr& e) { outcome = "rejected: " + Promises::ExceptionMessage(e); });
        return outcome;
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    std::shared_ptr<ScriptedAdsSdk> sdk;
    EventJournal journal;

private:
    ::Test::TempDir dir_{"ads-test"};
    // Initialized from dir_, which therefore has to be declared before it.
    std::filesystem::path root_ = dir_.Path();
    std::filesystem::path previousRoot_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

}  // namespace Brevanto::AdsTesting
