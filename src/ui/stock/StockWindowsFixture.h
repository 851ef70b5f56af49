#pragma once
// Test fixture for the stock windows: the application started for real (WindowsHarness) with the
// resources module, a small localization sheet, the frame timer and the window manager, over a
// temporary resources root holding the packaged manager template and the packaged stock window
// templates. The frame loop runs on the manual clock of a FrameDriver.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/ILocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/resources/ResourcesTypes.h"
#include "services/timer/TimerTypes.h"
#include "tests/support/stubs/SheetLocalization.h"
#include "ui/stock/StockTypes.h"
#include "ui/windows/WindowsHarness.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Utils::UI::Testing {

// A localization with a fixed sheet (its rows set in the fixture).
using SheetLocalization = ::Test::Stubs::SheetLocalization;

class StockApp : public Core::App<StockApp> {};

class StockWindowsFixture : public Windows::Testing::WindowsHarness<StockApp> {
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
        CopyPackaged("Prefabs/WindowsManager.prefab.json");
        for (const char* name :
             {"PopUpWindow", "PopUpMessage", "DialogWindow", "EnterTextWindow", "ProcessWindow",
              "AdLoadingWindow", "LanguageSelectorWindow", "PrivacyPolicyWindow"})
            CopyPackaged("Windows/" + std::string(name) + ".prefab.json");
    }

    // Starts the application; answers whether it started.
    bool Start() {
        auto& registry = Engine::Reflect::Registry::Global();
        auto ready = Launch({
            Core::ModuleLink::Create(*registry.Find("Brevanto.ResourcesManager.ResourcesManager"),
                                     *registry.Find("Brevanto.Core.IResourcesManager")),
            Core::ModuleLink::Create(*registry.Find(localizationType_),
                                     *registry.Find("Brevanto.Core.ILocalizationManager")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.FrameTimer.FrameTimer"),
                                     *registry.Find("Brevanto.Core.ITimer")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.Windows.WindowsManager"),
                                     *registry.Find("Brevanto.Core.IWindowsManager"),
                                     Core::BehaviourModuleLink("Prefabs/WindowsManager")),
        });
        return ready->CurrentState() == Promises::PromiseState::Resolved;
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

    // The registered localization module the application is made with.
    std::string localizationType_ = "Test.Stock.SheetLocalization";
};

}  // namespace Brevanto::Utils::UI::Testing
