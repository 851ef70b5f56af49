/*
 * Checks that a pass which redoes only what was marked ends with the same draw list as one that
 * rebuilds everything. The fixture settles one canvas with three stacked rows; a test then changes
 * something, runs the pass and reads the list through DrawnNow. DrawnFromScratch marks everything
 * and runs another pass, which gives the list to compare against. A group that counts its width
 * passes shows which canvases were laid out, something the draw list alone can't tell.
 */
#include "platform/ui/CanvasUpdate.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

// A vertical group that counts its width passes, to see whether a pass laid it out at all.
class CountingGroup : public VerticalLayoutGroup {
public:
    // Counts before handing on to the real group, which must still run or the rows would never get
    // their widths. One layout of the list adds one.
    void SetLayoutHorizontal(const LayoutContext& context) override {
        ++passes;
        VerticalLayoutGroup::SetLayoutHorizontal(context);
    }
    int passes = 0;
};

// What the draw list says of one graphic, rounded to what a test can compare.
struct Drawn {
    std::string name;
    float left = 0, bottom = 0, right = 0, top = 0;
    float alpha = 1;
    bool raycastTarget = true;
    int sortingOrder = 0;

    // Compares every field, the floats exactly and without tolerance, so an incremental pass has
    // to reach the same numbers as a full one.
    bool operator==(const Drawn&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Drawn& d) {
        return out << d.name << " [" << d.left << "," << d.bottom << " .. " << d.right << "," << d.top
                   << "] alpha " << d.alpha << (d.raycastTarget ? " hit" : " no-hit") << " order "
                   << d.sortingOrder;
    }
};

// Copies names and numbers out of the draw list, because its pointers only hold until the next
// pass and tests compare lists across passes. Corner 0 serves as left and bottom, corner 2 as
// right and top.
std::vector<Drawn> DrawnNow() {
    std::vector<Drawn> out;
    for (const CanvasElement& e : CanvasUpdate::DrawList())
        out.push_back({e.graphic->Owner()->Name(), e.corners[0].x, e.corners[0].y, e.corners[2].x,
                       e.corners[2].y, e.alpha, e.raycastTarget, e.sortingOrder});
    return out;
}

// The draw list the pass would build with nothing kept from earlier passes.
std::vector<Drawn> DrawnFromScratch() {
    // This runs a real pass and lays the list out again, so take the incremental list and any pass
    // count to be compared before calling it.
    CanvasUpdate::MarkAllDirty(CanvasUpdate::Change::Structure);
    CanvasUpdate::Run();
    return DrawnNow();
}

// The result points into the given list and lives no longer than it; null means that nothing of
// that name was drawn.
const Drawn* Find(const std::vector<Drawn>& list, const std::string& name) {
    for (const Drawn& d : list)
        if (d.name == name) return &d;
    return nullptr;
}

// A canvas with a 200-wide list at its top-left: rows A, B, C of heights 10, 20 and 30 stacked
// by a vertical group that sets their widths and keeps their heights.
class CanvasUpdateTest : public UiTest {
public:
    // Ends with a frame, so each test starts from a settled canvas and the next pass has only the
    // test's own change to deal with.
    CanvasUpdateTest() {
        canvas = MakeCanvas();
        list = MakeRect("List", canvas);
        RT(list)->SetLayout({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 300});
        group = list->AddComponent<CountingGroup>();
        // With height control off the rows keep 10, 20 and 30. Expansion is off too, so the 240
        // units left over in the 300-high list are not shared out among them.
        group->SetChildControlHeight(false);
        group->SetChildForceExpandHeight(false);
        a = Row("A", 10);
        b = Row("B", 20);
        c = Row("C", 30);
        Frame();
    }
    // Without a parent the row goes into the list, where the group widens it from 50 to 200. The
    // image is what puts it in the draw list.
    GameObject* Row(const std::string& name, float height, GameObject* parent = nullptr) {
        GameObject* o = Bare(name, parent != nullptr ? parent : list, height);
        o->AddComponent<Image>();
        return o;
    }
    // A rectangle without components.
    GameObject* Bare(const std::string& name, GameObject* parent, float height) {
        return MakeRect(name, parent, {0, 0}, {50, height});
    }
    static RectTransform* R(GameObject* o) { return RectTransformOf(o); }
    // The top of a row on the screen (the list starts at y = 600).
    static float Top(const std::vector<Drawn>& drawn, const std::string& name) {
        const Drawn* d = Find(drawn, name);
        // A missing row gives -1, below the screen, so a comparison with an expected position
        // fails instead of dereferencing null.
        return d != nullptr ? d->top : -1.0f;
    }

    GameObject* canvas;
    GameObject* list;
    CountingGroup* group;
    GameObject* a;
    GameObject* b;
    GameObject* c;
};

// Going down from 600: A ends at 600 - 10 = 590, B at 590 - 20 = 570 and C at 570 - 30 = 540.
TEST_F(CanvasUpdateTest, RowsStartStacked) {
    const std::vector<Drawn> drawn = DrawnNow();
    EXPECT_THAT(drawn, ::testing::ElementsAre(Drawn{"A", 0, 590, 200, 600}, Drawn{"B", 0, 570, 200, 590},
                                              Drawn{"C", 0, 540, 200, 570}));
}

struct ChangeCase {
    const char* name;
    std::function<void(CanvasUpdateTest&)> change;
    // The change as seen in the next pass's draw list.
    std::function<void(const std::vector<Drawn>&)> expect;

    // GoogleTest finds this by argument lookup and prints the case name when a case fails, as
    // std::function has no readable form.
    friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

// Takes only the parameter interface, since the fixture already brings the GoogleTest base class
// and TestWithParam would add it a second time.
class ChangeKinds : public CanvasUpdateTest, public ::testing::WithParamInterface<ChangeCase> {};

// The cases are made when the tests are registered, before any fixture exists, so each change gets
// the fixture as an argument. A case that needs setup of its own runs a pass after it, leaving
// just the last call for the tested pass to notice.
std::vector<ChangeCase> Changes() {
    using T = CanvasUpdateTest;
    // The expectations outlive this function, so they capture this helper by value; a reference
    // would dangle by the time a test runs.
    auto top = [](const std::vector<Drawn>& d, const char* name) {
        const Drawn* found = Find(d, name);
        return found != nullptr ? found->top : -1.0f;
    };
    return {
        {"RowSize",
         [](T& t) {
             // A now ends at 600 - 40 = 560, where B starts, and C starts at 560 - 20 = 540. The
             // width of 50 is overruled by the group.
             T::R(t.a)->SetSizeDelta({50, 40});
         },
         [=](const auto& d) {
             EXPECT_FLOAT_EQ(top(d, "B"), 560);
             EXPECT_FLOAT_EQ(top(d, "C"), 540);
         }},
        {"ListAnchor",
         [](T& t) {
             // Stretched across the canvas: the rows follow its new width.
             T::R(t.list)->SetAnchorMax({1, 1});
         },
         [](const auto& d) { EXPECT_FLOAT_EQ(Find(d, "A")->right, 1000); }},
        {"ListPosition",
         [](T& t) {
             T::R(t.list)->SetAnchoredPosition({10, -5});
         },
         [=](const auto& d) {
             EXPECT_FLOAT_EQ(top(d, "A"), 595);
             EXPECT_FLOAT_EQ(Find(d, "A")->left, 10);
         }},
        {"Padding",
         [](T& t) {
             t.group->SetPadding({0, 0, 7, 0});
         },
         [=](const auto& d) { EXPECT_FLOAT_EQ(top(d, "A"), 593); }},
        {"Spacing", [](T& t) { t.group->SetSpacing(4); },
         [=](const auto& d) { EXPECT_FLOAT_EQ(top(d, "C"), 562); }},
        {"ChildOrder", [](T& t) { t.c->SetSiblingIndex(0); },
         [=](const auto& d) {
             EXPECT_EQ(d.front().name, "C");
             EXPECT_FLOAT_EQ(top(d, "A"), 570);
         }},
        {"Deactivated", [](T& t) { t.b->SetActive(false); },
         [=](const auto& d) {
             EXPECT_EQ(Find(d, "B"), nullptr);
             EXPECT_FLOAT_EQ(top(d, "C"), 590);
         }},
        {"BareSpacerActivated",
         [](T& t) {
             // Only a rectangle, no component: nothing but the hierarchy tells of it.
             GameObject* spacer = t.Bare("Spacer", t.list, 15);
             spacer->SetSiblingIndex(0);
             spacer->SetActive(false);
             // This pass settles the inactive spacer, so activation alone has to push A down by
             // 15.
             CanvasUpdate::Run();
             spacer->SetActive(true);
         },
         [=](const auto& d) { EXPECT_FLOAT_EQ(top(d, "A"), 585); }},
        {"ChildAdded", [](T& t) { t.Row("D", 5); },
         [=](const auto& d) { EXPECT_FLOAT_EQ(top(d, "D"), 540); }},
        {"ChildDestroyed", [](T& t) { DestroyImmediate(t.a); },
         [=](const auto& d) {
             EXPECT_EQ(Find(d, "A"), nullptr);
             EXPECT_FLOAT_EQ(top(d, "B"), 600);
         }},
        {"ChildMovedAway",
         [](T& t) {
             GameObject* other = t.Bare("Other", t.canvas, 10);
             // B leaves the group but stays on the same canvas, so C closes up to 590 right below
             // A.
             t.b->SetParent(other, false);
         },
         [=](const auto& d) { EXPECT_FLOAT_EQ(top(d, "C"), 590); }},
        {"GraphicDisabled", [](T& t) { t.b->GetComponent<Image>()->SetEnabled(false); },
         [=](const auto& d) {
             // Still laid out, no longer drawn.
             EXPECT_EQ(Find(d, "B"), nullptr);
             EXPECT_FLOAT_EQ(top(d, "C"), 570);
         }},
        {"IgnoredByLayout",
         [](T& t) {
             LayoutElement* e = t.b->AddComponent<LayoutElement>();
             // Adding the component is a change too. Settling it first means the flag's setter has
             // to mark the canvas by itself.
             CanvasUpdate::Run();
             e->SetIgnoreLayout(true);
         },
         [=](const auto& d) { EXPECT_FLOAT_EQ(top(d, "C"), 590); }},
        {"PreferredHeight",
         [](T& t) {
             // The preferred heights 10, 20 and 30 repeat the rows' old sizes, so turning height
             // control on moves nothing. Raising A to 25 then puts B at 600 - 25 = 575.
             t.group->SetChildControlHeight(true);
             float height = 10;
             for (GameObject* row : {t.a, t.b, t.c}) {
                 row->AddComponent<LayoutElement>()->SetPreferredHeight(height);
                 height += 10;
             }
             CanvasUpdate::Run();
             t.a->GetComponent<LayoutElement>()->SetPreferredHeight(25);
         },
         [=](const auto& d) { EXPECT_FLOAT_EQ(top(d, "B"), 575); }},
        {"RaycastTargetOff", [](T& t) { t.b->GetComponent<Image>()->SetRaycastTarget(false); },
         [](const auto& d) { EXPECT_FALSE(Find(d, "B")->raycastTarget); }},
        {"GroupAlpha",
         [](T& t) {
             CanvasGroup* g = t.list->AddComponent<CanvasGroup>();
             CanvasUpdate::Run();
             g->SetAlpha(0.25f);
         },
         [](const auto& d) { EXPECT_FLOAT_EQ(Find(d, "C")->alpha, 0.25f); }},
        {"RowScaled",
         [](T& t) {
             // Scaling changes the drawn corners but not the layout: C stays 200 wide around its
             // centre at 100, so its right edge lands at 100 + 200 * 0.5 / 2 = 150.
             T::R(t.c)->SetLocalScale({0.5f, 1, 1});
         },
         [](const auto& d) { EXPECT_FLOAT_EQ(Find(d, "C")->right, 150); }},
        {"PlainParentMoved",
         [](T& t) {
             // A plain object between the canvas and a graphic: its pose tells nobody.
             GameObject* holder = GameObject::Create("Holder", t.canvas);
             t.Row("Held", 10, holder);
             // Gets the new row into the kept draw list first, so that only the holder's move is
             // left to be picked up.
             CanvasUpdate::Run();
             holder->Transform()->SetLocalPosition({5, 0, 0});
         },
         [](const auto& d) { EXPECT_FLOAT_EQ(Find(d, "Held")->left, 380); }},
        {"ScreenResized", [](T&) { ScreenSimulation::Apply(1000, 500); },
         [=](const auto& d) { EXPECT_FLOAT_EQ(top(d, "A"), 500); }},
    };
}

TEST_P(ChangeKinds, ShowsInTheNextPassAsInAFreshOne) {
    GetParam().change(*this);
    CanvasUpdate::Run();
    // Copied before the fresh pass below replaces the draw list; otherwise the comparison would
    // hold a full rebuild against itself.
    const std::vector<Drawn> incremental = DrawnNow();
    GetParam().expect(incremental);
    EXPECT_EQ(incremental, DrawnFromScratch());
}

INSTANTIATE_TEST_SUITE_P(CanvasUpdate, ChangeKinds, ::testing::ValuesIn(Changes()),
                         [](const ::testing::TestParamInfo<ChangeCase>& caseInfo) {
                             // GoogleTest builds the test name from this, so case names must be
                             // unique and made of letters, digits or underscores.
                             return caseInfo.param.name;
                         });

TEST_F(CanvasUpdateTest, UnchangedFramesKeepPositionsAndSkipTheLayout) {
    const std::vector<Drawn> before = DrawnNow();
    const int passes = group->passes;
    Frame(3);
    CanvasUpdate::Run();
    EXPECT_EQ(DrawnNow(), before);
    // An equal draw list could also come from a needless new layout; the unchanged count rules
    // that out.
    EXPECT_EQ(group->passes, passes);
    // Setting what is already there is no change either.
    RT(a)->SetSizeDelta(RT(a)->SizeDelta());
    b->GetComponent<Image>()->SetEnabled(true);
    CanvasUpdate::Run();
    EXPECT_EQ(group->passes, passes);
    EXPECT_EQ(DrawnNow(), before);
}

TEST_F(CanvasUpdateTest, ChangeLaysOutOnceThenSettles) {
    const int passes = group->passes;
    RT(a)->SetSizeDelta({50, 40});
    Frame();
    // Exactly one more: zero would mean the change was missed, two that the pass laid out the list
    // twice for it.
    EXPECT_EQ(group->passes, passes + 1);
    // The rows the group moved are its own result, not a change to lay out again.
    Frame(2);
    EXPECT_EQ(group->passes, passes + 1);
    EXPECT_FLOAT_EQ(Top(DrawnNow(), "C"), 540);
}

TEST_F(CanvasUpdateTest, AChildMovedByHandIsPlacedBackByItsGroup) {
    // The group owns its rows' positions, so a move by hand marks the layout and the next pass
    // puts B back at 570 to 590.
    RT(b)->SetAnchoredPosition({30, -100});
    Frame();
    EXPECT_THAT(DrawnNow(), ::testing::Contains(Drawn{"B", 0, 570, 200, 590}));
}

TEST_F(CanvasUpdateTest, LabelTextChangeResizesAControlledRow) {
    // The group must control heights here, or the label would keep its 10 units whatever its text
    // says.
    group->SetChildControlHeight(true);
    GameObject* label = MakeRect("Label", list, {0, 0}, {50, 10});
    Text* text = label->AddComponent<Text>();
    text->SetText("one");
    Frame();
    const float before = RT(label)->Rect().height;
    text->SetText("one\ntwo\nthree");
    Frame();
    EXPECT_GT(RT(label)->Rect().height, before);
    EXPECT_EQ(DrawnNow(), DrawnFromScratch());
}

// Two canvases: a change in one lays out only that one, and the draw list keeps both in order.
TEST_F(CanvasUpdateTest, OtherCanvasesKeepTheirPartOfTheDrawList) {
    GameObject* second = MakeCanvas("Second", 1);
    GameObject* overlay = Row("Overlay", 10, second);
    // The second canvas has no layout group, so the overlay keeps the size it is given, measured
    // from the bottom-left corner.
    RT(overlay)->SetLayout({0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 40});
    Frame();
    const int passes = group->passes;
    RT(overlay)->SetSizeDelta({60, 60});
    Frame();
    EXPECT_EQ(group->passes, passes);
    std::vector<Drawn> drawn = DrawnNow();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn.back(), (Drawn{"Overlay", 0, 0, 60, 60, 1, true, 1}));
    EXPECT_EQ(drawn, DrawnFromScratch());

    // Sorting the second canvas below the first reorders the list without new layouts.
    const int rebuilt = group->passes;
    second->GetComponent<Canvas>()->SetSortingOrder(-1);
    Frame();
    drawn = DrawnNow();
    EXPECT_EQ(drawn.front().name, "Overlay");
    EXPECT_EQ(group->passes, rebuilt);
    EXPECT_EQ(drawn, DrawnFromScratch());

    // A canvas switched off and on again is built afresh, changes made meanwhile included.
    second->SetActive(false);
    Frame();
    EXPECT_EQ(DrawnNow().size(), 3u);
    // Resized while its canvas is off, so the new size can only show if enabling the canvas picks
    // it up.
    RT(overlay)->SetSizeDelta({20, 20});
    second->SetActive(true);
    Frame();
    // The temporary list lives until the comparison is done, so the pointer into it is good here
    // but must not be kept. The order is still -1 from the earlier change.
    EXPECT_EQ(*Find(DrawnNow(), "Overlay"), (Drawn{"Overlay", 0, 0, 20, 20, 1, true, -1}));
}

TEST_F(CanvasUpdateTest, ThePointerHitsWhereTheRowNowIs) {
    RT(a)->SetSizeDelta({50, 40});
    CanvasUpdate::Run();
    // y = 555 was in row C (540..570); now B spans 540..560.
    const RaycastResult hit = EventSystem::Raycast({100, 555});
    ASSERT_NE(hit.gameObject.Get(), nullptr);
    EXPECT_EQ(hit.gameObject.Get()->Name(), "B");
}

}  // namespace
}  // namespace Engine::UI
