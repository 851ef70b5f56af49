/*
 * The constructor prepares what has to exist before the application does: registered types, sheet
 * rows and a private asset folder with copies of the packaged templates. A test then calls Start,
 * choosing the optional modules, and only after that can it use the accessors, which look modules
 * and windows up in the running application and throw instead of returning null. Time moves in two
 * separate ways: the driver steps frames, while the server clock stands still until a test sets
 * it. The destructor unloads the application first and then puts the global settings back.
 */
#pragma once
// Test fixture for the reward-programme window: the SDK's application started for real with the
// resources module, a small localization sheet, the frame timer, a server clock the test moves
// and the window manager over the packaged window templates, plus test doubles of the progress
// tracker, the wallet, the ads module and (on request) the own offer wall. The frame loop runs on
// the manual clock of a FrameDriver.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/IWalletManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"
#include "rewards/progresswindow/ProgressWindowTestDoubles.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/SdkTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/SheetLocalization.h"
#include "tests/support/stubs/StubModules.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::ProgressTracker::UI::Testing {

class ProgressWindowFixture : public ::testing::Test {
public:
    ProgressWindowFixture() {
        Core::RegisterCoreTypes();
        QuarvexSDK::RegisterSdkTypes();
        RegisterProgressWindowDoubles();
        ::Test::Stubs::SheetLocalization::DefaultRows() = {
            {"#quest_win", "Win {0} levels"},    {"#quest_ads", "Watch {0} ads"},
            {"#quest_desc", "Play and win"},     {"#achievement_levels", "Reach level {0}"},
            {"#achievement_desc", "Keep going"}, {"generic_error", "Something went wrong"}};
        // A random suffix keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() /
                ("progress-window-" + std::to_string(std::random_device{}()));
        // copy_file does not create missing parent folders, so both branches are made before the
        // loop below.
        std::filesystem::create_directories(root_ / "Windows" / "ProgressWindow");
        std::filesystem::create_directories(root_ / "Prefabs");
        const std::filesystem::path packaged(BREVANTO_ASSETS_DIR);
        // Just these templates are visible to the application under test. A test that needs
        // another window or prefab has to add its file here, and its folder above if that is new.
        for (const char* file : {"Prefabs/WindowsManager.prefab.json", "Windows/PopUpWindow.prefab.json",
                                 "Windows/ProgressWindow/ProgressTrackerWindow.prefab.json",
                                 "Windows/ProgressWindow/NotificationWindow.prefab.json",
                                 "Prefabs/ProgressTrackerButton.prefab.json"})
            std::filesystem::copy_file(packaged / file, root_ / file);
        // Read before SetRoot replaces it, so the destructor can put it back for the tests that
        // follow in this process.
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_);
        Engine::Device::Screen::SetSize(1080, 1920);
    }

    ~ProgressWindowFixture() override {
        // Goes first because the source set by Start points into the application's clock module.
        // The asset folder is removed last, after the application is unloaded and the resource
        // root points elsewhere.
        SharedData::QuestData::SetServerTimeSource(nullptr);
        QuarvexSDK::QuarvexApp::Unload();
        driver.Step();
        Engine::Device::Screen::Reset();
        Engine::Assets::Resources::SetRoot(previousRoot_);
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not end the run from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Starts the application, with or without the own offer wall and the progress tracker.
    void Start(bool withOfferWall = false, bool withTracker = true) {
        Engine::Assets::Resources::Refresh();
        std::vector<Core::ModuleLink> links = ProgressWindowLinks(withOfferWall, withTracker);
        // Held as a member because the application gets a plain pointer to it, as it does to the
        // logger.
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::move(links));
        QuarvexSDK::QuarvexApp::Create(nullptr, &logger_, manifest_.get(), false);
        driver.Step();
        // A failed assertion leaves only Start, not the calling test, and the time source below is
        // then not set. The limit is 100 frames.
        ASSERT_TRUE(driver.StepUntil([] { return Core::App<>::Initialized(); }, 100));
        SharedData::QuestData::SetServerTimeSource([c = &Clock()] { return c->now.Value(); });
    }

    template <class T, class I>
    T& Module() {
        auto* module = dynamic_cast<T*>(Core::App<>::Core()->GetModule<I>());
        if (module == nullptr) throw std::logic_error("module not registered");
        return *module;
    }
    TestTracker& Tracker() { return Module<TestTracker, Core::IProgressTracker>(); }
    TestWallet& Wallet() { return Module<TestWallet, Core::IWalletManager>(); }
    TestAds& Ads() { return Module<TestAds, Core::IAdsManager>(); }
    TestClock& Clock() { return Module<TestClock, Core::IServerTime>(); }
    // Needs Start(true); without the own offer wall the lookup throws.
    TestOfferWall& OfferWall() { return Module<TestOfferWall, Core::ICustomOfferWall>(); }

    Windows::WindowsManager& Manager() {
        auto* manager =
            dynamic_cast<Windows::WindowsManager*>(Core::App<>::Core()->GetModule<Core::IWindowsManager>());
        if (manager == nullptr) throw std::runtime_error("no windows manager");
        return *manager;
    }
    // Puts the logged errors and exceptions into the thrown message, so a window that failed to
    // register shows its cause in the test's output.
    template <class T>
    T& W() {
        T* window = Manager().GetWindow<T>();
        if (window == nullptr) {
            std::string errors;
            for (const std::string& line : log.Lines(Engine::Log::Level::Error)) errors += "\n" + line;
            for (const std::string& line : log.Lines(Engine::Log::Level::Exception)) errors += "\n" + line;
            throw std::runtime_error("window not registered" + errors);
        }
        return *window;
    }
    // Waits for both conditions, because an animation can end while further window actions are
    // still queued. Returns false when maxFrames pass first, so callers wrap it in an assertion.
    bool Settle(int maxFrames = 2000) {
        return driver.StepUntil(
            [&] { return !Manager().IsShowingAnimation() && Manager().QueuedActionCount() == 0; }, maxFrames);
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

}  // namespace Brevanto::ProgressTracker::UI::Testing
