/*
 * Checks the scrolling list by comparing its window, slot by slot, with rows computed from the
 * pivot alone. A typical test binds with SetUp, moves the content through ScrollTo, which also
 * runs the scroll step, and compares Window() with Expected(). The shared journal shows how many
 * clones were refilled and in what order. The geometry is fixed at a row every 100 units and six
 * slots, so pivots and positions can be worked out by hand.
 */
#include "ui/elements/InfiniteElementSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/ScrollRect.h"
#include "tests/support/LogCapture.h"
#include "ui/elements/ElementTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Engine::GameObject;
using Strings = std::vector<std::string>;

// Starting at 0 makes each value equal its row index; another start, such as 1000, tells a second
// binding from the first.
std::vector<int> Range(int from, int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), from);
    return values;
}

// A 500-high scroll view whose rows are 90 high with a gap of 10: rows every 100, six clones.
class InfiniteElementSetTest : public ListTest {
protected:
    InfiniteElementSetTest() {
        GameObject* scrollObject = MakeRect("Scroll", canvas, {0, 0}, {300, 500});
        scroll = scrollObject->AddComponent<Engine::UI::ScrollRect>();
        GameObject* viewport = MakeRect("Viewport", scrollObject, {0, 0}, {300, 500});
        GameObject* contentObject = MakeRect("Content", viewport, {0, 0}, {0, 0});
        content = RT(contentObject);
        // Anchored and pivoted at the top edge, so the content grows downwards and y = 0 shows the
        // first row.
        content->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        scroll->SetViewport(RT(viewport));
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // The tests also scroll past both ends, for example to -300 and 20000, so the scroll view
        // must not limit the position.
        scroll->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);

        // The list object sits outside the scroll view, so finding clones under the content proves
        // that the binding put them there.
        GameObject* rows = MakeRect("Rows", canvas);
        row = MakeRow(rows, "Row", 90.0f);
        set = rows->AddComponent<InfiniteElementSet>();
        set->SetTemplate(row);
        set->SetSpacing(10.0f);
        set->SetScrollRect(scroll);
    }

    // Stands in for the owner's frame call: nothing is recycled until UpdateElements runs, here
    // with the types used at the binding.
    void ScrollTo(float y) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, y});
        set->UpdateElements<NumberRow, int>();
    }

    // Equality compares y exactly, which holds because the positions are multiples of 100 that a
    // float represents without rounding.
    struct Row {
        int value;
        float y;
        bool shown;
        bool operator==(const Row&) const = default;
    };
    friend void PrintTo(const Row& r, std::ostream* os) {
        *os << "{" << r.value << ", " << r.y << ", " << r.shown << "}";
    }

    // The window, slot by slot.
    std::vector<Row> Window() const {
        std::vector<Row> rows;
        for (int s = 0; s < set->VisibleElementCount(); ++s) {
            auto* element = dynamic_cast<NumberRow*>(set->WindowElementAt(s));
            // Empty slots are left out, so a list of three values yields three rows although the
            // window has six slots.
            if (element == nullptr) continue;
            rows.push_back({element->Value(), RT(element->Owner())->AnchoredPosition().y,
                            element->Owner()->ActiveSelf()});
        }
        return rows;
    }
    // What the window must show at a pivot: rows pivot..pivot+count-1 in place.
    static std::vector<Row> Expected(int pivot, int count = 6, int offset = 0) {
        std::vector<Row> rows;
        // The offset is the value bound to row 0: Expected(2, 6, 1000) runs from value 1002 at y =
        // -200 to 1007 at y = -700.
        for (int k = pivot; k < pivot + count; ++k)
            rows.push_back({offset + k, -100.0f * static_cast<float>(k), true});
        return rows;
    }
    // Counts attempts, since NumberRow writes its "fill" line before it may throw.
    int Fills() const {
        int n = 0;
        for (const std::string& line : Journal())
            if (line.rfind("fill ", 0) == 0) ++n;
        return n;
    }

    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    NumberRow* row = nullptr;
    InfiniteElementSet* set = nullptr;
};

TEST_F(InfiniteElementSetTest, BindingFillsOneWindowOfRowsAtTheTop) {
    set->SetUp<NumberRow>(Range(0, 100));
    EXPECT_FLOAT_EQ(set->ElementHeight(), 100.0f);
    EXPECT_EQ(set->VisibleElementCount(), 6);
    EXPECT_EQ(set->CurrentPivot(), 0);
    // The content is sized for all 100 values, not just for the six clones.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 10000.0f);
    EXPECT_EQ(Window(), Expected(0));
    EXPECT_EQ(set->ElementCount(), 6);
    EXPECT_EQ(content->Owner()->ChildCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Clone(*set, i)->Owner()->Parent(), content->Owner());
        EXPECT_EQ(Clone(*set, i)->inits, 1);
    }
    EXPECT_FALSE(row->Owner()->ActiveSelf());
}

TEST_F(InfiniteElementSetTest, ScrollPositionPicksTheFirstRow) {
    struct Case {
        float y;
        int pivot;
    };
    // ceil((y - h) / h), clamped to 0 .. values - window; an exact multiple k*h starts at k-1.
    const std::vector<Case> cases = {{0, 0},   {99, 0},    {100, 0},   {101, 1},    {200, 1},
                                     {250, 2}, {9400, 93}, {9500, 94}, {20000, 94}, {-300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // A binding resets the pivot but not the content, so both are put back to the top to keep
        // the cases independent.
        content->SetAnchoredPosition({0, 0});
        set->SetUp<NumberRow>(Range(0, 100));
        ScrollTo(c.y);
        EXPECT_EQ(set->CurrentPivot(), c.pivot);
        EXPECT_EQ(Window(), Expected(c.pivot));
        EXPECT_EQ(set->ElementCount(), 6);
    }
}

TEST_F(InfiniteElementSetTest, RowsLeavingOneEndComeBackAtTheOther) {
    set->SetUp<NumberRow>(Range(0, 100));
    NumberRow* first = Clone(*set, 0);
    NumberRow* second = Clone(*set, 1);
    Journal().clear();
    // y = 250 asks for pivot 2, so two clones move: row 0 goes from 0 to -600 and row 1 from -100
    // to -700.
    ScrollTo(250);
    EXPECT_EQ(Journal(), (Strings{"fill 6", "fill 7"}));
    EXPECT_EQ(first->Value(), 6);
    EXPECT_FLOAT_EQ(RT(first->Owner())->AnchoredPosition().y, -600.0f);
    EXPECT_EQ(second->Value(), 7);
    EXPECT_FLOAT_EQ(RT(second->Owner())->AnchoredPosition().y, -700.0f);
    EXPECT_EQ(Window(), Expected(2));

    Journal().clear();
    ScrollTo(0);
    EXPECT_EQ(Journal(), (Strings{"fill 1", "fill 0"}));  // the clone of 7 first, then that of 6
    EXPECT_EQ(second->Value(), 1);
    EXPECT_EQ(first->Value(), 0);
    EXPECT_EQ(Window(), Expected(0));

    Journal().clear();
    ScrollTo(40);  // less than a row: nothing moves
    EXPECT_TRUE(Journal().empty());
}

TEST_F(InfiniteElementSetTest, AJumpEndsWhereASlowScrollEnds) {
    set->SetUp<NumberRow>(Range(0, 100));
    Journal().clear();
    // ceil((950 - 100) / 100) = 9, and the step recycles one row at a time even in a jump.
    ScrollTo(950);
    EXPECT_EQ(Fills(), 9);  // one rebinding per row passed
    const std::vector<Row> jumped = Window();
    EXPECT_EQ(jumped, Expected(9));

    content->SetAnchoredPosition({0, 0});
    set->SetUp<NumberRow>(Range(0, 100));
    for (float y = 0; y <= 950; y += 10) ScrollTo(y);
    EXPECT_EQ(Window(), jumped);

    // And back up in one jump.
    ScrollTo(0);
    EXPECT_EQ(Window(), Expected(0));
}

TEST_F(InfiniteElementSetTest, NeverMoreClonesThanTheWindowWhileScrollingThrough) {
    set->SetUp<NumberRow>(Range(0, 100));
    // Steps of 37 and later 53 do not divide the row distance, so the window is checked at many
    // different offsets within a row.
    for (float y = 0; y <= 9600; y += 37) {
        ScrollTo(y);
        ASSERT_EQ(Window(), Expected(set->CurrentPivot())) << y;
    }
    // The last stop, 9583, would give pivot 95; the limit is 100 values - 6 slots = 94.
    EXPECT_EQ(set->CurrentPivot(), 94);
    for (float y = 9600; y >= -100; y -= 53) {
        ScrollTo(y);
        ASSERT_EQ(Window(), Expected(set->CurrentPivot())) << y;
    }
    EXPECT_EQ(set->CurrentPivot(), 0);
    EXPECT_EQ(set->ElementCount(), 6);
    // Recycling refills a clone but never initialises it again.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Clone(*set, i)->inits, 1);
}

TEST_F(InfiniteElementSetTest, FewerValuesThanTheWindowNeverScroll) {
    set->SetUp<NumberRow>(Range(0, 3));
    EXPECT_EQ(set->ElementCount(), 3);
    EXPECT_EQ(Window(), Expected(0, 3));
    Journal().clear();
    // At 500 the target is limited to 3 - 6 = -3 and at -50 it is raised to 0; both must leave the
    // pivot at 0.
    for (float y : {0.0f, 500.0f, 5000.0f, -50.0f}) {
        ScrollTo(y);
        EXPECT_EQ(set->CurrentPivot(), 0) << y;
    }
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Window(), Expected(0, 3));
}

TEST_F(InfiniteElementSetTest, RebindingResetsTheWindowWithoutMovingTheContent) {
    set->SetUp<NumberRow>(Range(0, 100));
    ScrollTo(250);
    set->SetUp<NumberRow>(Range(1000, 50));
    // The window is back at row 0 while the content still stands at 250, so the rows match the
    // view again only after the next scroll step.
    EXPECT_EQ(set->CurrentPivot(), 0);
    EXPECT_EQ(Window(), Expected(0, 6, 1000));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 250.0f);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 5000.0f);
    set->UpdateElements<NumberRow, int>();
    EXPECT_EQ(Window(), Expected(2, 6, 1000));

    // A shorter list hides the clones it does not need.
    set->SetUp<NumberRow>(Range(0, 2));
    EXPECT_EQ(set->ActiveElementsCount(), 2);
    EXPECT_EQ(set->ElementCount(), 6);
}

TEST_F(InfiniteElementSetTest, EmptyOrUnboundListRestsAtTheScrollStep) {
    ScrollTo(500);  // before any binding
    EXPECT_EQ(set->CurrentPivot(), 0);
    set->SetUp<NumberRow>(Range(0, 100));
    // An empty binding still stores a value list, so this reaches the size check in
    // UpdateElements, whereas the call before any binding stops at the null one.
    set->SetUp<NumberRow>(std::vector<int>{});
    Journal().clear();
    ScrollTo(900);
    EXPECT_EQ(set->CurrentPivot(), 0);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(set->ActiveElementsCount(), 0);
}

TEST_F(InfiniteElementSetTest, MisconfiguredListLogsAndChangesNothing) {
    set->SetUp<NumberRow>(Range(0, 10));
    // Ten values give the shared content a height of 1000, the mark that a refused binding must
    // leave alone.
    struct Case {
        const char* name;
        void (*breakIt)(InfiniteElementSet&, NumberRow&);
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no scroll view", [](InfiniteElementSet& s, NumberRow&) { s.SetScrollRect(nullptr); },
         "Cannot init InfiniteElementSet <b>Rows</b>, its scroll view has no content!"},
        {"flat rows",
         [](InfiniteElementSet& s, NumberRow& r) {
             s.SetSpacing(0.0f);
             Engine::UI::RectTransformOf(r.Owner())->SetSizeDelta({200, 0});
         },
         "Cannot init InfiniteElementSet <b>Rows</b>, row height 0.000000 does not fit its view!"},
        {"no template", [](InfiniteElementSet& s, NumberRow&) { s.SetTemplate(nullptr); },
         "Cannot init ElementSet <b>Rows</b>, element source is null!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named "Rows" like the fixture's list, because the expected messages contain the object's
        // name.
        InfiniteElementSet* fresh = MakeRect("Rows", canvas)->AddComponent<InfiniteElementSet>();
        NumberRow* source = MakeRow(fresh->Owner(), "Row", 90.0f);
        fresh->SetTemplate(source);
        fresh->SetScrollRect(scroll);
        c.breakIt(*fresh, *source);
        ::Test::LogCapture log;
        fresh->SetUp<NumberRow>(Range(0, 100));
        EXPECT_EQ(log.Lines(Engine::Log::Level::Error), (Strings{c.message}));
        EXPECT_EQ(fresh->ElementCount(), 0);
        EXPECT_FLOAT_EQ(content->SizeDelta().y, 1000.0f);  // the working list's content is untouched
    }
}

TEST_F(InfiniteElementSetTest, ScrollStepWithOtherTypesIsACastError) {
    set->SetUp<NumberRow>(Range(0, 100));
    content->SetAnchoredPosition({0, 500});
    // The value type is checked before the pivot is computed, so nothing moves although y = 500
    // asks for pivot 4. The extra parentheses keep the macro from splitting the call at the
    // template's comma.
    EXPECT_THROW((set->UpdateElements<LabelRow, std::pair<std::string, std::string>>()), std::bad_cast);
    EXPECT_EQ(set->CurrentPivot(), 0);
    EXPECT_EQ(Window(), Expected(0));
}

TEST_F(InfiniteElementSetTest, NonNumericScrollPositionMovesNothing) {
    set->SetUp<NumberRow>(Range(0, 100));
    ScrollTo(250);
    Journal().clear();
    // TargetPivot answers a NaN or infinite position with the current pivot, as neither could be
    // converted to an int.
    ScrollTo(std::numeric_limits<float>::quiet_NaN());
    ScrollTo(std::numeric_limits<float>::infinity());
    EXPECT_EQ(set->CurrentPivot(), 2);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(InfiniteElementSetTest, FailingFillsLeaveAConsistentWindow) {
    // At the binding: the rows before the failing value stay, and the list rests.
    NumberRow::failingValue = 3;
    EXPECT_THROW(set->SetUp<NumberRow>(Range(0, 100)), std::runtime_error);
    // The clone for value 3 is switched off when its fill throws, and rows 4 and 5 are never made.
    EXPECT_EQ(Shown(*set), (std::vector<int>{0, 1, 2}));
    Journal().clear();
    ScrollTo(500);
    EXPECT_TRUE(Journal().empty());

    // At the scroll step: the failing row has already moved into place.
    NumberRow::failingValue = 7;
    content->SetAnchoredPosition({0, 0});
    set->SetUp<NumberRow>(Range(0, 100));
    // Pivot 2 needs two refills: value 6 succeeds, then value 7 throws after the pivot and the
    // clone's position have been updated.
    EXPECT_THROW(ScrollTo(250), std::runtime_error);
    EXPECT_EQ(set->CurrentPivot(), 2);
    auto* moved = dynamic_cast<NumberRow*>(set->WindowElementAt(5));
    ASSERT_NE(moved, nullptr);
    EXPECT_FLOAT_EQ(RT(moved->Owner())->AnchoredPosition().y, -700.0f);

    NumberRow::failingValue = -1;
    // Moving from pivot 2 to 5 refills only rows 8, 9 and 10. Row 7 is not filled again, so the
    // check also expects its clone to have kept the value 7 despite the throw.
    ScrollTo(550);
    EXPECT_EQ(Window(), Expected(5));
}

TEST_F(InfiniteElementSetTest, ClickHandlerFormReachesTheScrollingBinding) {
    ClickTaker* taker = GameObject::Create("Taker")->AddComponent<ClickTaker>();
    set->SetUp<NumberRow>(Range(0, 100), taker, &ClickTaker::Take);
    ASSERT_EQ(set->ElementCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Clone(*set, i)->Owner()->Parent(), content->Owner());
        EXPECT_EQ(Clone(*set, i)->OnClick().ListenerCount(), 1);
    }
    ScrollTo(250);
    Engine::UI::PointerEventData click;
    // Clone 0 is the first one made, not the top slot: after the scroll it shows row 6, so the
    // handler must see the current value 6 and not the 0 it was first bound to.
    Clone(*set, 0)->OnPointerClick(click);
    ASSERT_EQ(taker->taken.size(), 1u);
    EXPECT_EQ(taker->taken[0]->Value(), 6);
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
