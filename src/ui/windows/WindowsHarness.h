#pragma once
// The harness of the window tests: an application of type App started through the real
// start-up over a temporary resources root (with "Windows" and "Prefabs" folders), its frame
// loop on the manual clock of a FrameDriver, the log captured and input scripted. A fixture
// derives from it, writes or copies the templates it needs into Root() and calls Launch with
// the modules to start.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/stubs/StubModules.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Windows::Testing {

template <class App>
class WindowsHarness : public ::testing::Test {
public:  // the case tables reach the fixture from lambdas
    WindowsHarness() {
        std::filesystem::create_directories(root_ / "Windows");
        std::filesystem::create_directories(root_ / "Prefabs");
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_.Path());
        Engine::Device::Screen::SetSize(1080, 1920);
    }

    ~WindowsHarness() override {
        App::Unload();
        driver_.Step();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Device::Screen::Reset();
        Engine::Assets::Resources::SetRoot(previousRoot_);
    }

    const std::filesystem::path& Root() const { return root_.Path(); }

    // Copies a packaged resource file ("Windows/PopUpWindow.prefab.json") into the root.
    void CopyPackaged(const std::filesystem::path& relative) {
        std::filesystem::copy_file(std::filesystem::path(BREVANTO_ASSETS_DIR) / relative, root_ / relative);
    }

    // Starts the application with these modules and runs its first frame; answers the start-up
    // promise.
    Promises::IPromisePtr<> Launch(std::vector<Core::ModuleLink> links) {
        Engine::Assets::Resources::Refresh();
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::move(links));
        auto ready = App::Create(nullptr, &logger_, manifest_.get(), false);
        driver_.Step();
        return ready;
    }

    WindowsManager& Manager() {
        auto* manager =
            dynamic_cast<WindowsManager*>(App::Main().template GetModule<Core::IWindowsManager>());
        if (manager == nullptr) throw std::runtime_error("no windows manager");
        return *manager;
    }

    template <class T>
    T& W() {
        T* window = Manager().template GetWindow<T>();
        if (window == nullptr) throw std::runtime_error("window not registered");
        return *window;
    }

    // Runs frames until no animation runs and the queue is empty.
    bool Settle(int maxFrames = 2000) {
        return driver_.StepUntil(
            [&] { return !Manager().IsShowingAnimation() && Manager().QueuedActionCount() == 0; }, maxFrames);
    }

    ::Test::FrameDriver driver_;
    ::Test::LogCapture log_;
    Engine::Input::ScriptedInput input_;

private:
    ::Test::TempDir root_{"windows-test"};
    std::filesystem::path previousRoot_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

}  // namespace Brevanto::Windows::Testing
