#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

class CanvasTest : public UiTest {
protected:
    Image* MakeImage(const std::string& name, GameObject* parent, Vector2 position = {0, 0},
                     Vector2 size = {100, 100}) {
        return MakeRect(name, parent, position, size)->AddComponent<Image>();
    }
    const CanvasElement* Find(const Graphic* g) {
        for (const CanvasElement& e : CanvasUpdate::DrawList())
            if (e.graphic == g) return &e;
        return nullptr;
    }
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (const CanvasElement& e : CanvasUpdate::DrawList()) names.push_back(e.graphic->Name());
        return names;
    }
};

struct ScalerCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    float expected;
};

TEST_F(CanvasTest, ScalerFitsTheReferenceResolutionToTheScreen) {
    // Screen 1080x1920 against a reference of 540x1110.
    const ScalerCase cases[] = {
        {"match width", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2.0f},
        {"match height", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1920.0f / 1110.0f},
        {"halfway (log scale)", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f * 1920.0f / 1110.0f)},
        {"expand", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 0,
         1920.0f / 1110.0f},
        {"shrink", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0,
         2.0f},
        {"constant", CanvasScaler::ScaleMode::ConstantPixelSize, CanvasScaler::ScreenMatchMode::Expand, 0,
         1.5f},
    };
    ScreenSimulation::Apply(1080, 1920);
    GameObject* o = MakeCanvas();
    CanvasScaler* scaler = o->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({540, 1110});
    scaler->SetScaleFactor(1.5f);
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
        CanvasUpdate::Run();
        const float s = o->GetComponent<Canvas>()->ScaleFactor();
        EXPECT_NEAR(s, c.expected, 1e-4f);
        // The canvas covers the whole screen whatever its scale.
        RectTransform* rt = RT(o);
        EXPECT_NEAR(rt->Rect().width * s, 1080.0f, 1e-2f);
        EXPECT_NEAR(rt->Rect().height * s, 1920.0f, 1e-2f);
        const auto corners = rt->WorldCorners();
        EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
        EXPECT_NEAR(corners[2].y, 1920.0f, 1e-2f);
    }
    // A reference with no size falls back to 1 rather than dividing by zero.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({0, 0});
    EXPECT_FLOAT_EQ(o->GetComponent<Canvas>()->ScaleFactor(), 1.0f);
}

TEST_F(CanvasTest, CanvasFollowsScreenSizeChanges) {
    GameObject* o = MakeCanvas();
    ScreenSimulation::Apply(1024, 768);
    CanvasUpdate::Run();
    EXPECT_FLOAT_EQ(RT(o)->Rect().width, 1024.0f);
    EXPECT_EQ(Vector2(RT(o)->Position()), Vector2(512, 384));
    EXPECT_EQ(o->GetComponent<Canvas>()->PixelRect(), (Rect{0, 0, 1024, 768}));
}

TEST_F(CanvasTest, NestedCanvasGroupAlphasMultiply) {
    GameObject* canvas = MakeCanvas();
    GameObject* outer = MakeRect("Outer", canvas);
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = MakeRect("Inner", outer);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
    Image* deep = MakeImage("Deep", inner);
    Image* middle = MakeImage("Middle", outer);
    GameObject* fresh = MakeRect("Fresh", inner);
    CanvasGroup* ignoring = fresh->AddComponent<CanvasGroup>();
    ignoring->SetAlpha(0.9f);
    ignoring->SetIgnoreParentGroups(true);
    Image* own = MakeImage("Own", fresh);
    Image* outside = MakeImage("Outside", canvas);

    CanvasUpdate::Run();
    EXPECT_TRUE(Find(deep)->axisAligned);
    EXPECT_NEAR(Find(deep)->alpha, 0.2f, 1e-6f);
    EXPECT_NEAR(Find(middle)->alpha, 0.5f, 1e-6f);
    EXPECT_NEAR(Find(own)->alpha, 0.9f, 1e-6f);
    EXPECT_NEAR(Find(outside)->alpha, 1.0f, 1e-6f);
    EXPECT_NEAR(CanvasGroup::AlphaFor(deep->Owner()), 0.2f, 1e-6f);

    // A disabled group counts for nothing; alpha is clamped.
    inner->GetComponent<CanvasGroup>()->SetEnabled(false);
    outer->GetComponent<CanvasGroup>()->SetAlpha(7.0f);
    CanvasUpdate::Run();
    EXPECT_NEAR(Find(deep)->alpha, 1.0f, 1e-6f);
}

TEST_F(CanvasTest, GroupsDecideRaycastsAndInteraction) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeRect("Panel", canvas);
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    Image* image = MakeImage("Image", panel);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    CanvasUpdate::Run();
    EXPECT_FALSE(Find(image)->raycastTarget);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(image->Owner()));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(image->Owner()));

    GameObject* child = MakeRect("Child", panel);
    CanvasGroup* reset = child->AddComponent<CanvasGroup>();
    reset->SetIgnoreParentGroups(true);
    Image* inner = MakeImage("Inner", child);
    CanvasUpdate::Run();
    EXPECT_TRUE(Find(inner)->raycastTarget);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner->Owner()));
}

TEST_F(CanvasTest, DrawOrderFollowsSortingOrderThenHierarchy) {
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* bottom = MakeCanvas("Bottom", -1);
    GameObject* middle = MakeCanvas("Middle", 0);
    MakeImage("TopA", top);
    MakeImage("BottomA", bottom);
    Image* b2 = MakeImage("BottomB", bottom);
    MakeImage("BottomB1", b2->Owner());
    MakeImage("MiddleA", middle);
    GameObject* nested = MakeRect("Nested", middle);
    Canvas* sorted = nested->AddComponent<Canvas>();
    sorted->SetOverrideSorting(true);
    sorted->SetSortingOrder(10);
    MakeImage("NestedA", nested);
    MakeImage("MiddleB", middle);

    CanvasUpdate::Run();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"BottomA", "BottomB", "BottomB1", "MiddleA", "MiddleB",
                                                     "TopA", "NestedA"}));
    b2->Transform()->SetAsFirstSibling();
    CanvasUpdate::Run();
    EXPECT_EQ(DrawOrder().front(), "BottomB");
}

TEST_F(CanvasTest, DisabledCanvasesAndInactiveObjectsAreNotDrawn) {
    GameObject* canvas = MakeCanvas();
    GameObject* window = MakeRect("Window", canvas);
    Canvas* own = window->AddComponent<Canvas>();
    MakeImage("InWindow", window);
    Image* hidden = MakeImage("Hidden", canvas);
    Image* off = MakeImage("Off", canvas);
    MakeImage("Shown", canvas);
    hidden->Owner()->SetActive(false);
    off->SetEnabled(false);
    own->SetEnabled(false);
    CanvasUpdate::Run();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Shown"}));

    own->SetEnabled(true);
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    CanvasUpdate::Run();
    EXPECT_TRUE(CanvasUpdate::DrawList().empty());
}

TEST_F(CanvasTest, RectMasksClipToTheirCommonPart) {
    GameObject* canvas = MakeCanvas();
    GameObject* outer = MakeRect("Outer", canvas, {0, 0}, {200, 200});
    outer->AddComponent<RectMask2D>();
    GameObject* inner = MakeRect("Inner", outer, {100, 0}, {200, 50});
    inner->AddComponent<RectMask2D>();
    Image* image = MakeImage("Image", inner, {0, 0}, {500, 500});
    CanvasUpdate::Run();
    const CanvasElement* e = Find(image);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->clipped);
    // Outer covers x 300..500, y 200..400; inner x 400..600, y 275..325.
    EXPECT_EQ(e->clipRect, (Rect{400, 275, 100, 50}));
    EXPECT_TRUE(e->Contains({450, 300}));
    EXPECT_FALSE(e->Contains({350, 300}));
    EXPECT_FALSE(e->Contains({450, 340}));
}

TEST_F(CanvasTest, SimulatedNotchShrinksTheSafeArea) {
    ScreenSimulation::Apply(1080, 2340, {.top = 80, .bottom = 40, .left = 0, .right = 10});
    const Device::ScreenRect area = Device::Screen::SafeArea();
    EXPECT_EQ(area, (Device::ScreenRect{0, 40, 1070, 2220}));
    const ScreenInsets insets = ScreenSimulation::CurrentInsets();
    EXPECT_FLOAT_EQ(insets.top, 80.0f);
    EXPECT_FLOAT_EQ(insets.bottom, 40.0f);
    EXPECT_FLOAT_EQ(insets.right, 10.0f);
    EXPECT_EQ(Device::Screen::Width(), 1080);
}

}  // namespace
}  // namespace Engine::UI
