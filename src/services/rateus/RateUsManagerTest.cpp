// The rate-the-app prompt through the application's start-up, with a window manager double that
// holds a rate window and a message pop-up.

#include "services/rateus/RateUsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "core/App.h"
#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "core/interfaces/IWindowWithArgs.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Store.h"
#include "services/rateus/IRateUsWindow.h"
#include "services/rateus/RateUsTypes.h"
#include "services/rateus/StorePage.h"
#include "services/storage/StorageTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/stubs/StubModules.h"

namespace Brevanto::RateUsManager {
namespace {

using Engine::Log::Level;
using Engine::Prefs::Store;
using Promises::PromiseState;

class FakeWindow : public virtual Core::IWindow {
public:
    void Show() override {}
    void Hide() override {}
    bool IsFullScreen() const override { return false; }
    bool IsShown() const override { return false; }
    Engine::UI::RectTransform* RectTransform() override { return nullptr; }
    Promises::IPromisePtr<> HidePromise() override { return hide; }
    void Hidden() {
        auto done = std::move(hide);
        hide = Promises::Promise<>::Create();
        done->Resolve();
    }
    Promises::Ref<Promises::Promise<>> hide = Promises::Promise<>::Create();
};

class FakeRateWindow : public FakeWindow, public IRateUsWindow {
public:
    Engine::Event<>& OnGameRated() override { return rated; }
    // What a star does: raise the event, then hide.
    void PickStar() {
        rated.Raise();
        Hidden();
    }
    Engine::Event<> rated;
};

class FakePopUp : public FakeWindow, public Core::IWindowWithArgs<std::string> {
public:
    using FakeWindow::Show;
    void Show(std::string args) override { SetArgs(std::move(args)); }
    void SetArgs(std::string args) override { texts.push_back(std::move(args)); }
    std::vector<std::string> texts;
};

// The window manager double: windows by class, a journal of what was shown.
class FakeWindowsManager : public Core::Module, public Core::IWindowsManager {
public:
    Core::IWindow* FindWindow(std::type_index type) override {
        const auto it = windows.find(type);
        if (it == windows.end()) {
            Engine::Log::Error("No window of that type in Windows");
            return nullptr;
        }
        return it->second;
    }
    void ShowWindow(Core::IWindow* window) override {
        if (window == nullptr) {
            Engine::Log::Error("Cannot show window! Argument is null");
            return;
        }
        shown.push_back(window);
    }
    void HideWindow(Core::IWindow*) override {}
    void SetWindowStack(const std::vector<Core::IWindow*>&) override {}
    Core::IWindow* GetTopWindow() override { return nullptr; }
    Core::IWindow* GetBottomWindow() override { return nullptr; }
    std::vector<Core::IWindow*> GetWindowStack() override { return {}; }
    void HideTopFullScreenWindow() override {}
    void HideAll() override {}
    bool IsShowingAnimation() override { return false; }
    void SetTopBarShown(bool) override {}
    Core::IRootCanvas* GetRootCanvas(Core::CanvasType) override { return nullptr; }

    std::map<std::type_index, Core::IWindow*> windows;
    std::vector<Core::IWindow*> shown;
};

class RateApp : public Core::App<RateApp> {};

class RateUsManagerTest : public ::testing::Test {
protected:
    RateUsManagerTest() : previousStore(Store::SetDefault(Store::OpenInMemory())) {
        ::Test::Stubs::RegisterStubTypes<1>();
        LocalCacheManager::RegisterStorageTypes();
        RegisterRateUsTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<FakeWindowsManager>("Test.RateUs.FakeWindowsManager")
            .Base<Core::Module>()
            .Implements<Core::IWindowsManager>();
        registry.Register<FakeRateWindow>(RATE_US_WINDOW_TYPE);
        registry.Register<FakePopUp>(POP_UP_WINDOW_TYPE);

        std::filesystem::create_directories(root / "Configs");
        std::ofstream(root / "Configs" / "RateUsConfig.json")
            << R"({"$type":"Brevanto.RateUsManager.RateUsConfig"})";
        previousRoot = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root);

        manifest = std::make_unique<::Test::Stubs::StubManifest>(std::vector<Core::ModuleLink>{
            Core::ModuleLink::Create(*registry.Find("Brevanto.LocalCacheManager.JsonSerializator"),
                                     *registry.Find<Core::ISerializator>()),
            Core::ModuleLink::Create(*registry.Find<FakeWindowsManager>(),
                                     *registry.Find<Core::IWindowsManager>()),
            Core::ModuleLink::Create(*registry.Find<RateUsManager>(), *registry.Find<Core::IRateUsManager>(),
                                     {}, Core::ModuleConfigLink("Configs/RateUsConfig"))});
    }
    ~RateUsManagerTest() override {
        RateApp::Unload();
        Engine::Assets::Resources::SetRoot(previousRoot);
        Store::SetDefault(std::move(previousStore));
        Engine::Device::Application::Reset();
        Engine::Device::UrlOpener::Reset();
    }

    RateUsManager& Start(bool withRateWindow = true) {
        RateApp::Create(nullptr, &logger, manifest.get(), false);
        windows = RateApp::Main().GetModule<FakeWindowsManager>();
        if (withRateWindow) windows->windows[typeid(FakeRateWindow)] = &rateWindow;
        windows->windows[typeid(FakePopUp)] = &popUp;
        return *RateApp::Main().GetModule<RateUsManager>();
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    std::unique_ptr<Store> previousStore;
    ::Test::TempDir dir{"rateus-test"};
    std::filesystem::path root = dir.Path();
    std::filesystem::path previousRoot;
    Core::EngineLogger logger;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest;
    FakeWindowsManager* windows = nullptr;
    FakeRateWindow rateWindow;
    FakePopUp popUp;
};

TEST_F(RateUsManagerTest, AStarThanksStoresAndResolvesTrueThenNeverAsksAgain) {
    RateUsManager& rateUs = Start();
    EXPECT_EQ(Store::Default().GetString("RateUsState"), R"({"wasGameRated":false})");
    auto attempt = rateUs.TryToRateUs();
    ASSERT_EQ(windows->shown, std::vector<Core::IWindow*>{&rateWindow});
    EXPECT_EQ(attempt->CurrentState(), PromiseState::Pending);

    rateWindow.PickStar();
    bool answer = false;
    attempt->Done([&](const bool& rated) { answer = rated; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(popUp.texts, std::vector<std::string>{"#thanks"});
    EXPECT_EQ(windows->shown.back(), &popUp);
    EXPECT_EQ(Store::Default().GetString("RateUsState"), R"({"wasGameRated":true})");

    windows->shown.clear();
    auto again = rateUs.TryToRateUs();
    again->Done([&](const bool& rated) { answer = rated; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(windows->shown.empty());
}

TEST_F(RateUsManagerTest, AnAttemptClosedWithoutAStarEndsFalseAndALaterRatingThanksOnce) {
    RateUsManager& rateUs = Start();
    auto declined = rateUs.TryToRateUs();
    rateWindow.Hidden();  // the not-decided button, the close button or the back key
    EXPECT_EQ(declined->CurrentState(), PromiseState::Resolved);

    auto superseded = rateUs.TryToRateUs();
    auto latest = rateUs.TryToRateUs();
    EXPECT_EQ(superseded->CurrentState(), PromiseState::Resolved);
    rateWindow.PickStar();
    std::vector<bool> answers;
    for (auto& p : {declined, superseded, latest})
        p->Done([&](const bool& rated) { answers.push_back(rated); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(popUp.texts.size(), 1u);
    EXPECT_TRUE(rateUs.WasGameRated());
}

TEST_F(RateUsManagerTest, WithoutARateWindowTheAttemptEndsFalse) {
    RateUsManager& rateUs = Start(false);
    auto attempt = rateUs.TryToRateUs();
    EXPECT_EQ(attempt->CurrentState(), PromiseState::Resolved);
    EXPECT_TRUE(log.Has(Level::Error, "Cannot show window! Argument is null"));
    EXPECT_FALSE(rateUs.WasGameRated());
}

TEST_F(RateUsManagerTest, TheStoredChoiceIsReadAtStartUp) {
    Store::Default().SetString("RateUsState", R"({"wasGameRated":true})");
    EXPECT_TRUE(Start().WasGameRated());
    RateApp::Unload();
    Store::Default().SetString("RateUsState", "{broken");
    EXPECT_FALSE(Start().WasGameRated());
}

TEST(StorePage, OpensTheAppsPageOnAndroidOnly) {
    ::Test::LogCapture log;
    std::vector<std::string> opened;
    Engine::Device::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Engine::Device::AppInfo::SetPackageId("com.brevanto.paintball");
    Engine::Device::Application::SetPlatform(Engine::Device::RuntimePlatform::Android);
    EXPECT_TRUE(StorePage::Open());
    Engine::Device::Application::SetPlatform(Engine::Device::RuntimePlatform::Linux);
    EXPECT_FALSE(StorePage::Open());
    EXPECT_EQ(opened, std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.brevanto.paintball"});
    EXPECT_EQ(log.Lines(Level::Error), std::vector<std::string>{"Platform not supported"});
    Engine::Device::UrlOpener::Reset();
    Engine::Device::Application::Reset();
    Engine::Device::AppInfo::Reset();
}

}  // namespace
}  // namespace Brevanto::RateUsManager
