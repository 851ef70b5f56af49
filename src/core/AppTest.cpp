// The application object's registry and lookups, the class-wide state and its waits, unload.

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/EngineLogger.h"
#include "core/InvalidOperationException.h"
#include "core/interfaces/INotificationsManager.h"
#include "core/interfaces/IOfferWall.h"
#include "core/interfaces/ITimer.h"
#include "promise/ExceptionMessage.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/StubModules.h"

namespace {

using Brevanto::Core::App;
using Brevanto::Core::AppState;
using Brevanto::Core::IModule;
using Brevanto::Core::INotificationsManager;
using Brevanto::Core::IOfferWall;
using Brevanto::Core::ITimer;
using Brevanto::Core::ModuleLink;
using Brevanto::Promises::ExceptionMessage;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::PromiseState;
using Engine::Log::Level;
using Test::Stubs::IStub;
using Test::Stubs::StartMode;
using Test::Stubs::StubLink;
using Test::Stubs::StubModuleBase;

class LookupApp : public App<LookupApp> {
public:
    static inline int onInitCalls = 0;
    static inline bool throwOnInit = false;
    void OnInit() override {
        ++onInitCalls;
        if (throwOnInit) throw std::runtime_error("OnInit failed");
    }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Test::Stubs::RegisterStubTypes();
        LookupApp::onInitCalls = 0;
        LookupApp::throwOnInit = false;
    }
    void TearDown() override { LookupApp::Unload(); }

    IPromisePtr<> Start(std::vector<ModuleLink> links) {
        manifest = std::make_unique<::Test::Stubs::StubManifest>(std::move(links));
        return LookupApp::Create(nullptr, &logger, manifest.get(), false);
    }
    std::string Name(IModule* module) { return world.Name(dynamic_cast<StubModuleBase*>(module)->Index()); }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::Stubs::StubWorld world;
    Brevanto::Core::EngineLogger logger;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest;
};

TEST_F(AppTest, MainBeforeCreateAndAfterUnloadFailsWithItsMessage) {
    LookupApp::Unload();  // nothing to unload: nothing happens
    EXPECT_EQ(App<>::Core(), nullptr);
    try {
        LookupApp::Main();
        FAIL() << "Main answered before Create";
    } catch (const Brevanto::Core::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "LookupApp is not created. Call LookupApp.Create() first!");
    }
    Start({StubLink(0)});
    EXPECT_EQ(App<>::Core(), &LookupApp::Main());
    EXPECT_TRUE(App<>::Initialized());
    LookupApp::Unload();
    EXPECT_EQ(App<>::Core(), nullptr);
    EXPECT_FALSE(App<>::Initialized());
    EXPECT_EQ(App<>::InitPromise()->CurrentState(), PromiseState::Pending);
    EXPECT_THROW(LookupApp::Main(), Brevanto::Core::InvalidOperationException);
}

TEST_F(AppTest, CreateTwiceMakesOneApplication) {
    auto first = Start({StubLink(0)});
    LookupApp* app = &LookupApp::Main();
    auto second = LookupApp::Create(nullptr, &logger, manifest.get(), false);
    EXPECT_EQ(first, second);
    EXPECT_EQ(&LookupApp::Main(), app);
    EXPECT_EQ(world.Created(), (std::vector<std::string>{"StubModule0"}));
    EXPECT_EQ(LookupApp::onInitCalls, 1);
}

TEST_F(AppTest, LookupsAnswerTheFirstRegisteredModule) {
    world.Define(::Test::Stubs::CORE_TIMER, {.name = "Timer", .mode = StartMode::Later});
    Start({StubLink(::Test::Stubs::CORE_TIMER), StubLink(0), StubLink(1)});
    LookupApp& app = LookupApp::Main();

    // A module counts from its registration on, while it is still starting.
    ASSERT_NE(app.GetModule<ITimer>(), nullptr);
    EXPECT_EQ(app.Timer(), app.GetModule<ITimer>());
    EXPECT_EQ(Name(app.GetModule<IStub<1>>()), "StubModule1");
    // Both stubs are StubModuleBase: the one registered first answers.
    EXPECT_EQ(Name(app.GetModule<StubModuleBase>()), "Timer");
    StubModuleBase* cached = nullptr;
    EXPECT_EQ(Name(app.GetCachedModule(cached)), "Timer");
    EXPECT_EQ(cached, app.GetModule<StubModuleBase>());
    world.Resolve(::Test::Stubs::CORE_TIMER);
}

TEST_F(AppTest, MissingModulesAndLinks) {
    Start({StubLink(0)});
    LookupApp& app = LookupApp::Main();
    log.Clear();

    EXPECT_EQ(app.GetModule<INotificationsManager>(), nullptr);
    EXPECT_EQ(app.GetModule<IOfferWall>(), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    INotificationsManager* cache = nullptr;
    EXPECT_EQ(app.GetCachedModule(cache), nullptr);
    EXPECT_EQ(app.GetCachedModule(cache), nullptr);
    const std::string error =
        "Cannot get module <b>INotificationsManager</b>! Not ready yet. Consider adding a dependency to "
        "calling module";
    EXPECT_EQ(log.Lines(Level::Error), (std::vector<std::string>{error, error}));

    EXPECT_EQ(app.GetModuleLink<IStub<7>>(), nullptr);
    EXPECT_TRUE(log.Has(Level::Warning, "Core Link of type IStub7 not found"));
    EXPECT_NE(app.GetModuleLink<IStub<0>>(), nullptr);
}

TEST_F(AppTest, HasModuleMatchesImplementationAndInterface) {
    Start({StubLink(0)});
    LookupApp& app = LookupApp::Main();
    IPromisePtr<> startup;
    IModule* module = nullptr;

    ModuleLink other = StubLink(0);  // another link object of the same types
    EXPECT_TRUE(app.HasModule(&other, &startup, &module));
    EXPECT_EQ(Name(module), "StubModule0");
    EXPECT_EQ(startup->CurrentState(), PromiseState::Resolved);

    ModuleLink empty;
    EXPECT_FALSE(app.HasModule(&empty, &startup, &module));
    EXPECT_EQ(startup, nullptr);
    EXPECT_EQ(module, nullptr);
    EXPECT_FALSE(app.HasModule(nullptr, &startup, &module));
    // The same implementation under another interface is another module.
    ModuleLink mixed =
        ModuleLink::Create(::Test::Stubs::StubImplementation(0), ::Test::Stubs::StubInterface(1));
    EXPECT_FALSE(app.HasModule(&mixed, &startup, &module));
    EXPECT_EQ(app.GetModule<IStub<0>>(&other), app.GetModule<IStub<0>>());
    EXPECT_EQ(other.GetModule<IStub<0>>(), app.GetModule<IStub<0>>());
    EXPECT_THROW(other.GetModule<IStub<1>>(), std::bad_cast);
}

TEST_F(AppTest, CreateModuleAnswersTheRegisteredModuleOnceStarted) {
    world.Define(0, {.mode = StartMode::Later});
    Start({StubLink(0)});
    LookupApp& app = LookupApp::Main();

    ModuleLink again = StubLink(0);
    auto answer = app.CreateModule(&again);
    EXPECT_EQ(answer->CurrentState(), PromiseState::Pending);
    IModule* got = nullptr;
    answer->Done([&](IModule* module) { got = module; });
    world.Resolve(0);
    EXPECT_EQ(got, app.GetModule<IStub<0>>());
    EXPECT_EQ(world.Created().size(), 1u);

    std::string message;
    app.CreateModule(nullptr)->Catch([&](const std::exception_ptr& e) { message = ExceptionMessage(e); });
    EXPECT_EQ(message, "Module not found!");
}

TEST_F(AppTest, WaitForStateQueuesRunsOnceAndSurvivesThrowingCallbacks) {
    world.Define(0, {.mode = StartMode::Later});
    std::vector<std::string> calls;
    App<>::WaitForState(AppState::Loading, [&] { calls.push_back("loading"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"loading"}));  // always at once

    App<>::WaitForState(AppState::CoreModulesInitialized, [&] { calls.push_back("core"); });
    App<>::WaitForState(AppState::ModulesInitialized, [&] { calls.push_back("first"); });
    App<>::WaitForState(AppState::ModulesInitialized, [&] {
        calls.push_back("second");
        // Waiting again for the state being entered runs at once.
        App<>::WaitForState(AppState::ModulesInitialized, [&] { calls.push_back("nested"); });
        throw std::runtime_error("second failed");
    });
    App<>::WaitForState(AppState::ModulesInitialized, [&] { calls.push_back("third"); });
    Start({StubLink(0)});
    EXPECT_EQ(calls, (std::vector<std::string>{"loading", "core"}));

    world.Resolve(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"loading", "core", "first", "second", "nested", "third"}));
    EXPECT_TRUE(log.Has(Level::Exception, "second failed"));

    App<>::WaitForState(AppState::ModulesInitialized, [&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
}

TEST_F(AppTest, StateCallbacksComeBeforeOnInitAndAThrowingOnInitEndsStartUpAllTheSame) {
    LookupApp::throwOnInit = true;
    bool after = false;
    Start({StubLink(0)});
    // A callback registered after start-up (as the boot does) still hears of the end.
    App<>::InitPromise()->Done([&] { after = true; });
    EXPECT_EQ(LookupApp::onInitCalls, 1);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Has(Level::Exception, "OnInit failed"));
}

TEST_F(AppTest, DebugModeWritesTheStartUpLines) {
    manifest = std::make_unique<::Test::Stubs::StubManifest>(std::vector<ModuleLink>{StubLink(0)});
    LookupApp::Create(nullptr, &logger, manifest.get(), true);
    const auto messages = log.Lines(Level::Message);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "StubModule0 initialized",
                            "Trying to initialize Interface: IStub0, Implementation: StubModule0"}));
}

TEST_F(AppTest, UnloadUnloadsEveryModuleInRegistrationOrder) {
    world.Define(1, {.mode = StartMode::Fail});
    world.Define(2, {.mode = StartMode::Later});
    Start({StubLink(0), StubLink(1), StubLink(2)});
    world.ClearJournal();
    LookupApp::Unload();
    EXPECT_EQ(world.Journal(),
              (std::vector<std::string>{"unload StubModule0", "unload StubModule1", "unload StubModule2"}));
    EXPECT_EQ(App<>::State(), AppState::Loading);
}

TEST_F(AppTest, AStartUpSettledAfterUnloadTouchesNothing) {
    world.Define(0, {.mode = StartMode::Later});
    Start({StubLink(0)});
    ModuleLink link = StubLink(0);
    ASSERT_NE(link.GetModule<IStub<0>>(), nullptr);
    LookupApp::Unload();
    EXPECT_EQ(link.GetModule<IStub<0>>(), nullptr);  // the cached module went with its application

    // A new application starts; the old start-up's late end must not end the new one.
    world.Define(1, {.mode = StartMode::Later});
    manifest = std::make_unique<::Test::Stubs::StubManifest>(std::vector<ModuleLink>{StubLink(1)});
    auto ready = LookupApp::Create(nullptr, &logger, manifest.get(), false);
    world.Resolve(0);
    EXPECT_EQ(ready->CurrentState(), PromiseState::Pending);
    EXPECT_FALSE(App<>::Initialized());
    world.Resolve(1);
    EXPECT_TRUE(App<>::Initialized());
    EXPECT_EQ(LookupApp::onInitCalls, 1);
}

}  // namespace
