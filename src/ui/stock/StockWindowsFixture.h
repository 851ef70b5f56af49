#pragma once
// Test fixture for the stock windows: the application started for real with the resources
// module, a small localization sheet, the frame timer and the window manager, over a temporary
// resources root holding the packaged manager template and the packaged stock window templates.
// The frame loop runs on the manual clock of a FrameDriver.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/ILocalizationManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/resources/ResourcesTypes.h"
#include "services/timer/TimerTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/SheetLocalization.h"
#include "tests/support/stubs/StubModules.h"
#include "ui/stock/StockTypes.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Utils::UI::Testing {

// A localization with a fixed sheet (its rows set in the fixture).
using SheetLocalization = ::Test::Stubs::SheetLocalization;

class StockApp : public Core::App<StockApp> {};

class StockWindowsFixture : public ::testing::Test {
public:  // the case tables reach the fixture from lambdas
    StockWindowsFixture() {
        auto& registry = Engine::Reflect::Registry::Global();
        Core::RegisterCoreTypes();
        ResourcesManager::RegisterResourcesTypes();
        FrameTimer::RegisterTimerTypes();
        RegisterStockWindowTypes();
        registry.Register<SheetLocalization>("Test.Stock.SheetLocalization")
            .Base<Core::Module>()
            .Implements<Core::ILocalizationManager>();
        SheetLocalization::DefaultRows() = {{"#too_short", "Too short"},
                                            {"#yes", "Yes"},
                                            {"#cancel", "Cancel"},
                                            {"greeting", "<b>Hello</b>"}};
        root_ = std::filesystem::temp_directory_path() /
                ("stock-windows-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_ / "Windows");
        std::filesystem::create_directories(root_ / "Prefabs");
        const std::filesystem::path packaged(BREVANTO_ASSETS_DIR);
        std::filesystem::copy_file(packaged / "Prefabs" / "WindowsManager.prefab.json",
                                   root_ / "Prefabs" / "WindowsManager.prefab.json");
        for (const char* name : {"PopUpWindow", "PopUpMessage", "DialogWindow", "EnterTextWindow",
                                 "ProcessWindow", "AdLoadingWindow"}) {
            const std::string file = std::string(name) + ".prefab.json";
            std::filesystem::copy_file(packaged / "Windows" / file, root_ / "Windows" / file);
        }
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_);
        Engine::Device::Screen::SetSize(1080, 1920);
    }

    ~StockWindowsFixture() override {
        StockApp::Unload();
        driver_.Step();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Device::Screen::Reset();
        Engine::Assets::Resources::SetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Starts the application; answers whether it started.
    bool Start() {
        Engine::Assets::Resources::Refresh();
        auto& registry = Engine::Reflect::Registry::Global();
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::vector<Core::ModuleLink>{
            Core::ModuleLink::Create(*registry.Find("Brevanto.ResourcesManager.ResourcesManager"),
                                     *registry.Find("Brevanto.Core.IResourcesManager")),
            Core::ModuleLink::Create(*registry.Find("Test.Stock.SheetLocalization"),
                                     *registry.Find("Brevanto.Core.ILocalizationManager")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.FrameTimer.FrameTimer"),
                                     *registry.Find("Brevanto.Core.ITimer")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.Windows.WindowsManager"),
                                     *registry.Find("Brevanto.Core.IWindowsManager"),
                                     Core::BehaviourModuleLink("Prefabs/WindowsManager")),
        });
        auto ready = StockApp::Create(nullptr, &logger_, manifest_.get(), false);
        driver_.Step();
        return ready->CurrentState() == Promises::PromiseState::Resolved;
    }

    Windows::WindowsManager& Manager() {
        auto* manager =
            dynamic_cast<Windows::WindowsManager*>(StockApp::Main().GetModule<Core::IWindowsManager>());
        if (manager == nullptr) throw std::runtime_error("no windows manager");
        return *manager;
    }

    template <class T>
    T& W() {
        T* window = Manager().GetWindow<T>();
        if (window == nullptr) throw std::runtime_error("window not registered");
        return *window;
    }

    // Runs frames until no animation runs and the queue is empty.
    bool Settle(int maxFrames = 2000) {
        return driver_.StepUntil(
            [&] { return !Manager().IsShowingAnimation() && Manager().QueuedActionCount() == 0; }, maxFrames);
    }

    // A child of a window's object by its path below the root ("Okay/Label").
    template <class C>
    C* Child(Windows::Window& window, const char* path) {
        Engine::GameObject* object = window.GameObject()->Find(path);
        return object != nullptr ? object->GetComponent<C>() : nullptr;
    }
    Engine::GameObject* ChildObject(Windows::Window& window, const char* path) {
        return window.GameObject()->Find(path);
    }
    void Press(Windows::Window& window, const char* path) {
        Engine::UI::Button* button = Child<Engine::UI::Button>(window, path);
        if (button == nullptr) throw std::runtime_error(std::string("no button ") + path);
        button->Press();
    }
    std::string Label(Windows::Window& window, const char* path) {
        Engine::UI::Text* text = Child<Engine::UI::Text>(window, path);
        return text != nullptr ? text->GetText() : "<no label>";
    }
    std::string Shown(Windows::Window& window, const char* path) {
        Engine::UI::Text* text = Child<Engine::UI::Text>(window, path);
        return text != nullptr ? text->PlainText() : "<no label>";
    }

    ::Test::FrameDriver driver_;
    ::Test::LogCapture log_;
    Engine::Input::ScriptedInput input_;

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

}  // namespace Brevanto::Utils::UI::Testing
