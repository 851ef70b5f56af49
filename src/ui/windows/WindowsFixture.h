/*
 * Prepares one test run of the windows: window classes that journal their hooks, JSON templates
 * that place those classes on canvases, and an application started over them. The constructor
 * registers the types and empties the journal; Start writes the templates and only then launches,
 * because the manager reads its folder during start-up. The type strings tie the parts together: a
 * name in a template has to match the name its class is registered under. A test then drives the
 * manager through the harness and compares the journal and the stack with what it expects.
 */
#pragma once
// Test fixture: the resources module and the windows manager started through the application's
// real start-up (WindowsHarness), over a temporary resources root holding the manager's template
// and a set of window templates. The windows write their hooks into one journal as
// "<name>.<Hook>".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/ModuleLink.h"
#include "services/resources/ResourcesTypes.h"
#include "ui/windows/TopBar.h"
#include "ui/windows/WindowWithArgs.h"
#include "ui/windows/WindowWithArgsAndResult.h"
#include "ui/windows/WindowWithResult.h"
#include "ui/windows/WindowsHarness.h"
#include "ui/windows/WindowsManager.h"
#include "ui/windows/WindowsTypes.h"

namespace Brevanto::Windows::Testing {

// One list for the whole process, since the static of an inline function is shared by all source
// files. It outlives a single test, so the fixture's constructor has to empty it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records every hook; the show hooks also record the window's state at that moment.
template <class Base>
class Recording : public Base {
public:
    using Base::OnStartShowing;
    // The base runs first, so a line in the journal means that the base's Init did not throw.
    void Init(WindowsManager* manager) override {
        Base::Init(manager);
        Note("Init");
    }
    void OnAppInitialized() override { Note("OnAppInitialized"); }
    void OnStartShowing() override {
        Base::OnStartShowing();
        // A suffix appears only when the order is broken: the manager calls SetShown before this
        // hook, so a plain "OnStartShowing" proves that the window already counted as shown.
        Note(std::string("OnStartShowing") + (this->IsShown() ? "" : "(hidden!)"));
    }
    void OnShown() override { Note("OnShown"); }
    void OnStartHiding() override { Note("OnStartHiding"); }
    // The mirror of the check above: SetHidden has to come before OnHidden, otherwise the line
    // ends in "(shown!)" and a comparison with the plain text fails.
    void OnHidden() override { Note(std::string("OnHidden") + (this->IsShown() ? "(shown!)" : "")); }

protected:
    void Note(const std::string& hook) { Journal().push_back(this->Name() + "." + hook); }
};

// Each window needs a class of its own, because the manager keeps one window per concrete type and
// refuses a second.
class ScreenA : public Recording<Window> {};
class ScreenB : public Recording<Window> {};
class ScreenC : public Recording<Window> {};
class PopUpA : public Recording<Window> {};
class PopUpB : public Recording<Window> {};
class LockedPopUp : public Recording<Window> {};
class HudPopUp : public Recording<Window> {};
class BaseOnly : public Recording<Window> {};  // no template: look-ups find nothing
class BrokenWindow : public Recording<Window> {
public:
    // Journals "Init" and then throws, so the manager logs the exception, switches the copy off
    // and leaves it out of its list. Other templates still load.
    void Init(WindowsManager* manager) override {
        Recording<Window>::Init(manager);
        throw std::runtime_error("broken template");
    }
};
class ThrowingPopUp : public Recording<Window> {
public:
    // Throws only after the hook has been noted. The manager guards its hooks, so the show
    // animation must still run to its end and OnShown must still follow.
    void OnStartShowing() override {
        Recording<Window>::OnStartShowing();
        throw std::runtime_error("hook failed");
    }
};
class KeptWindow : public Recording<Window> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Declaring the overload with an argument would hide the one without, which Recording overrides;
// the using-declaration keeps both callable. Showing with "hi" adds a line ending in ".Text(hi)".
class TextWindow : public Recording<WindowWithArgs<std::string>> {
public:
    using Recording<WindowWithArgs<std::string>>::OnStartShowing;
    void OnStartShowing(const std::string& text) override { Note("Text(" + text + ")"); }
};
class AskWindow : public Recording<WindowWithArgsAndResult<std::string, int>> {
public:
    using Recording<WindowWithArgsAndResult<std::string, int>>::OnStartShowing;
    void OnStartShowing(const std::string& question) override { Note("Ask(" + question + ")"); }
};
class ConfirmWindow : public Recording<WindowWithResult<bool>> {};
// Settles its result as it hides itself, as a window does that answers from its own button.
class PickWindow : public Recording<WindowWithResult<int>> {
public:
    // The hide is requested before the value is settled, so the two steps must keep this order for
    // the case to stay covered.
    void PickAndHide(int value) {
        Hide();
        Resolve(value);
    }
};

// A top bar that notes when the application has started.
class RecordingTopBar : public TopBar {
protected:
    void OnInit() override { Journal().push_back("TopBar.OnInit"); }
};

// Called by the fixture's constructor and so once per test: it relies on the registry accepting
// the same names again. The modules' own types come first, as the test types name Window and
// TopBar as their bases. BaseOnly is left out because no template mentions it.
inline void RegisterTestWindowTypes() {
    Core::RegisterCoreTypes();
    ResourcesManager::RegisterResourcesTypes();
    RegisterWindowsTypes();
    auto& registry = Engine::Reflect::Registry::Global();
    registry.Register<RecordingTopBar>("Test.Windows.RecordingTopBar").Base<TopBar>();
    registry.Register<ScreenA>("Test.Windows.ScreenA").Base<Window>();
    registry.Register<ScreenB>("Test.Windows.ScreenB").Base<Window>();
    registry.Register<ScreenC>("Test.Windows.ScreenC").Base<Window>();
    registry.Register<PopUpA>("Test.Windows.PopUpA").Base<Window>();
    registry.Register<PopUpB>("Test.Windows.PopUpB").Base<Window>();
    registry.Register<LockedPopUp>("Test.Windows.LockedPopUp").Base<Window>();
    registry.Register<HudPopUp>("Test.Windows.HudPopUp").Base<Window>();
    registry.Register<BrokenWindow>("Test.Windows.BrokenWindow").Base<Window>();
    registry.Register<ThrowingPopUp>("Test.Windows.ThrowingPopUp").Base<Window>();
    registry.Register<KeptWindow>("Test.Windows.KeptWindow").Base<Window>();
    registry.Register<TextWindow>("Test.Windows.TextWindow").Base<Window>();
    registry.Register<AskWindow>("Test.Windows.AskWindow").Base<Window>();
    registry.Register<ConfirmWindow>("Test.Windows.ConfirmWindow").Base<Window>();
    registry.Register<PickWindow>("Test.Windows.PickWindow").Base<Window>();
}

// Filled by position in DefaultTemplates, so a new field belongs at the end. Fields left out keep
// their defaults: a name and a type alone describe a closable pop-up on canvas 0.
struct WindowTemplate {
    std::string name;
    std::string type;
    bool fullScreen = false;
    bool topBar = false;
    bool closeButton = true;
    // Written as canvasType and matched with the "type" of the canvases in WriteManager: 0 is
    // WindowCanvas, 1 is HudCanvas.
    int canvas = 0;
    bool keepAlive = false;
};

// The templates every test starts with, in load order (file names sort like this).
inline std::vector<WindowTemplate> DefaultTemplates() {
    // The number prefixes fix the load order, and it matters for duplicates: 04_PopUpA is
    // registered first, so 12_PopUpA_Copy, of the same type, is the one refused.
    return {
        {"01_ScreenA", "Test.Windows.ScreenA", true, true},
        {"02_ScreenB", "Test.Windows.ScreenB", true, false},
        {"03_ScreenC", "Test.Windows.ScreenC", true, true},
        {"04_PopUpA", "Test.Windows.PopUpA"},
        {"05_PopUpB", "Test.Windows.PopUpB"},
        {"06_LockedPopUp", "Test.Windows.LockedPopUp", false, false, false},
        {"07_HudPopUp", "Test.Windows.HudPopUp", false, false, true, 1},
        {"08_Broken", "Test.Windows.BrokenWindow"},
        {"09_TextWindow", "Test.Windows.TextWindow"},
        {"10_AskWindow", "Test.Windows.AskWindow"},
        {"11_ConfirmWindow", "Test.Windows.ConfirmWindow"},
        {"12_PopUpA_Copy", "Test.Windows.PopUpA"},
        {"13_ThrowingPopUp", "Test.Windows.ThrowingPopUp"},
        {"14_KeptWindow", "Test.Windows.KeptWindow", false, false, true, 0, true},
    };
}

class WindowsApp : public Core::App<WindowsApp> {};

class WindowsFixture : public WindowsHarness<WindowsApp> {
public:  // the case tables reach the fixture from lambdas
    WindowsFixture() {
        RegisterTestWindowTypes();
        // Lines of an earlier test would otherwise show up in this one's first TakeJournal.
        Journal().clear();
    }

    // Creates the file but not its folder; the harness has already made "Windows" and "Prefabs".
    // An existing file is replaced, so a test can write a template twice.
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // The extra text is pasted behind the type and must bring its own leading comma: passing
    // ,"a":1 gives {"$type":"Engine.UI.RectTransform","a":1}.
    static std::string RectJson(const std::string& extra = {}) {
        return R"({"$type":"Engine.UI.RectTransform")" + extra + "}";
    }

    void WriteWindow(const WindowTemplate& t) {
        // The component's object stays open here so that the optional closeButton can still be
        // added; the brace that ends it follows after the condition.
        std::string component = R"({"$type":")" + t.type + R"(","canvasType":)" + std::to_string(t.canvas) +
                                R"(,"isFullScreen":)" + (t.fullScreen ? "true" : "false") +
                                R"(,"showTopBar":)" + (t.topBar ? "true" : "false") + R"(,"keepAlive":)" +
                                (t.keepAlive ? "true" : "false");
        std::string children = "[]";
        if (t.closeButton) {
            // The reference is a path from the prefab's root, such as "/04_PopUpA/Close", so the
            // root's name and the child's name below must both agree with it.
            component += R"(,"closeButton":"/)" + t.name + R"(/Close")";
            children = R"([{"name":"Close","transform":)" + RectJson() +
                       R"(,"components":[{"$type":"Engine.UI.Button"}]}])";
        }
        component += "}";
        // The position (10, 20) and size (300, 200) tell the two layouts apart: a pop-up gets them
        // back after registration, a full-screen window ends with zeros.
        WriteFile(Root() / "Windows" / (t.name + ".prefab.json"),
                  R"({"name":")" + t.name + R"(","transform":)" +
                      RectJson(R"(,"anchoredPosition":{"x":10,"y":20},"sizeDelta":{"x":300,"y":200})") +
                      R"(,"components":[)" + component + R"(],"children":)" + children + "}");
    }

    // The manager's template: a window canvas with a safe-area rectangle and the top bar, and a
    // HUD canvas.
    void WriteManager(float duration, bool withHud = true) {
        // Anchors from 0 to 1 with no size difference make the rectangle fill its parent.
        const std::string stretch =
            R"(,"anchorMin":{"x":0,"y":0},"anchorMax":{"x":1,"y":1},"sizeDelta":{"x":0,"y":0})";
        // The paths of the bar and the safe area repeat the object names below and change with
        // them. Without the HUD part there is no canvas of type 1, so loading 07_HudPopUp makes
        // the manager create a default one. The bar starts at y = -40, away from zero, so a wrong
        // return position can be noticed.
        WriteFile(
            Root() / "Prefabs" / "WindowsManager.prefab.json",
            R"({"name":"WindowsManager","components":[{"$type":"Brevanto.Windows.WindowsManager",)"
            R"("windowsResourcesFolder":"Windows","animationDuration":)" +
                std::to_string(duration) +
                R"(,"topBarObject":"/WindowsManager/WindowCanvas/TopBar"}],"children":[)"
                R"({"name":"WindowCanvas","transform":)" +
                RectJson() +
                R"(,"components":[{"$type":"Engine.UI.Canvas"},{"$type":"Engine.UI.CanvasScaler"},)"
                R"({"$type":"Brevanto.Windows.RootCanvas","type":0,"safeAreaRect":"/WindowsManager/WindowCanvas/SafeArea"}],)"
                R"("children":[{"name":"SafeArea","transform":)" +
                RectJson(stretch) + R"(},{"name":"TopBar","transform":)" +
                RectJson(R"(,"anchoredPosition":{"x":0,"y":-40})") +
                R"(,"components":[{"$type":"Engine.UI.Canvas"},{"$type":"Test.Windows.RecordingTopBar"}]}]})" +
                (withHud
                     ? R"(,{"name":"HudCanvas","transform":)" + RectJson() +
                           R"(,"components":[{"$type":"Engine.UI.Canvas"},{"$type":"Brevanto.Windows.RootCanvas","type":1}]})"
                     : std::string()) +
                "]}");
    }

    // Writes the templates and starts the application; answers the start-up promise.
    Promises::IPromisePtr<> Start(float duration = 0.5f,
                                  const std::vector<WindowTemplate>& templates = DefaultTemplates(),
                                  bool withHud = true) {
        // Everything must be on disk before Launch, which refreshes the resources and starts the
        // modules. A duration of 0 gives animations that wait for no frame.
        for (const WindowTemplate& t : templates) WriteWindow(t);
        WriteManager(duration, withHud);
        return Launch();
    }

    // Starts with the packaged manager template and the packaged window templates.
    Promises::IPromisePtr<> StartPackaged() {
        // The copy fails with an exception if the file already exists, so this cannot follow a
        // Start in the same test.
        CopyPackaged("Prefabs/WindowsManager.prefab.json");
        // The windows of this layer; those of the reward programme sit in folders of their own.
        const std::filesystem::path packaged(BREVANTO_ASSETS_DIR);
        for (const auto& entry : std::filesystem::directory_iterator(packaged / "Windows"))
            if (entry.is_regular_file())
                CopyPackaged(std::filesystem::path("Windows") / entry.path().filename());
        return Launch();
    }

    Promises::IPromisePtr<> Launch() {
        // The look-ups below are dereferenced without a check; they rely on the constructor having
        // registered the module types.
        auto& registry = Engine::Reflect::Registry::Global();
        return WindowsHarness::Launch({
            Core::ModuleLink::Create(*registry.Find("Brevanto.ResourcesManager.ResourcesManager"),
                                     *registry.Find("Brevanto.Core.IResourcesManager")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.Windows.WindowsManager"),
                                     *registry.Find("Brevanto.Core.IWindowsManager"),
                                     Core::BehaviourModuleLink("Prefabs/WindowsManager")),
        });
    }

    std::vector<Core::IWindow*> Stack() { return Manager().GetWindowStack(); }

    // The journal lines since the last call.
    std::vector<std::string> TakeJournal() {
        // A moved-from vector has no guaranteed content, so the clear is what makes the journal
        // empty for the next call.
        std::vector<std::string> lines = std::move(Journal());
        Journal().clear();
        return lines;
    }
};

}  // namespace Brevanto::Windows::Testing
