// World-space buttons clicked through an event module that turns mouse taps into pointer calls
// on the registered target under the pointer, on the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/interfaces/IEventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "ui/widgets/BounceAnimation.h"
#include "ui/widgets/Physics2DButton.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

// The event module: world positions are screen positions; a target is hit within 40 units of
// its object's position. A tap that ends on the target it began on is a click.
class TapEvents : public Core::Module, public Core::IEventManager {
public:
    std::vector<Core::IPhysics2DClick*> targets;
    // Counts calls, not distinct targets, so a button that registers twice is noticed.
    int registrations = 0;

    bool IsPointerHandledByUI() const override { return false; }
    void Register(Core::IPhysics2DClick* target) override {
        ++registrations;
        targets.push_back(target);
    }
    bool IsPhysics2DClicked() override { return pressed_ != nullptr; }

    void Pump() {
        // One position serves the whole step, so the press, the release and the hit test in a
        // frame agree on where the pointer is.
        const Engine::Vector3 point = Engine::Input::MousePosition();
        if (Engine::Input::GetMouseButtonDown(0)) {
            pressed_ = Under(point);
            if (pressed_ != nullptr) {
                pressed_->SetIsPointerDown(true);
                pressed_->OnPointerDown(point);
            }
        }
        // The button-down edge is handled above first, so a press and a release seen in the same
        // frame still make a full tap.
        if (Engine::Input::GetMouseButtonUp(0) && pressed_ != nullptr) {
            Core::IPhysics2DClick* target = pressed_;
            // Cleared before the target is called, so IsPhysics2DClicked already answers false
            // while its listeners run.
            pressed_ = nullptr;
            target->SetIsPointerDown(false);
            target->OnPointerUp(point);
            // The release goes to the pressed target wherever the pointer is now; the click
            // follows only when the pointer is still over that same target. OnPointerUp therefore
            // comes before OnClick.
            if (Under(point) == target) target->OnClick(point);
        }
    }

private:
    Core::IPhysics2DClick* Under(const Engine::Vector3& point) {
        for (Core::IPhysics2DClick* target : targets) {
            const Engine::Vector3 at = target->SceneObject()->Transform()->Position();
            // The area is a square, edges included: a button at (200, 300) is hit from 160 to 240
            // across and from 260 to 340 up. Where targets overlap, the one registered first wins.
            if (std::abs(at.x - point.x) <= 40.0f && std::abs(at.y - point.y) <= 40.0f) return target;
        }
        return nullptr;
    }
    Core::IPhysics2DClick* pressed_ = nullptr;
};

// Hands each frame's input to the event module, as its own per-frame step would.
class EventPump : public Engine::Behaviour {
public:
    void Update() override {
        // The pump exists from the fixture's constructor on, so it has to put up with frames
        // before the app is started and with an app that has no event module.
        if (Core::IApp* app = Core::App<>::Core())
            if (auto* events = dynamic_cast<TapEvents*>(app->GetModule<Core::IEventManager>()))
                events->Pump();
    }
};

class Physics2DButtonTest : public WidgetTest {
protected:
    Physics2DButtonTest() {
        // The type must be in the registry before StartWithEvents, which finds it by this name and
        // dereferences the result without a check.
        Engine::Reflect::Registry::Global()
            .Register<TapEvents>("Test.Widgets.TapEvents")
            .Base<Core::Module>()
            .Implements<Core::IEventManager>();
        Engine::GameObject::Create("Pump")->AddComponent<EventPump>();
    }
    // With false the app starts without an event module, which is the case where registration
    // fails.
    void StartWithEvents(bool withEvents = true) {
        auto& registry = Engine::Reflect::Registry::Global();
        std::vector<Core::ModuleLink> extra;
        if (withEvents)
            extra.push_back(Core::ModuleLink::Create(*registry.Find("Test.Widgets.TapEvents"),
                                                     *registry.Find("Brevanto.Core.IEventManager")));
        StartApp(false, std::move(extra));
    }
    TapEvents& Events() {
        // Call this only after StartWithEvents() with its default argument; without the module the
        // cast gives null and is dereferenced.
        return *dynamic_cast<TapEvents*>(WidgetsApp::Main().GetModule<Core::IEventManager>());
    }

    // A world object at (x, y) with a button and, when asked, a press animation.
    Physics2DButton* MakeButton(float x, float y, bool withBounce = true) {
        Engine::GameObject* object = Engine::GameObject::Create("Crate");
        // Kept inactive while it is put together, so that Awake, which looks up the
        // BounceAnimation, runs on a complete object.
        object->SetActive(false);
        object->Transform()->SetPosition({x, y, 0.0f});
        if (withBounce) object->AddComponent<BounceAnimation>();
        Physics2DButton* button = object->AddComponent<Physics2DButton>();
        object->SetActive(true);
        return button;
    }
    static BounceAnimation* Bounce(Physics2DButton* button) {
        return button->GetComponent<BounceAnimation>();
    }
    void Press(Engine::Vector2 at) {
        input.Press(at);
        Frame();
    }
    void Release(Engine::Vector2 at) {
        input.Release(at);
        Frame();
    }
    void Tap(Engine::Vector2 at) {
        input.Tap(at);
        Frame(2);
    }

    // What the listeners recorded, in the order they ran.
    std::vector<std::string> calls;
};

TEST_F(Physics2DButtonTest, ThreeListenersRegisterOnceAndATapRunsThemInOrder) {
    Physics2DButton* button = MakeButton(200, 300);
    for (const char* name : {"first", "second", "third"})
        button->AddListener([this, name] { calls.push_back(name); });
    // True before the app has even started, because the flag records the request. The registration
    // itself happens during the start below and is counted once for three listeners.
    EXPECT_TRUE(button->Registered());
    StartWithEvents();
    EXPECT_EQ(Events().registrations, 1);
    Tap({200, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    // 400 units to the side, far outside the 40 that count as a hit, so the three earlier calls
    // stay the only ones.
    Tap({600, 300});  // beside it
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Physics2DButtonTest, APressShowsThePressLookUntilTheReleaseAndOnlyAFinishedTapClicks) {
    StartWithEvents();
    Physics2DButton* button = MakeButton(200, 300);
    button->AddListener([this] { calls.push_back("click"); });
    Frame();
    Press({200, 300});
    EXPECT_TRUE(Bounce(button)->Clicked());
    EXPECT_TRUE(button->IsPointerDown());
    // The target under the pointer is now none, so the module sends OnPointerUp without OnClick.
    Release({600, 300});  // dragged off: released, no click
    EXPECT_FALSE(Bounce(button)->Clicked());
    EXPECT_TRUE(calls.empty());
}

TEST_F(Physics2DButtonTest, ANonInteractableButtonIgnoresPressAndClickButEndsAPressBegunBefore) {
    StartWithEvents();
    Physics2DButton* button = MakeButton(200, 300);
    button->AddListener([this] { calls.push_back("click"); });
    Frame();
    Press({200, 300});
    // Switched off between press and release. The release below still lands on the button, so
    // OnClick is called and returns early, while OnPointerUp ends the bounce.
    button->SetInteractable(false);
    Release({200, 300});
    EXPECT_FALSE(Bounce(button)->Clicked());  // the release still played
    EXPECT_TRUE(calls.empty());
    // This press begins with the button already off, so OnPointerDown returns before it reaches
    // the bounce.
    Press({200, 300});
    EXPECT_FALSE(Bounce(button)->Clicked());
    Release({200, 300});
    EXPECT_TRUE(calls.empty());
}

TEST_F(Physics2DButtonTest, RemovedListenersLeaveTheButtonRegisteredAndAButtonWithoutBounceStillClicks) {
    StartWithEvents();
    Physics2DButton* plain = MakeButton(500, 300, false);
    const Engine::UI::ListenerId gone = plain->AddListener([this] { calls.push_back("gone"); });
    plain->AddListener([this] { calls.push_back("kept"); });
    // Removing a listener touches only the event; the button stays a target of the module, so the
    // remaining listener is still reached.
    plain->RemoveListener(gone);
    Frame();
    Tap({500, 300});
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});
    plain->RemoveAllListeners();
    // The tap still arrives at OnClick, which now has nobody to tell, so the count stays at one.
    Tap({500, 300});
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Events().registrations, 1);
    // The button has no listeners at this point but still counts as registered, so this one is
    // served by the first registration.
    plain->AddListener([this] { calls.push_back("again"); });
    EXPECT_EQ(Events().registrations, 1);
    Tap({500, 300});
    EXPECT_EQ(calls.back(), "again");
}

TEST_F(Physics2DButtonTest, WithoutAnEventModuleEachButtonLogsOnceAtItsFirstListener) {
    // The app is already up, so the wait in AddListener ends at once and Register fails within the
    // call. That is why the errors can be read without running a frame.
    StartWithEvents(false);
    Physics2DButton* a = MakeButton(100, 100);
    Physics2DButton* b = MakeButton(300, 100);
    a->AddListener([] {});
    // A second listener on the same button asks for nothing, so three listeners on two buttons
    // give two lines.
    a->AddListener([] {});
    b->AddListener([] {});
    EXPECT_EQ(log.Lines(Engine::Log::Level::Error),
              (std::vector<std::string>{Physics2DButton::NO_EVENT_MODULE_MESSAGE,
                                        Physics2DButton::NO_EVENT_MODULE_MESSAGE}));
}

TEST_F(Physics2DButtonTest, AButtonDestroyedBeforeTheStartUpEndsIsNotRegistered) {
    Physics2DButton* button = MakeButton(200, 300);
    button->AddListener([this] { calls.push_back("click"); });
    Engine::Destroy(button->GameObject());
    // Destroy takes effect with the frame. When the start then ends the wait, the weak handle is
    // empty and Register is not reached.
    Frame();
    StartWithEvents();
    EXPECT_EQ(Events().registrations, 0);
    Tap({200, 300});
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
