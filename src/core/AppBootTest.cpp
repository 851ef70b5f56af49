// The boot component: booting from the boot configuration, start-up hooks and their order, the
// pause, resume, focus and quit reports, ignoring one pause, restart, loggers, the scene boot.

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AppBoot.h"
#include "core/AppSceneBoot.h"
#include "core/BootConfig.h"
#include "core/DummyLogger.h"
#include "core/EngineLogger.h"
#include "core/FileNotFoundException.h"
#include "core/interfaces/ITimer.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "promise/ExceptionMessage.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/stubs/StubModules.h"

namespace {

namespace fs = std::filesystem;
using Brevanto::Core::App;
using Brevanto::Core::AppBoot;
using Brevanto::Core::AppSceneBoot;
using Brevanto::Core::AppState;
using Brevanto::Core::BaseModuleManifest;
using Brevanto::Core::BootConfig;
using Brevanto::Core::ILoadingScreen;
using Brevanto::Core::ILogger;
using Brevanto::Core::ITimer;
using Brevanto::Core::ModuleLink;
using Brevanto::Promises::ExceptionMessage;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;
using Brevanto::Promises::PromiseState;
using Engine::Application;
using Engine::Log::Level;
using Test::Stubs::StartMode;

std::vector<std::string>* journal = nullptr;
void Note(const std::string& line) {
    if (journal != nullptr) journal->push_back(line);
}

class BootApp : public App<BootApp> {
protected:
    void OnInit() override { Note("App.OnInit"); }
};

class TestBoot : public AppBoot<BootApp> {
protected:
    void OnAppWillBoot() override { Note("OnAppWillBoot"); }
    void OnAppInitialized() override { Note("OnAppInitialized"); }
    void OnAppPaused() override { Note("OnAppPaused"); }
    void OnAppResumed() override { Note("OnAppResumed"); }
    void OnAppFocusChanged(bool focused) override {
        Note(focused ? "OnAppFocusChanged(true)" : "OnAppFocusChanged(false)");
    }
    void OnAppWillBeRestarted() override { Note("OnAppWillBeRestarted"); }
    void OnLoadingProgressChanged(float progress) override { Note("progress " + std::to_string(progress)); }
};

class BootManifest : public BaseModuleManifest {
public:
    ModuleLink timer;
    ModuleLink first;
    ModuleLink second;

protected:
    void DeclareModuleFields(ModuleFields& fields) override {
        fields.Add<ITimer>("timer", timer);
        fields.Add<Test::Stubs::IStub<0>>("first", first);
        fields.Add<Test::Stubs::IStub<1>>("second", second);
    }
};

class LoggerComponent : public Engine::Behaviour, public ILogger {
public:
    std::vector<std::string> lines;
    void Log(std::string_view message) override { lines.emplace_back(message); }
    void LogError(std::string_view message) override { lines.emplace_back(message); }
    void LogWarning(std::string_view message) override { lines.emplace_back(message); }
    void LogException(const std::exception_ptr& e) override { lines.push_back(ExceptionMessage(e)); }
};

class FakeLoadingScreen : public Engine::Behaviour, public ILoadingScreen {
public:
    IPromisePtr<> Show() override {
        Note("screen.Show");
        return Promise<>::Resolved();
    }
    IPromisePtr<> Hide() override {
        Note("screen.Hide");
        return Promise<>::Resolved();
    }
    void SetLoadProgress(float progress) override { Note("screen.Progress " + std::to_string(progress)); }
    void SetVersion(std::string version) override { Note("screen.Version " + version); }
};

class TestSceneBoot : public AppSceneBoot<BootApp> {
protected:
    void OnAppInitialized() override {
        AppSceneBoot<BootApp>::OnAppInitialized();
        Note("OnAppInitialized");
    }
    void OnMainSceneLoaded() override { Note("OnMainSceneLoaded"); }
};

const char* kTimerLink =
    R"("timer":{"implementationType":"Test.Stubs.StubTimer","interfaceType":"Brevanto.Core.ITimer"})";
const char* kFirstLink =
    R"("first":{"implementationType":"Test.Stubs.StubModule0","interfaceType":"Test.Stubs.IStub0"})";

class AppBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Test::Stubs::RegisterStubTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<AppBoot<BootApp>>("Brevanto.Tests.AppBoot<BootApp>").Base<AppBoot<>>();
        registry.Register<TestBoot>("Brevanto.Tests.TestBoot").Base<AppBoot<BootApp>>();
        registry.Register<TestSceneBoot>("Brevanto.Tests.TestSceneBoot").Base<AppBoot<BootApp>>();
        registry.Register<BootManifest>("Brevanto.Tests.BootManifest").Base<BaseModuleManifest>();
        journal = &lines;
        Engine::Assets::Resources::SetRoot(root);
        BootConfig::Forget();
        WriteBootConfig("Configs/BootManifest");
    }
    void TearDown() override {
        BootApp::Unload();
        BootConfig::Forget();
        journal = nullptr;
        Engine::Assets::Resources::Clear();
    }
    void Write(const std::string& file, const std::string& content) {
        fs::path path = root / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        Engine::Assets::Resources::Refresh();
    }
    void WriteBootConfig(const std::string& manifestPath) {
        Write("Configs/BootConfig.json",
              R"({"$type":"Brevanto.Core.BootConfig","buildNumber":7,"modulesManifest":{"Path":")" +
                  manifestPath + R"("}})");
    }
    void WriteManifest(const std::string& links) {
        Write("Configs/BootManifest.json", R"({"$type":"Brevanto.Tests.BootManifest",)" + links + "}");
    }
    // Boots with the timer and one stub; answers the boot.
    TestBoot* BootInitialized() {
        WriteManifest(std::string(kTimerLink) + "," + kFirstLink);
        auto booted = AppBoot<>::BootUp<TestBoot>();
        EXPECT_EQ(booted->CurrentState(), PromiseState::Resolved);
        return Engine::GameObject::FindByName("TestBoot")->GetComponent<TestBoot>();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::Stubs::StubWorld world;
    std::vector<std::string> lines;
    ::Test::TempDir root{"brevanto-boot"};
};

TEST_F(AppBootTest, BootUpCreatesTheApplicationAndResolvesWhenStartUpEnds) {
    world.Define(0, {.mode = StartMode::Later});
    WriteManifest(std::string(kTimerLink) + "," + kFirstLink);
    App<>::WaitForState(AppState::ModulesInitialized, [] { Note("ModulesInitialized"); });

    auto booted = AppBoot<>::BootUp<TestBoot>();
    Engine::GameObject* object = Engine::GameObject::FindByName("TestBoot");
    ASSERT_NE(object, nullptr);
    auto* boot = object->GetComponent<TestBoot>();
    boot->OnInitialized()
        .Subscribe([&] {
            Note(booted->CurrentState() == PromiseState::Resolved ? "OnInitialized(resolved)"
                                                                  : "OnInitialized");
        })
        .Release();
    EXPECT_EQ(booted->CurrentState(), PromiseState::Pending);
    EXPECT_EQ(BootApp::Main().Boot(), boot);
    EXPECT_EQ(object->Parent(), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"OnAppWillBoot", "progress 0.500000"}));

    booted->Done([] { Note("BootUp resolved"); });
    world.Resolve(0);
    // The application's own queue and OnInit run first; the BootUp promise resolves inside the
    // raising of OnInitialized (subscribed before the test's), then OnAppInitialized.
    EXPECT_EQ(lines, (std::vector<std::string>{"OnAppWillBoot", "progress 0.500000", "progress 1.000000",
                                               "ModulesInitialized", "App.OnInit", "BootUp resolved",
                                               "OnInitialized(resolved)", "OnAppInitialized"}));
}

// The boot's object can go (the game closed during start-up) while a module still starts: the
// application no longer reaches the boot, its logger or its manifest, and the module's late
// failure is still logged.
TEST_F(AppBootTest, ABootDestroyedDuringStartUpIsForgottenByTheApplication) {
    world.Define(0, {.mode = StartMode::Later});
    WriteManifest(std::string(kTimerLink) + "," + kFirstLink);
    auto booted = AppBoot<>::BootUp<TestBoot>();
    Engine::GameObject* object = Engine::GameObject::FindByName("TestBoot");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(BootApp::Main().Boot(), nullptr);
    Engine::DestroyImmediate(object);
    EXPECT_EQ(BootApp::Main().Boot(), nullptr);
    world.Reject(0, "late failure");
    EXPECT_TRUE(log.HasSubstring("late failure")) << "the failure reaches the engine's log";
    BootApp::Unload();
}

TEST_F(AppBootTest, BootUpResolvesWhenStartUpEndsInsideTheCreationStep) {
    TestBoot* boot = BootInitialized();
    ASSERT_NE(boot, nullptr);
    EXPECT_TRUE(boot->HasInitialized());
    EXPECT_EQ(Count("OnAppInitialized"), 1);
}

TEST_F(AppBootTest, InvalidSetUpCreatesNoApplicationAndRejectsBootUp) {
    struct Case {
        std::string path;
        std::string error;
    };
    for (const Case& c : {Case{"null", "ModuleManifest not found: null"},
                          Case{"Configs/Nothing", "ModuleManifest not found: Configs-Nothing"}}) {
        BootConfig::Forget();
        Engine::Assets::Resources::Clear();  // the cache would keep the configuration read before
        WriteBootConfig(c.path);
        log.Clear();
        auto booted = AppBoot<>::BootUp<TestBoot>();
        EXPECT_EQ(log.Lines(Level::Error), (std::vector<std::string>{c.error, "Setup is invalid."}))
            << c.path;
        EXPECT_EQ(App<>::Core(), nullptr);
        ASSERT_EQ(booted->CurrentState(), PromiseState::Rejected);
        std::string message;
        booted->Catch([&](const std::exception_ptr& e) { message = ExceptionMessage(e); });
        EXPECT_EQ(message, "Setup is invalid.");
    }

    fs::remove(root / "Configs/BootConfig.json");
    Engine::Assets::Resources::Refresh();
    BootConfig::Forget();
    log.Clear();
    auto booted = AppBoot<>::BootUp<TestBoot>();
    const std::string missing = "BootConfig not found! Should be at Resources/Configs/BootConfig";
    EXPECT_TRUE(log.Has(Level::Exception, missing));
    EXPECT_EQ(App<>::Core(), nullptr);
    std::string message;
    booted->Catch([&](const std::exception_ptr& e) { message = ExceptionMessage(e); });
    EXPECT_EQ(message, missing);
    EXPECT_THROW(BootConfig::Main(), Brevanto::Core::FileNotFoundException);
}

TEST_F(AppBootTest, PauseAndResume) {
    TestBoot* boot = BootInitialized();
    boot->OnPaused().Subscribe([] { Note("OnPaused"); }).Release();
    boot->OnResumed().Subscribe([] { Note("OnResumed"); }).Release();
    lines.clear();

    Application::SimulatePause(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"OnPaused", "OnAppPaused"}));
    Application::SimulatePause(false);
    EXPECT_EQ(lines.size(), 2u);  // the resume waits for the timer's next frame
    driver.Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"OnPaused", "OnAppPaused", "OnResumed", "OnAppResumed"}));
}

TEST_F(AppBootTest, IgnoreNextPauseEventSuppressesOnePauseAndResume) {
    TestBoot* boot = BootInitialized();
    boot->OnPaused().Subscribe([] { Note("OnPaused"); }).Release();
    boot->OnResumed().Subscribe([] { Note("OnResumed"); }).Release();
    lines.clear();

    boot->IgnoreNextPauseEvent();
    driver.Step(10);  // well within 1.0 second
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    driver.Step();
    EXPECT_TRUE(lines.empty());
    // The frame after the resume cleared the flag: the next pause is reported.
    Application::SimulatePause(true);
    EXPECT_EQ(Count("OnPaused"), 1);

    // The flag also clears by itself after 1.0 second of game time.
    Application::SimulatePause(false);
    driver.Step(2);
    lines.clear();
    boot->IgnoreNextPauseEvent();
    EXPECT_TRUE(driver.AdvanceGame(1.1));
    Application::SimulatePause(true);
    EXPECT_EQ(Count("OnPaused"), 1);
}

TEST_F(AppBootTest, IgnoredPauseAtTimeScaleZeroWaitsForTheNextResume) {
    TestBoot* boot = BootInitialized();
    boot->OnPaused().Subscribe([] { Note("OnPaused"); }).Release();
    lines.clear();
    Engine::Time::SetTimeScale(0.0f);
    boot->IgnoreNextPauseEvent();
    driver.Step(200);  // game time stands still: the flag stays
    Application::SimulatePause(true);
    EXPECT_EQ(Count("OnPaused"), 0);
    Application::SimulatePause(false);
    driver.Step();
    Application::SimulatePause(true);
    EXPECT_EQ(Count("OnPaused"), 1);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AppBootTest, QuitIsReportedAsAPauseEvenWhenIgnoring) {
    TestBoot* boot = BootInitialized();
    boot->OnPaused().Subscribe([] { Note("OnPaused"); }).Release();
    lines.clear();
    boot->IgnoreNextPauseEvent();
    Application::Quit();
    driver.Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"OnPaused", "OnAppPaused"}));
}

TEST_F(AppBootTest, FocusOrderDiffersByDirection) {
    TestBoot* boot = BootInitialized();
    boot->OnFocused()
        .Subscribe([](bool focused) { Note(focused ? "OnFocused(true)" : "OnFocused(false)"); })
        .Release();
    lines.clear();
    Application::SimulateFocus(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"OnAppFocusChanged(false)", "OnFocused(false)"}));
    lines.clear();
    Application::SimulateFocus(true);
    EXPECT_TRUE(lines.empty());
    driver.Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"OnFocused(true)", "OnAppFocusChanged(true)"}));
}

TEST_F(AppBootTest, NothingIsReportedBeforeStartUpHasFinished) {
    world.Define(0, {.mode = StartMode::Later});
    WriteManifest(std::string(kTimerLink) + "," + kFirstLink);
    AppBoot<>::BootUp<TestBoot>();
    auto* boot = Engine::GameObject::FindByName("TestBoot")->GetComponent<TestBoot>();
    int events = 0;
    boot->OnPaused().Subscribe([&] { ++events; }).Release();
    boot->OnResumed().Subscribe([&] { ++events; }).Release();
    boot->OnFocused().Subscribe([&](bool) { ++events; }).Release();
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    Application::SimulateFocus(false);
    Application::SimulateFocus(true);
    driver.Step(3);
    world.Resolve(0);
    driver.Step(3);
    EXPECT_EQ(events, 0);
}

TEST_F(AppBootTest, WithoutATimerTheBootWaitsByItself) {
    WriteManifest(kFirstLink);
    AppBoot<>::BootUp<TestBoot>();
    auto* boot = Engine::GameObject::FindByName("TestBoot")->GetComponent<TestBoot>();
    boot->OnResumed().Subscribe([] { Note("OnResumed"); }).Release();
    lines.clear();
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    EXPECT_EQ(Count("OnResumed"), 0);
    driver.Step();
    EXPECT_EQ(Count("OnResumed"), 1);
    EXPECT_TRUE(log.Has(
        Level::Error,
        "Cannot get module <b>ITimer</b>! Not ready yet. Consider adding a dependency to calling module"));
}

TEST_F(AppBootTest, RestartUnloadsAndStartsAgain) {
    TestBoot* boot = BootInitialized();
    boot->OnInitialized().Subscribe([] { Note("OnInitialized"); }).Release();
    BootApp* first = &BootApp::Main();
    (void)first;
    lines.clear();
    world.ClearJournal();

    auto restarted = boot->Restart();
    EXPECT_EQ(restarted->CurrentState(), PromiseState::Resolved);
    EXPECT_EQ(world.Journal()[0], "unload StubModule0");
    EXPECT_EQ(world.Created(), (std::vector<std::string>{"StubModule0"}));
    EXPECT_EQ(BootApp::Main().Boot(), boot);
    EXPECT_TRUE(App<>::Initialized());
    // The hook comes before the event on a restart; progress is reported again.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"OnAppWillBeRestarted", "progress 0.500000", "progress 1.000000",
                                        "App.OnInit", "OnAppInitialized", "OnInitialized"}));
}

TEST_F(AppBootTest, LoggersOfTheBoot) {
    WriteManifest(kFirstLink);
    Engine::GameObject* object = Engine::GameObject::Create("Boot");
    auto* logger = object->AddComponent<LoggerComponent>();
    object->AddComponent<TestBoot>();
    EXPECT_NE(std::find(logger->lines.begin(), logger->lines.end(), "Core Link of type ITimer not found"),
              logger->lines.end());
    EXPECT_FALSE(log.Has(Level::Warning, "Core Link of type ITimer not found"));

    log.Clear();
    Brevanto::Core::DummyLogger dummy;
    dummy.Log("message");
    dummy.LogWarning("warning");
    dummy.LogError("error");
    dummy.LogException(std::make_exception_ptr(std::runtime_error("exception")));
    EXPECT_EQ(log.Entries(),
              (std::vector<::Test::LogCapture::Entry>{
                  {Level::Message, "message"}, {Level::Error, "error"}, {Level::Exception, "exception"}}));
}

TEST_F(AppBootTest, SceneBootWithoutMainSceneHidesTheLoadingScreenOnceStarted) {
    WriteManifest(kFirstLink);
    Engine::GameObject* wrapper = Engine::GameObject::Create("Loading");
    wrapper->AddComponent<FakeLoadingScreen>();
    Engine::GameObject* object = Engine::GameObject::Create("SceneBoot");
    object->SetActive(false);
    auto* boot = object->AddComponent<TestSceneBoot>();
    boot->loadingScreenWrapper = wrapper->Weak();
    object->SetActive(true);  // the creation step runs now
    ASSERT_TRUE(App<>::Initialized());
    std::vector<std::string> screen(lines.begin(), lines.end());
    ASSERT_GE(screen.size(), 4u);
    EXPECT_EQ(screen[0].rfind("screen.Version ", 0), 0u);
    EXPECT_EQ(screen[1], "screen.Progress 0.000000");
    EXPECT_EQ(screen[2], "screen.Show");
    EXPECT_EQ(std::vector<std::string>(screen.end() - 3, screen.end()),
              (std::vector<std::string>{"screen.Hide", "OnMainSceneLoaded", "OnAppInitialized"}));
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
}

}  // namespace
