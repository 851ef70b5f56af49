#include "ui/elements/PacedElementSet.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "ui/elements/ElementTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Engine::GameObject;
using Ints = std::vector<int>;

Ints Range(int from, int count) {
    Ints values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), from);
    return values;
}

// Three new clones a frame.
class PacedElementSetTest : public ListTest {
protected:
    PacedElementSetTest() {
        GameObject* list = MakeRect("List", canvas, {0, 0}, {800, 600});
        row = MakeRow(list);
        set = list->AddComponent<PacedElementSet>();
        set->SetTemplate(row);
        set->SetClonesPerFrame(3);
    }

    // The values of the shown clones in the order of the list's children (its layout order).
    Ints ShownInChildOrder() const {
        Ints values;
        GameObject* list = set->Owner();
        for (int i = 0; i < list->ChildCount(); ++i)
            if (GameObject* child = list->Child(i); child->ActiveSelf())
                if (auto* number = child->GetComponent<NumberRow>()) values.push_back(number->Value());
        return values;
    }

    NumberRow* row = nullptr;
    PacedElementSet* set = nullptr;
};

// Each step binds (or only runs frames) and shows what the list holds after it: the clones there
// are filled at once, up to three more are made, and each frame makes the next three in order.
TEST_F(PacedElementSetTest, MakesAFewNewClonesAFrameAndFillsExistingOnesAtOnce) {
    const struct Step {
        const char* name;
        bool bind;
        Ints values;
        int frames;
        Ints shown;
        int clones, pending;
    } steps[] = {
        {"a long first binding makes three", true, Range(0, 10), 0, Range(0, 3), 3, 7},
        {"one frame: three more", false, {}, 1, Range(0, 6), 6, 4},
        {"the rest, the last frame makes one", false, {}, 2, Range(0, 10), 10, 0},
        {"nothing left: frames make nothing", false, {}, 3, Range(0, 10), 10, 0},
        {"shorter: existing clones only", true, Range(20, 4), 0, Range(20, 4), 10, 0},
        {"longer by at most three: at once", true, Range(30, 13), 0, Range(30, 13), 13, 0},
        {"longer by more: existing and three", true, Range(50, 20), 0, Range(50, 16), 16, 4},
        {"then the last four over two frames", false, {}, 2, Range(50, 20), 20, 0},
        {"empty", true, {}, 1, {}, 20, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.bind) set->SetUp<NumberRow>(step.values);
        Frame(step.frames);
        EXPECT_EQ(ShownInChildOrder(), step.shown);
        EXPECT_EQ(Shown(*set), step.shown);
        EXPECT_EQ(set->ElementCount(), step.clones);
        EXPECT_EQ(set->PendingCount(), step.pending);
    }
    for (int i = 0; i < set->ElementCount(); ++i) EXPECT_EQ(Clone(*set, i)->inits, 1) << "clone " << i;
}

// What was left over of a binding never shows once the list was bound again or cleared.
TEST_F(PacedElementSetTest, ANewBindingOrClearDropsTheValuesLeftOver) {
    set->SetUp<NumberRow>(Range(0, 10));
    set->SetUp<NumberRow>(Ints{7, 8});
    Frame(5);
    EXPECT_EQ(ShownInChildOrder(), (Ints{7, 8}));
    EXPECT_EQ(set->ElementCount(), 3);

    set->SetUp<NumberRow>(Range(0, 10));
    set->Clear();
    Frame(5);
    EXPECT_EQ(ShownInChildOrder(), Ints{});
    EXPECT_EQ(set->PendingCount(), 0);
    EXPECT_EQ(set->ElementCount(), 6);
}

// Bindings that cannot be finished later make every clone at once.
TEST_F(PacedElementSetTest, BindingsWithTheCallersFunctionOrAHandlerAreNotPaced) {
    auto* taker = GameObject::Create("Taker")->AddComponent<ClickTaker>();
    const struct {
        const char* name;
        int perFrame;
        void (*bind)(PacedElementSet&, ClickTaker*, const Ints&);
    } cases[] = {
        {"the caller's function", 3,
         [](PacedElementSet& s, ClickTaker*, const Ints& v) {
             s.SetUp<NumberRow>(v, [](int value, NumberRow& e) { e.SetUp(value); });
         }},
        {"a click handler", 3,
         [](PacedElementSet& s, ClickTaker* t, const Ints& v) {
             s.SetUp<NumberRow>(v, t, &ClickTaker::Take);
         }},
        {"no pace set", 0, [](PacedElementSet& s, ClickTaker*, const Ints& v) { s.SetUp<NumberRow>(v); }},
    };
    int offset = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set->SetClonesPerFrame(c.perFrame);
        offset += 100;
        c.bind(*set, taker, Range(offset, 8 + offset / 100));
        EXPECT_EQ(ShownInChildOrder(), Range(offset, 8 + offset / 100));
        EXPECT_EQ(set->PendingCount(), 0);
    }
    // Every clone of the handler's binding took the handler.
    set->SetUp<NumberRow>(Range(0, 10), taker, &ClickTaker::Take);
    for (int i = 0; i < set->ElementCount(); ++i) EXPECT_EQ(Clone(*set, i)->OnClick().ListenerCount(), 1);
}

// A value whose fill fails in a later frame ends the binding there: what was shown stays, the
// failing clone is hidden, the rest is dropped and the failure logged.
TEST_F(PacedElementSetTest, AFailingLaterFillKeepsWhatShowsAndDropsTheRest) {
    NumberRow::failingValue = 4;
    set->SetUp<NumberRow>(Range(0, 10));
    ::Test::LogCapture log;
    Frame(3);
    EXPECT_EQ(ShownInChildOrder(), (Ints{0, 1, 2, 3}));
    EXPECT_EQ(set->PendingCount(), 0);
    EXPECT_TRUE(log.HasSubstring("cannot show 4"));
    NumberRow::failingValue = -1;
    set->SetUp<NumberRow>(Range(0, 5));
    EXPECT_EQ(ShownInChildOrder(), Range(0, 5));
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
