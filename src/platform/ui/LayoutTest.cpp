#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

class LayoutTest : public UiTest {
protected:
    LayoutTest() {
        canvas = MakeCanvas();
        // 200x300, pivot at the centre: its rectangle is (-100,-150)..(100,150).
        group = MakeRect("Group", canvas, {0, 0}, {200, 300});
    }
    LayoutElement* Child(const std::string& name, float minSize, float preferred, float flexible = -1) {
        GameObject* o = MakeRect(name, group, {0, 0}, {30, 25});
        LayoutElement* e = o->AddComponent<LayoutElement>();
        e->SetMinWidth(minSize);
        e->SetMinHeight(minSize);
        e->SetPreferredWidth(preferred);
        e->SetPreferredHeight(preferred);
        e->SetFlexibleWidth(flexible);
        e->SetFlexibleHeight(flexible);
        children.push_back(RT(o));
        return e;
    }
    // A child's rectangle in the group's space.
    Rect Placed(int i) {
        RectTransform* rt = children[static_cast<size_t>(i)];
        Rect r = rt->Rect();
        r.x += rt->LocalPosition().x;
        r.y += rt->LocalPosition().y;
        return r;
    }
    void ExpectPlaced(int i, Rect expected) {
        SCOPED_TRACE(i);
        const Rect r = Placed(i);
        EXPECT_NEAR(r.x, expected.x, 1e-3f);
        EXPECT_NEAR(r.y, expected.y, 1e-3f);
        EXPECT_NEAR(r.width, expected.width, 1e-3f);
        EXPECT_NEAR(r.height, expected.height, 1e-3f);
    }
    GameObject* canvas;
    GameObject* group;
    std::vector<RectTransform*> children;
};

struct VerticalCase {
    const char* name;
    bool controlSize;
    bool forceExpand;
    TextAnchor alignment;
    Rect first;
    Rect second;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenByItsSettings) {
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({10, 10, 20, 20});
    layout->SetSpacing(5);
    for (int i = 0; i < 3; ++i) Child("C" + std::to_string(i), 20, 40);
    const float grown = 40.0f + 130.0f / 3.0f;
    const VerticalCase cases[] = {
        // Surplus shared out: 300 - (40 + 120 + 10) = 130 between three children.
        {"control, expand",
         true,
         true,
         TextAnchor::UpperLeft,
         {-90, 130 - grown, 180, grown},
         {-90, 130 - 2 * grown - 5, 180, grown}},
        {"control, no expand", true, false, TextAnchor::UpperLeft, {-90, 90, 40, 40}, {-90, 45, 40, 40}},
        {"control, centred", true, false, TextAnchor::MiddleCenter, {-20, 25, 40, 40}, {-20, -20, 40, 40}},
        // Children keep their own 30x25 and are only moved.
        {"no control, lower right",
         false,
         false,
         TextAnchor::LowerRight,
         {60, -70, 30, 25},
         {60, -100, 30, 25}},
    };
    for (const VerticalCase& c : cases) {
        SCOPED_TRACE(c.name);
        layout->SetChildControlWidth(c.controlSize);
        layout->SetChildControlHeight(c.controlSize);
        layout->SetChildForceExpandWidth(c.forceExpand);
        layout->SetChildForceExpandHeight(c.forceExpand);
        layout->SetChildAlignment(c.alignment);
        for (RectTransform* rt : children) rt->SetSizeDelta({30, 25});
        CanvasUpdate::Run();
        ExpectPlaced(0, c.first);
        ExpectPlaced(1, c.second);
    }
    EXPECT_FLOAT_EQ(layout->PreferredHeight(), 40 + 3 * 25 + 10);
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibilityAndShrinksTowardsMinimum) {
    RT(group)->SetSizeDelta({300, 100});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    Child("A", 20, 50, 1);
    Child("B", 20, 50, 2);
    Child("C", 20, 50, 0);
    CanvasUpdate::Run();
    ExpectPlaced(0, {-150, -50, 100, 100});
    ExpectPlaced(1, {-50, -50, 150, 100});
    ExpectPlaced(2, {100, -50, 50, 100});

    RT(group)->SetSizeDelta({120, 100});
    CanvasUpdate::Run();
    // Between minimum (60 in all) and preferred (150): two thirds of the way.
    EXPECT_NEAR(Placed(0).width, 40.0f, 1e-3f);
    EXPECT_NEAR(Placed(2).x, 20.0f, 1e-3f);

    layout->SetReverseArrangement(true);
    CanvasUpdate::Run();
    EXPECT_NEAR(Placed(2).x, -60.0f, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({50, 40});
    grid->SetSpacing({10, 5});
    for (int i = 0; i < 5; ++i) Child("G" + std::to_string(i), -1, -1);
    CanvasUpdate::Run();
    // Three columns fit into 200.
    ExpectPlaced(0, {-100, 110, 50, 40});
    ExpectPlaced(2, {20, 110, 50, 40});
    ExpectPlaced(3, {-100, 65, 50, 40});
    EXPECT_FLOAT_EQ(grid->PreferredHeight(), 85.0f);

    grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(TextAnchor::LowerRight);
    CanvasUpdate::Run();
    // Two columns, three rows, filled from the bottom right.
    ExpectPlaced(0, {50, -150, 50, 40});
    ExpectPlaced(1, {-10, -150, 50, 40});
    ExpectPlaced(4, {50, -60, 50, 40});
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheGroupsPreferredSize) {
    RT(group)->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(5);
    layout->SetChildForceExpandHeight(false);
    auto* fitter = group->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Child("Row" + std::to_string(i), 10, 40);
    // A wrapped label: 10 characters fit the canvas width of 800 at size 160 (80 wide each).
    Text* text = MakeRect("Label", group)->AddComponent<Text>();
    text->SetFontSize(160);
    text->SetText("aaaaaaaaaa aaaaaaaaaa");
    CanvasUpdate::Run();
    EXPECT_FLOAT_EQ(RT(group)->Rect().height, 3 * 40 + 3 * 5 + 2 * 160);
    EXPECT_FLOAT_EQ(RT(group)->AnchorMax().y, 1.0f);

    children[1]->Owner()->SetActive(false);
    children[2]->Owner()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    CanvasUpdate::Run();
    EXPECT_FLOAT_EQ(RT(group)->Rect().height, 40 + 5 + 2 * 160);
}

TEST_F(LayoutTest, LayoutElementsOutrankWhatGraphicsAsk) {
    GameObject* o = MakeRect("Icon", group);
    Image* image = o->AddComponent<Image>();
    image->SetSprite(std::make_shared<Sprite>(64, 32, std::vector<uint8_t>(64 * 32 * 4, 0)));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(RT(o), 0), 64.0f);
    LayoutElement* e = o->AddComponent<LayoutElement>();
    e->SetPreferredWidth(10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(RT(o), 0), 10.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(RT(o), 1), 32.0f);
    e->SetMinWidth(30);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(RT(o), 0), 30.0f);
    e->SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(RT(o), 0), 64.0f);
}

TEST_F(LayoutTest, ForcedRebuildLaysOutOneSubtreeAtOnce) {
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    Child("A", 0, 70);
    CanvasUpdate::ForceRebuildLayoutImmediate(RT(group));
    EXPECT_FLOAT_EQ(Placed(0).width, 70.0f);
}

}  // namespace
}  // namespace Engine::UI
