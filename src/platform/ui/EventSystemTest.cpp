#include "platform/ui/EventSystem.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputFeed.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void Note(const char* what) { Journal().push_back(Name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData& e) override {
        Note("down");
        lastPointerId = e.pointerId;
        if (throwOnDown) throw std::runtime_error("down failed");
        if (destroyOnDown) DestroyImmediate(Owner());
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Note("click");
        lastClickCount = e.clickCount;
    }
    bool throwOnDown = false;
    bool destroyOnDown = false;
    int lastPointerId = -99;
    int lastClickCount = 0;
};

class Dragger : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
    Vector2 lastDelta{0, 0};
};

class EventSystemTest : public UiTest {
protected:
    EventSystemTest() {
        Journal().clear();
        canvas = MakeCanvas();
    }
    ~EventSystemTest() override { Journal().clear(); }

    // An image with a recorder; positions are offsets from the screen centre (400, 300).
    template <class R = Recorder>
    R* Target(const std::string& name, GameObject* parent, Vector2 position, Vector2 size = {100, 100}) {
        GameObject* o = MakeRect(name, parent, position, size);
        o->AddComponent<Image>();
        return o->AddComponent<R>();
    }
    static Vector2 At(float x, float y) { return {400 + x, 300 + y}; }
    std::vector<std::string> Take() {
        std::vector<std::string> j = Journal();
        Journal().clear();
        return j;
    }
    GameObject* canvas;
};

using Events = std::vector<std::string>;

TEST_F(EventSystemTest, RaycastFindsTheTopmostTarget) {
    Image* under = MakeRect("Under", canvas, {0, 0}, {200, 200})->AddComponent<Image>();
    Image* over = MakeRect("Over", canvas, {50, 0}, {100, 100})->AddComponent<Image>();
    auto hit = [&](Vector2 p) {
        GameObject* o = EventSystem::Raycast(p).gameObject.Get();
        return o ? o->Name() : std::string("none");
    };
    EXPECT_EQ(hit(At(60, 0)), "Over");
    EXPECT_EQ(hit(At(-60, 0)), "Under");
    EXPECT_EQ(hit(At(300, 0)), "none");

    over->SetRaycastTarget(false);
    EXPECT_EQ(hit(At(60, 0)), "Under");
    over->SetRaycastTarget(true);
    over->Owner()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(hit(At(60, 0)), "Under");
    over->Owner()->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    // A transparent graphic still takes hits.
    over->SetColor(Color::Clear());
    EXPECT_EQ(hit(At(60, 0)), "Over");

    // A canvas drawn later is on top, whatever the hierarchy says.
    GameObject* popup = MakeCanvas("Popup", 3);
    popup->Transform()->SetAsFirstSibling();
    MakeRect("Dialog", popup, {0, 0}, {50, 50})->AddComponent<Image>();
    EXPECT_EQ(hit(At(10, 0)), "Dialog");
    popup->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(hit(At(-10, 0)), "Under");

    // Parts clipped away by a mask take no hits.
    under->Owner()->AddComponent<RectMask2D>();
    RT(over->Owner())->SetParent(RT(under->Owner()), false);
    RT(over->Owner())->SetAnchoredPosition({90, 0});  // spans x 40..140, the mask -100..100
    EXPECT_EQ(hit(At(99, 0)), "Over");
    EXPECT_EQ(hit(At(120, 0)), "none");
    const auto all = EventSystem::RaycastAll(At(60, 0));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->Name(), "Over");
    EXPECT_GT(all[0].depth, all[1].depth);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
    Recorder* panel = MakeRect("Panel", canvas, {0, 0}, {300, 300})->AddComponent<Recorder>();
    MakeRect("Root", canvas)->AddComponent<Recorder>();  // unrelated
    GameObject* icon = MakeRect("Icon", panel->Owner(), {0, 0}, {50, 50});
    icon->AddComponent<Image>();
    input.Tap(At(0, 0));
    Frame(2);
    EXPECT_EQ(Take(), (Events{"Panel:enter", "Panel:down", "Panel:up", "Panel:click"}));

    // The nearest handler wins; handlers above it hear nothing.
    Recorder* own = icon->AddComponent<Recorder>();
    (void)own;
    input.Tap(At(0, 0));
    Frame(2);
    EXPECT_EQ(Take(), (Events{"Icon:down", "Icon:up", "Icon:click"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOnThePressedObject) {
    Target("A", canvas, {-100, 0});
    Target("B", canvas, {100, 0});
    // The mouse is known at the centre first, so hovering shows up as enter and exit.
    input.MoveTo(At(0, 200));
    Frame();
    input.Press(At(-100, 0));
    Frame();
    input.MoveTo(At(100, 0));
    Frame();
    input.Release();
    Frame();
    EXPECT_EQ(Take(), (Events{"A:enter", "A:down", "A:exit", "B:enter", "A:up"}));

    input.Press(At(100, 0));
    Frame();
    input.MoveTo(At(105, 3));
    Frame();
    input.Release();
    Frame();
    EXPECT_EQ(Take(), (Events{"B:down", "B:up", "B:click"}));
}

TEST_F(EventSystemTest, FingersEnterOnTouchAndExitOnLift) {
    Recorder* a = Target("A", canvas, {-100, 0});
    Target("B", canvas, {100, 0});
    input.FingerDown(7, At(-100, 0));
    Frame();
    EXPECT_EQ(a->lastPointerId, 0);
    input.FingerMove(7, At(100, 0));
    Frame();
    input.FingerUp(7, At(100, 0));
    Frame();
    EXPECT_EQ(Take(), (Events{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));

    input.FingerDown(8, At(100, 0));
    input.FingerUp(8, At(100, 0));
    Frame(2);
    EXPECT_EQ(Take(), (Events{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
}

TEST_F(EventSystemTest, ACanceledTouchDoesNotClick) {
    Target("A", canvas, {0, 0});
    input.FingerDown(1, At(0, 0));
    Frame();
    input.FingerCancel(1, At(0, 0));
    Frame();
    EXPECT_EQ(Take(), (Events{"A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(EventSystemTest, DraggingPastTheThresholdTakesThePressFromTheClickTarget) {
    Dragger* list = Target<Dragger>("List", canvas, {0, 0}, {400, 400});
    Target("Item", list->Owner(), {0, 0}, {100, 40});
    input.MoveTo(At(0, 0));
    Frame();
    Take();
    input.Press(At(0, 0));
    Frame();
    input.MoveTo(At(0, 6));  // below the 10-pixel threshold
    Frame();
    EXPECT_EQ(Take(), (Events{"Item:down"}));
    input.MoveTo(At(0, 30));
    Frame();
    EXPECT_EQ(list->lastDelta, Vector2(0, 24));
    input.MoveTo(At(0, 50));
    Frame();
    input.Release();
    Frame();
    EXPECT_EQ(Take(),
              (Events{"Item:exit", "List:begin-drag", "Item:up", "List:drag", "List:drag", "List:end-drag"}));
}

TEST_F(EventSystemTest, QuickSecondClickCountsAsADoubleClick) {
    Recorder* a = Target("A", canvas, {0, 0});
    input.Tap(At(0, 0));
    Frame(2);
    EXPECT_EQ(a->lastClickCount, 1);
    input.Tap(At(0, 0));
    Frame(2);
    EXPECT_EQ(a->lastClickCount, 2);
    driver.AdvanceReal(1.0);
    input.Tap(At(0, 0));
    Frame(2);
    EXPECT_EQ(a->lastClickCount, 1);
}

TEST_F(EventSystemTest, PointerOverInterfaceIsAskedPerPointer) {
    Target("A", canvas, {0, 0});
    input.MoveTo(At(0, 0));
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    input.MoveTo(At(300, 0));
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    input.Press(At(0, 0));
    input.FingerDown(5, At(300, 200));
    Frame();
    // The mouse holds touch 0, the finger touch 1.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    input.FingerMove(5, At(10, 10));
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    input.FingerUp(5, At(10, 10));
    Frame(2);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));
}

TEST_F(EventSystemTest, HandlerFailuresAreLoggedAndTheObjectsMayGo) {
    ::Test::LogCapture log;
    Recorder* a = Target("A", canvas, {-100, 0});
    a->throwOnDown = true;
    input.Tap(At(-100, 0));
    Frame(2);
    EXPECT_TRUE(log.Has(Log::Level::Exception, "down failed"));
    EXPECT_EQ(Take(), (Events{"A:enter", "A:down", "A:up", "A:click"}));

    Recorder* b = Target("B", canvas, {100, 0});
    b->destroyOnDown = true;
    input.Tap(At(100, 0));
    Frame(2);
    EXPECT_EQ(Take(), (Events{"A:exit", "B:enter", "B:down"}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DisabledEventSystemSendsNothing) {
    Target("A", canvas, {0, 0});
    EventSystem::SetEnabled(false);
    input.Tap(At(0, 0));
    Frame(2);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace Engine::UI
