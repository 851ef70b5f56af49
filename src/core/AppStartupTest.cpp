// One table of start-up cases over stub modules: the order in which modules are created,
// registered and started, the three states, progress, failures, missing links and cycles.

#include <gtest/gtest.h>

// The cases are written with designated initializers; members left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/EngineLogger.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/StubModules.h"

namespace {

using Brevanto::Core::App;
using Brevanto::Core::AppState;
using Brevanto::Core::EngineLogger;
using Brevanto::Core::IModule;
using Brevanto::Core::ModuleLink;
using Brevanto::Promises::PromiseState;
using Engine::Log::Level;
using ::Test::Stubs::CORE_LOCALIZATION;
using ::Test::Stubs::CORE_SERIALIZATOR;
using ::Test::Stubs::CORE_SERVER_TIME;
using ::Test::Stubs::CORE_TIMER;
using ::Test::Stubs::StartMode;
using ::Test::Stubs::StubSettings;

// The application class under test: its OnInit is noted in the events.
class StartupApp : public App<StartupApp> {
public:
    static inline std::vector<std::string>* events = nullptr;
    void OnInit() override {
        if (events != nullptr) events->push_back("OnInit");
    }
};

struct LinkSpec {
    int index;
    bool interfaceOnly = false;
};

// After Create: settle a Later stub (resolve, or reject with a message).
struct Settle {
    int index;
    bool reject = false;
};

struct StartupCase {
    std::string name;
    std::map<int, StubSettings> stubs;
    std::vector<LinkSpec> links;
    std::vector<Settle> settle;
    // Construction order (the same as registration order).
    std::vector<std::string> created;
    // Order in which start-ups began ("init X" lines).
    std::vector<std::string> started;
    std::vector<float> progress;
    std::vector<std::string> errors;
    // Lines that must appear among the messages and warnings.
    std::vector<std::string> notes;
    int exceptions = 0;
    // A CoreModulesInitialized wait ran before this stub was constructed (empty: not checked).
    std::string firstAfterCorePhase;
};

void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Name(int index) {
    return "StubModule" + std::to_string(index);
}
std::string LinkText(int index) {
    return "Interface: IStub" + std::to_string(index) + ", Implementation: " + Name(index);
}

const std::vector<std::string> kCoreLinkWarnings = {
    "Core Link of type ITimer not found", "Core Link of type ISerializator not found",
    "Core Link of type IServerTime not found", "Core Link of type ILocalizationManager not found"};

// The system's manifest, as stubs: each row's dependencies as in the real modules.
StartupCase SystemManifestCase() {
    enum Row {
        Progress = 1,
        Auth,
        Wallet,
        Script,
        CloudConfig,
        Privacy,
        Ads,
        Analytics,
        Notifications,
        InstallReferrer,
        RateUs,
        OfferWall,
        OfferWallReceiver,
        AdsLogger,
        CustomOfferWall,
        ResourcesManager,
        Net,
        Routines,
        WindowsManager,
        Admob
    };
    StartupCase c;
    c.name = "SystemManifestOrder";
    c.stubs = {
        {CORE_TIMER, {.name = "FrameTimer"}},
        {CORE_SERIALIZATOR, {.name = "JsonSerializator"}},
        {CORE_SERVER_TIME, {.name = "ServerTimeManager"}},
        {CORE_LOCALIZATION, {.name = "LocalizationManager", .dependsOn = {Net, CORE_SERIALIZATOR}}},
        {Progress, {.name = "ProgressTracker", .dependsOn = {Script, CloudConfig, Wallet}}},
        {Auth, {.name = "PlayfabAuthManager", .dependsOn = {Net, Privacy}, .mode = StartMode::Later}},
        {Wallet, {.name = "WalletManager", .dependsOn = {Script}}},
        {Script, {.name = "PlayfabCloudScriptManager", .dependsOn = {Auth}}},
        {CloudConfig, {.name = "PlayfabConfigManager", .dependsOn = {Auth, CORE_SERIALIZATOR}}},
        {Privacy, {.name = "PrivacyPolicyProvider", .dependsOn = {WindowsManager, CORE_LOCALIZATION}}},
        {Ads, {.name = "AdsMediator", .creates = {Admob}}},
        {Admob, {.name = "AdmobAdsManager", .dependsOn = {CORE_TIMER}}},
        {Analytics, {.name = "AnalyticsHub"}},
        {InstallReferrer, {.name = "AndroidReferrerProvider"}},
        {RateUs, {.name = "RateUsManager"}},
        {OfferWallReceiver, {.name = "OfferWallReceiver", .dependsOn = {CloudConfig, Script}}},
        {AdsLogger, {.name = "AdsLogger"}},
        {CustomOfferWall, {.name = "QuarvexOfferWall", .dependsOn = {Script, CloudConfig}}},
        {ResourcesManager, {.name = "ResourcesManager"}},
        {Net, {.name = "NetworkManager"}},
        {Routines, {.name = "RoutineManager"}},
        {WindowsManager, {.name = "WindowsManager", .dependsOn = {ResourcesManager}}},
    };
    c.links = {{Progress},
               {Auth},
               {Wallet},
               {Script},
               {CloudConfig},
               {Privacy},
               {Ads},
               {Analytics},
               {Notifications, true},
               {InstallReferrer},
               {RateUs},
               {OfferWall, true},
               {OfferWallReceiver},
               {AdsLogger},
               {CustomOfferWall},
               {CORE_SERIALIZATOR},
               {ResourcesManager},
               {CORE_LOCALIZATION},
               {CORE_SERVER_TIME},
               {Net},
               {Routines},
               {WindowsManager},
               {CORE_TIMER}};
    // The login holds start-up open until it has made its first attempt.
    c.settle = {{Auth}};
    c.created = {"FrameTimer",
                 "JsonSerializator",
                 "ServerTimeManager",
                 "LocalizationManager",
                 "NetworkManager",
                 "ProgressTracker",
                 "PlayfabCloudScriptManager",
                 "PlayfabAuthManager",
                 "PrivacyPolicyProvider",
                 "WindowsManager",
                 "ResourcesManager",
                 "PlayfabConfigManager",
                 "WalletManager",
                 "AdsMediator",
                 "AdmobAdsManager",
                 "AnalyticsHub",
                 "AndroidReferrerProvider",
                 "RateUsManager",
                 "OfferWallReceiver",
                 "AdsLogger",
                 "QuarvexOfferWall",
                 "RoutineManager"};
    for (int i = 1; i <= 21; ++i) c.progress.push_back(static_cast<float>(i) / 21.0f);
    c.firstAfterCorePhase = "ProgressTracker";
    return c;
}

std::vector<StartupCase> Cases() {
    std::vector<StartupCase> cases;
    cases.push_back({.name = "EmptyManifest", .notes = kCoreLinkWarnings});
    cases.push_back({.name = "OneModule",
                     .links = {{0}},
                     .created = {Name(0)},
                     .started = {Name(0)},
                     .progress = {1.0f}});
    cases.push_back({.name = "DependenciesFirstCreatedAfter",
                     .stubs = {{0, {.dependsOn = {1, 2}}}, {1, {.dependsOn = {2}}}},
                     .links = {{0}, {1}, {2}, {3}},
                     .created = {Name(0), Name(1), Name(2), Name(3)},
                     .started = {Name(2), Name(1), Name(0), Name(3)},
                     .progress = {0.25f, 0.5f, 0.75f, 1.0f}});
    cases.push_back({.name = "LaterModuleHoldsStartUp",
                     .stubs = {{0, {.mode = StartMode::Later}}, {1, {.dependsOn = {0}}}},
                     .links = {{0}, {1}},
                     .settle = {{0}},
                     .created = {Name(0), Name(1)},
                     .started = {Name(0), Name(1)},
                     .progress = {0.5f, 1.0f}});
    cases.push_back(
        {.name = "FailedModuleIsCountedAndSkipped",
         .stubs = {{0, {.mode = StartMode::Fail}}},
         .links = {{0}, {1}},
         .created = {Name(0), Name(1)},
         .started = {Name(0), Name(1)},
         .progress = {0.5f, 1.0f},
         .errors = {"Cannot initialize module " + LinkText(0) + ". Exception was thrown. Skipping..."},
         .exceptions = 2});
    cases.push_back(
        {.name = "LaterFailure",
         .stubs = {{0, {.mode = StartMode::Later}}},
         .links = {{0}, {1}},
         .settle = {{0, true}},
         .created = {Name(0), Name(1)},
         .started = {Name(0), Name(1)},
         .progress = {0.5f, 1.0f},
         .errors = {"Cannot initialize module " + LinkText(0) + ". Exception was thrown. Skipping..."},
         .exceptions = 2});
    cases.push_back(
        {.name = "RegisteredDependencyFailed",
         .stubs = {{0, {.mode = StartMode::Fail}}, {1, {.dependsOn = {0}}}},
         .links = {{0}, {1}},
         .created = {Name(0), Name(1)},
         .started = {Name(0), Name(1)},
         .progress = {0.5f, 1.0f},
         .errors = {"Cannot resolve dependencies for module " + LinkText(1),
                    "Cannot initialize module " + LinkText(0) + ". Exception was thrown. Skipping..."},
         .exceptions = 3});
    cases.push_back(
        {.name = "CreatedDependencyFailed",
         .stubs = {{0, {.mode = StartMode::Fail}}, {1, {.dependsOn = {0}}}},
         .links = {{1}, {0}},
         .created = {Name(1), Name(0)},
         .started = {Name(0), Name(1)},
         .progress = {0.5f, 1.0f},
         .errors = {"Cannot resolve dependency " + LinkText(0) + " for module " + LinkText(1),
                    "Cannot initialize module " + LinkText(0) + ". Exception was thrown. Skipping..."},
         .exceptions = 3});
    cases.push_back(
        {.name = "ModuleThatCannotBeBuilt",
         .stubs = {{0, {.cannotCreate = true}}},
         .links = {{0}, {1}},
         .created = {Name(1)},
         .started = {Name(1)},
         .progress = {0.5f, 1.0f},
         .errors = {"Cannot find any implementation of type <b>" + LinkText(0) + "</b>!",
                    "Cannot initialize module " + LinkText(0) + ". Exception was thrown. Skipping..."},
         .notes = {"Cannot create module of type < b >StubModule0</ b > that implements < b >IStub0</ b >."},
         .exceptions = 3});
    cases.push_back(
        {.name = "DependencyWithoutLink",
         .stubs = {{0, {.dependsOn = {5}}}},
         .links = {{0}},
         .created = {Name(0)},
         .started = {Name(0)},
         .progress = {1.0f},
         .notes = {"Core Link of type IStub5 not found",
                   "Cannot resolve dependency for module: " + LinkText(0) + ". Cannot find dependency!"}});
    cases.push_back({.name = "LinkWithoutImplementationIsNotOffered",
                     .links = {{0}, {3, true}, {1}},
                     .created = {Name(0), Name(1)},
                     .started = {Name(0), Name(1)},
                     .progress = {0.5f, 1.0f}});
    cases.push_back(
        {.name = "CycleOfTwo",
         .stubs = {{0, {.dependsOn = {1}}}, {1, {.dependsOn = {0}}}},
         .links = {{0}, {1}},
         .created = {Name(0), Name(1)},
         .started = {Name(1), Name(0)},
         .progress = {0.5f, 1.0f},
         .errors = {"Circular dependency detected: StubModule0 and StubModule1 depend on each other"}});
    cases.push_back(
        {.name = "CycleOfThree",
         .stubs = {{0, {.dependsOn = {1}}}, {1, {.dependsOn = {2}}}, {2, {.dependsOn = {0}}}},
         .links = {{0}, {1}, {2}},
         .created = {Name(0), Name(1), Name(2)},
         .started = {Name(2), Name(1), Name(0)},
         .progress = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f},
         .errors = {
             "Circular dependency detected: StubModule0, StubModule1 and StubModule2 depend on each other"}});
    cases.push_back(
        {.name = "CycleThroughLaterModule",
         .stubs = {{0, {.dependsOn = {1}, .mode = StartMode::Later}},
                   {1, {.dependsOn = {2}}},
                   {2, {.dependsOn = {0}}}},
         .links = {{0}, {1}, {2}},
         .settle = {{0}},
         .created = {Name(0), Name(1), Name(2)},
         .started = {Name(2), Name(1), Name(0)},
         .progress = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f},
         .errors = {
             "Circular dependency detected: StubModule0, StubModule1 and StubModule2 depend on each other"}});
    cases.push_back(
        {.name = "DependsOnItself",
         .stubs = {{0, {.dependsOn = {0}}}},
         .links = {{0}},
         .created = {Name(0)},
         .started = {Name(0)},
         .progress = {1.0f},
         .errors = {"Circular dependency detected: StubModule0 and StubModule0 depend on each other"}});
    cases.push_back(
        {.name = "StartUpThatThrowsCountsAsFailure",
         .stubs = {{0, {.mode = StartMode::ThrowOnInit}}},
         .links = {{0}, {1}},
         .created = {Name(0), Name(1)},
         .started = {Name(0), Name(1)},
         .progress = {0.5f, 1.0f},
         .errors = {"Cannot initialize module " + LinkText(0) + ". Exception was thrown. Skipping..."},
         .exceptions = 2});
    cases.push_back(
        {.name = "CorePhaseComesFirst",
         .stubs = {{CORE_TIMER, {.name = "Timer"}},
                   {CORE_SERIALIZATOR, {.name = "Serializator"}},
                   {CORE_SERVER_TIME, {.name = "ServerTime"}},
                   {CORE_LOCALIZATION, {.name = "Localization", .dependsOn = {CORE_SERIALIZATOR}}}},
         .links = {{0}, {CORE_LOCALIZATION}, {CORE_TIMER}, {CORE_SERVER_TIME}, {CORE_SERIALIZATOR}},
         .created = {"Timer", "Serializator", "ServerTime", "Localization", Name(0)},
         .started = {"Timer", "Serializator", "ServerTime", "Localization", Name(0)},
         .progress = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f},
         .firstAfterCorePhase = Name(0)});
    cases.push_back(
        {.name = "LaterCoreModuleHoldsCorePhase",
         .stubs = {{CORE_TIMER, {.name = "Timer", .mode = StartMode::Later}},
                   {CORE_SERIALIZATOR, {.name = "Serializator"}},
                   {CORE_SERVER_TIME, {.name = "ServerTime"}},
                   {CORE_LOCALIZATION, {.name = "Localization"}}},
         .links = {{1}, {CORE_TIMER}, {CORE_SERIALIZATOR}, {CORE_SERVER_TIME}, {CORE_LOCALIZATION}},
         .settle = {{CORE_TIMER}},
         .created = {"Timer", "Serializator", "ServerTime", "Localization", Name(1)},
         .started = {"Timer", "Serializator", "ServerTime", "Localization", Name(1)},
         .progress = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f},
         .firstAfterCorePhase = Name(1)});
    cases.push_back(
        {.name = "MissingCoreLinkEndsCorePhase",
         .stubs = {{CORE_TIMER, {.name = "Timer", .mode = StartMode::Later}}},
         .links = {{CORE_TIMER}, {1}},
         .settle = {{CORE_TIMER}},
         .created = {"Timer", Name(1)},
         .started = {"Timer", Name(1)},
         .progress = {0.5f, 1.0f},
         .notes = {"Core Link of type ISerializator not found", "Core Link of type IServerTime not found",
                   "Core Link of type ILocalizationManager not found"},
         .firstAfterCorePhase = Name(1)});
    cases.push_back(SystemManifestCase());
    return cases;
}

class StartupTable : public ::testing::TestWithParam<StartupCase> {
protected:
    void SetUp() override { ::Test::Stubs::RegisterStubTypes(); }
    void TearDown() override {
        StartupApp::Unload();
        StartupApp::events = nullptr;
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::Stubs::StubWorld world;
    EngineLogger logger;
};

TEST_P(StartupTable, RunsAsExpected) {
    const StartupCase& c = GetParam();
    for (const auto& [index, settings] : c.stubs) world.Define(index, settings);
    std::vector<ModuleLink> links;
    for (const LinkSpec& link : c.links) {
        links.push_back(link.interfaceOnly ? ::Test::Stubs::StubInterfaceLink(link.index)
                                           : ::Test::Stubs::StubLink(link.index));
    }
    ::Test::Stubs::StubManifest manifest(std::move(links));

    // Queued waits outlive a failed case: they hold the case's record weakly.
    struct Record {
        std::vector<std::string> events;
        std::vector<std::string> createdBeforeCoreState;
        std::vector<float> progress;
    };
    auto record = std::make_shared<Record>();
    std::weak_ptr<Record> weak = record;
    auto note = [weak](const char* state) {
        return [weak, state] {
            if (auto r = weak.lock()) r->events.push_back(state);
        };
    };
    App<>::WaitForState(AppState::Loading, note("Loading"));
    App<>::WaitForState(AppState::CoreModulesInitialized, [weak, this] {
        if (auto r = weak.lock()) {
            r->events.push_back("CoreModulesInitialized");
            r->createdBeforeCoreState = world.Created();
        }
    });
    App<>::WaitForState(AppState::ModulesInitialized, note("ModulesInitialized"));
    App<>::InitPromise()->Progress([weak](float p) {
        if (auto r = weak.lock()) r->progress.push_back(p);
    });
    StartupApp::events = &record->events;
    std::vector<std::string>& events = record->events;
    std::vector<std::string>& createdBeforeCoreState = record->createdBeforeCoreState;
    std::vector<float>& progress = record->progress;

    auto ready = StartupApp::Create(nullptr, &logger, &manifest, false);
    for (const Settle& settle : c.settle) {
        EXPECT_EQ(ready->CurrentState(), PromiseState::Pending)
            << "start-up ended before " << world.Name(settle.index);
        EXPECT_FALSE(App<>::Initialized());
        EXPECT_TRUE(world.Pending(settle.index)) << world.Name(settle.index);
        if (!world.Pending(settle.index)) continue;
        if (settle.reject) {
            world.Reject(settle.index, world.Name(settle.index) + " gave up");
        } else {
            world.Resolve(settle.index);
        }
    }

    // Start-up always ends, with the three states entered once each, in order, and OnInit last.
    EXPECT_EQ(ready->CurrentState(), PromiseState::Resolved);
    EXPECT_TRUE(App<>::Initialized());
    EXPECT_EQ(App<>::State(), AppState::ModulesInitialized);
    EXPECT_EQ(events, (std::vector<std::string>{"Loading", "CoreModulesInitialized", "ModulesInitialized",
                                                "OnInit"}));

    EXPECT_EQ(world.Created(), c.created);
    std::vector<std::string> registered;
    for (IModule* module : StartupApp::Main().Modules()) {
        registered.push_back(world.Name(dynamic_cast<::Test::Stubs::StubModuleBase*>(module)->Index()));
    }
    EXPECT_EQ(registered, c.created);
    std::vector<std::string> started;
    for (const std::string& line : world.Journal()) {
        if (line.rfind("init ", 0) == 0) started.push_back(line.substr(5));
    }
    if (!c.started.empty()) {
        EXPECT_EQ(started, c.started);
    }
    EXPECT_EQ(progress, c.progress);

    EXPECT_EQ(log.Lines(Level::Error), c.errors);
    EXPECT_EQ(log.Count(Level::Exception), c.exceptions);
    for (const std::string& expected : c.notes) {
        EXPECT_TRUE(log.Has(Level::Message, expected) || log.Has(Level::Warning, expected)) << expected;
    }
    if (!c.firstAfterCorePhase.empty()) {
        for (const std::string& name : createdBeforeCoreState) EXPECT_NE(name, c.firstAfterCorePhase);
        EXPECT_NE(std::find(c.created.begin(), c.created.end(), c.firstAfterCorePhase), c.created.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StartupCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

}  // namespace
