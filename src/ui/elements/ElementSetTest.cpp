/*
 * Tests the list and its click handling on real objects under a canvas. One fixture builds a list
 * with a template row, and a second adds a click receiver and simulated taps. NumberRow writes its
 * init, show, hide, fill and click steps to a shared journal, so tests compare whole sequences of
 * calls and clear the journal before the step they examine. The rest is checked through the
 * clones' own counters, the values shown and the captured error log.
 */
#include "ui/elements/ElementSet.h"

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reflect/Instantiate.h"
#include "tests/support/LogCapture.h"
#include "ui/elements/ElementTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Engine::GameObject;
using Strings = std::vector<std::string>;

// Gives each test a list named "List" whose template is a NumberRow; the name reappears in the
// expected error messages.
class ElementSetTest : public ListTest {
protected:
    ElementSetTest() {
        GameObject* list = MakeRect("List", canvas, {0, 0}, {800, 600});
        // The template is made before any clone, so it stays child 0 of the list and clone i is
        // child i + 1.
        row = MakeRow(list);
        set = list->AddComponent<ElementSet>();
        set->SetTemplate(row);
    }

    // Binds and checks the list's invariants against the sequence.
    void BindAndCheck(const std::vector<int>& values, int expectedClones) {
        // Reads the members set and row, so a test using another list must assign both first.
        set->SetUp<NumberRow>(values);
        ASSERT_EQ(set->ElementCount(), expectedClones);
        for (int i = 0; i < expectedClones; ++i) {
            NumberRow* clone = Clone(*set, i);
            ASSERT_NE(clone, nullptr);
            // Holds after every binding, not just the first: reuse must not run Init again.
            EXPECT_EQ(clone->inits, 1) << "clone " << i;
            const bool bound = i < static_cast<int>(values.size());
            // Clones past the end of the sequence must exist but be inactive.
            EXPECT_EQ(clone->Owner()->ActiveSelf(), bound) << "clone " << i;
            if (bound) {
                EXPECT_EQ(clone->Value(), values[static_cast<std::size_t>(i)]) << "clone " << i;
            }
        }
        EXPECT_FALSE(row->Owner()->ActiveSelf());
        EXPECT_EQ(set->ActiveElementsCount(), static_cast<int>(values.size()));
    }

    NumberRow* row = nullptr;
    ElementSet* set = nullptr;
};

// Each case binds sequences one after another; clone i must serve value i every time, the
// clone count must be the longest length so far, and no clone is ever initialised twice.
TEST_F(ElementSetTest, ReusesClonesByPositionAcrossBindings) {
    // The first case has lengths 5, 3 and 6, so the expected clone counts after its bindings are
    // 5, 5 and 6.
    const std::vector<std::vector<std::vector<int>>> cases = {
        {{1, 2, 3, 4, 5}, {6, 7, 8}, {9, 10, 11, 12, 13, 14}},  // shorter, then longer
        {{1, 2, 3}, {4, 5, 6}},                                 // equal
        {{1, 2}, {3, 4, 5, 6}},                                 // longer
        {{1, 2, 3, 4}, {}, {5, 6, 7, 8}},                       // empty in between
    };
    for (const auto& bindings : cases) {
        SCOPED_TRACE(testing::PrintToString(bindings));
        GameObject* list = MakeRect("Case", canvas);
        NumberRow* source = MakeRow(list);
        // Replaces the fixture's list, because BindAndCheck works on the members; each case thus
        // starts with no clones.
        set = list->AddComponent<ElementSet>();
        set->SetTemplate(source);
        row = source;
        std::vector<NumberRow*> clones;
        std::size_t longest = 0;
        for (const auto& values : bindings) {
            // Clones are never given back, so the expected count follows the running maximum
            // rather than the current length.
            longest = std::max(longest, values.size());
            BindAndCheck(values, static_cast<int>(longest));
            // Compares pointers with those from the previous binding; on the first pass clones is
            // still empty and nothing is compared.
            for (std::size_t i = 0; i < clones.size(); ++i)
                EXPECT_EQ(Clone(*set, static_cast<int>(i)), clones[i]) << "clone " << i << " was replaced";
            clones.clear();
            for (int i = 0; i < set->ElementCount(); ++i) clones.push_back(Clone(*set, i));
        }
        // The children's order is the list's order, after the template.
        ASSERT_EQ(list->ChildCount(), static_cast<int>(longest) + 1);
        // Also shows that binding appends behind the template and never reorders it.
        EXPECT_EQ(list->Child(0), source->Owner());
        for (int i = 0; i < static_cast<int>(longest); ++i)
            EXPECT_EQ(list->Child(i + 1), clones[static_cast<std::size_t>(i)]->Owner());
    }
}

TEST_F(ElementSetTest, InitShowAndFillRunInOrderEachBinding) {
    set->SetUp<NumberRow>(std::vector<int>{7, 8});
    // The first value is finished before the second clone is even made, hence two full groups
    // rather than two inits followed by two shows.
    EXPECT_EQ(Journal(), (Strings{"init", "show", "fill 7", "init", "show", "fill 8"}));
    EXPECT_TRUE(Clone(*set, 0)->activeWhenFilled);

    Journal().clear();
    set->SetUp<NumberRow>(std::vector<int>{9});
    // Both hides come from Clear, which covers every clone before the walk starts. No init appears
    // because clone 0 is reused.
    EXPECT_EQ(Journal(), (Strings{"hide", "hide", "show", "fill 9"}));
    // A hidden clone keeps its last value until a binding overwrites it.
    EXPECT_EQ(Clone(*set, 1)->Value(), 8);
    // The same clone took the first value of both bindings.
    EXPECT_EQ(Clone(*set, 0)->filled, (std::vector<int>{7, 9}));
}

TEST_F(ElementSetTest, FillsThroughAnInitMethodWithAnyRange) {
    // A std::list has no random access, so this also covers ranges that can only be walked. The
    // strings need not convert to the row's int, since the init method does the filling.
    std::list<std::string> words{"a", "bb", "ccc"};
    std::vector<std::string> seen;
    set->SetUp<NumberRow>(words, [&](const std::string& word, NumberRow& element) {
        // Show has run by the time the init method is called.
        EXPECT_TRUE(element.Owner()->ActiveSelf());
        seen.push_back(word);
        // Stores the word's length, giving 1, 2 and 3 for the three words.
        element.SetValue(static_cast<int>(word.size()));
    });
    EXPECT_EQ(seen, (Strings{"a", "bb", "ccc"}));
    EXPECT_EQ(Shown(*set), (std::vector<int>{1, 2, 3}));
    // The values' own SetUp was not called: the init method decides how to fill.
    EXPECT_TRUE(Clone(*set, 0)->filled.empty());
}

TEST_F(ElementSetTest, TemplateStaysInertAndOutOfTheList) {
    set->SetUp<NumberRow>(std::vector<int>{1, 2});
    EXPECT_FALSE(row->Owner()->ActiveSelf());
    // Init belongs to clones; the template is only copied from.
    EXPECT_EQ(row->inits, 0);
    EXPECT_TRUE(row->filled.empty());
    for (NumberRow* shown : set->GetActiveElements<NumberRow>()) EXPECT_NE(shown, row);

    // A packaged template (inert, outside any scene) serves the same way and stays inert.
    Engine::GameObject* packaged = Engine::GameObject::CreateTemplate("Packaged");
    packaged->AddComponent<Engine::UI::RectTransform>();
    // This template is not a child of the list that uses it, unlike the fixture's row.
    NumberRow* prefab = packaged->AddComponent<NumberRow>();
    ElementSet* other = MakeRect("Other", canvas)->AddComponent<ElementSet>();
    other->SetTemplate(prefab);
    other->SetUp<NumberRow>(std::vector<int>{5});
    EXPECT_TRUE(packaged->IsTemplate());
    // The template never wakes, while its clone below wakes once, being made under an active list.
    EXPECT_EQ(prefab->awakes, 0);
    EXPECT_EQ(prefab->inits, 0);
    NumberRow* clone = Clone(*other, 0);
    EXPECT_FALSE(clone->Owner()->IsTemplate());
    // A clone goes under the list's object wherever its template lives.
    EXPECT_EQ(clone->Owner()->Parent(), other->Owner());
    EXPECT_EQ(clone->awakes, 1);
    EXPECT_EQ(clone->Value(), 5);
}

TEST_F(ElementSetTest, EmptySequenceHidesEverything) {
    set->SetUp<NumberRow>(std::vector<int>{1, 2, 3});
    set->SetUp<NumberRow>(std::vector<int>{});
    EXPECT_EQ(set->ActiveElementsCount(), 0);
    // Hidden clones stay in the list, ready for a longer sequence.
    EXPECT_EQ(set->ElementCount(), 3);
    EXPECT_FALSE(row->Owner()->ActiveSelf());
    EXPECT_TRUE(Shown(*set).empty());

    // An empty first binding makes no clone at all.
    ElementSet* fresh = MakeRect("Fresh", canvas)->AddComponent<ElementSet>();
    fresh->SetTemplate(MakeRow(fresh->Owner()));
    fresh->SetUp<NumberRow>(std::vector<int>{});
    EXPECT_EQ(fresh->ElementCount(), 0);
    // The template is deactivated before the first value is asked for, so even an empty sequence
    // hides it.
    EXPECT_FALSE(fresh->Template()->Owner()->ActiveSelf());
}

TEST_F(ElementSetTest, RebindsClonesDeactivatedFromOutsideAndInactiveLists) {
    set->SetUp<NumberRow>(std::vector<int>{1, 2, 3});
    // Switches the object off directly, without going through the list.
    Clone(*set, 1)->Owner()->SetActive(false);
    EXPECT_EQ(Shown(*set), (std::vector<int>{1, 3}));
    set->SetUp<NumberRow>(std::vector<int>{4, 5, 6});
    // Show reactivates the clone, so an outside change lasts only until the next binding.
    EXPECT_EQ(Shown(*set), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Clone(*set, 1)->inits, 1);

    // A list whose own object is inactive binds all the same; its clones wake when it shows.
    set->Owner()->SetActive(false);
    set->SetUp<NumberRow>(std::vector<int>{7, 8, 9, 10});
    // The count looks at each clone's own flag and ignores the inactive parent.
    EXPECT_EQ(set->ActiveElementsCount(), 4);
    NumberRow* added = Clone(*set, 3);
    EXPECT_EQ(added->inits, 1);
    // Init is called by the list itself and does not wait for the object to wake; the awake comes
    // only once the list becomes active.
    EXPECT_EQ(added->awakes, 0);
    set->Owner()->SetActive(true);
    EXPECT_EQ(added->awakes, 1);
    EXPECT_EQ(Shown(*set), (std::vector<int>{7, 8, 9, 10}));
}

TEST_F(ElementSetTest, BadTemplateLogsAndKeepsThePreviousBinding) {
    // Each case swaps in an unusable template after a good binding and expects the list to be
    // untouched.
    struct Case {
        const char* name;
        bool withTemplate;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no template", false, "Cannot init ElementSet <b>List</b>, element source is null!"},
        {"wrong element type", true,
         "Cannot init ElementSet <b>List</b> for type <b>NumberRow</b>!  <b>Label</b> does not have this "
         "component "
         "attached!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the good template that the previous case replaced; the two clones already made
        // are then reused.
        set->SetTemplate(row);
        set->SetUp<NumberRow>(std::vector<int>{1, 2});
        set->SetTemplate(c.withTemplate ? MakeRow<LabelRow>(canvas, "Label") : nullptr);
        ::Test::LogCapture log;
        EXPECT_FALSE(set->IsElementOfType<NumberRow>());
        set->SetUp<NumberRow>(std::vector<int>{3, 4, 5});
        // The message appears twice because IsElementOfType and SetUp each run the same check.
        EXPECT_EQ(log.Lines(Engine::Log::Level::Error), (Strings{c.message, c.message}));
        // The check comes before Clear, so the earlier values are still on screen.
        EXPECT_EQ(Shown(*set), (std::vector<int>{1, 2}));
        EXPECT_EQ(set->ElementCount(), 2);
    }
}

TEST_F(ElementSetTest, TemplateHoldingTheListIsRefused) {
    ::Test::LogCapture log;
    set->SetTemplate(MakeRow(canvas, "Outer"));
    // Puts the list below its own template, the arrangement Bind refuses.
    set->Owner()->SetParent(set->Template()->Owner());
    set->SetUp<NumberRow>(std::vector<int>{1});
    EXPECT_EQ(
        log.Lines(Engine::Log::Level::Error),
        (Strings{"Cannot init ElementSet <b>List</b>, element source <b>Outer</b> holds the set itself!"}));
    EXPECT_EQ(set->ElementCount(), 0);
    // Would fail if the template had been deactivated before the refusal, as the list now hangs
    // below it.
    EXPECT_TRUE(set->Owner()->ActiveInHierarchy());
}

TEST_F(ElementSetTest, FailingFillEndsTheBindingAndLeavesTheListUsable) {
    set->SetUp<NumberRow>(std::vector<int>{1, 2, 3});
    // A static setting, so it reaches every clone; the fill throws when it meets this value.
    NumberRow::failingValue = 5;
    try {
        set->SetUp<NumberRow>(std::vector<int>{4, 5, 6, 7});
        FAIL() << "the fill's error must reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot show 5");
    }
    // Only what was bound before the failing value shows; nothing was created past it.
    EXPECT_EQ(Shown(*set), (std::vector<int>{4}));
    // Value 4 fills clone 0 and 5 fails on clone 1. Value 7 would have needed a fourth clone, but
    // the walk ended before it.
    EXPECT_EQ(set->ElementCount(), 3);

    // Lifts the failure so that the next binding can run to its end.
    NumberRow::failingValue = -1;
    set->SetUp<NumberRow>(std::vector<int>{8, 9, 10, 11});
    EXPECT_EQ(Shown(*set), (std::vector<int>{8, 9, 10, 11}));
    // The failed fill came after Init had completed, so clone 1 is not initialised again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Clone(*set, i)->inits, 1);
}

TEST_F(ElementSetTest, FailingInitKeepsTheCloneAndRetriesItOnce) {
    // Makes just the next Init throw.
    NumberRow::failingInits = 1;
    EXPECT_THROW(set->SetUp<NumberRow>(std::vector<int>{1, 2}), std::runtime_error);
    // The clone takes its slot before Init runs, so it is kept; the second value was never
    // reached.
    ASSERT_EQ(set->ElementCount(), 1);
    EXPECT_EQ(set->ActiveElementsCount(), 0);
    NumberRow* first = Clone(*set, 0);
    // The row counts only an Init that succeeds.
    EXPECT_EQ(first->inits, 0);

    Journal().clear();
    set->SetUp<NumberRow>(std::vector<int>{3, 4});
    // The leading hide is Clear acting on the kept clone. Its Init is then retried ahead of show,
    // and the second clone is new.
    EXPECT_EQ(Journal(), (Strings{"hide", "init", "show", "fill 3", "init", "show", "fill 4"}));
    EXPECT_EQ(Clone(*set, 0), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(set->ElementCount(), 2);
    EXPECT_EQ(set->Owner()->ChildCount(), 3);  // the template and two clones: nothing orphaned

    set->SetUp<NumberRow>(std::vector<int>{5, 6});
    // Once an Init has succeeded, later bindings leave it alone.
    EXPECT_EQ(first->inits, 1);
}

TEST_F(ElementSetTest, QueriesSeeTheLiveList) {
    // The view holds only a pointer to the list, so it reflects the bindings made after it was
    // created.
    auto shown = set->GetActiveElements<NumberRow>();  // looked at only when iterated
    set->SetUp<NumberRow>(std::vector<int>{1, 2, 3, 4, 5});
    set->SetUp<NumberRow>(std::vector<int>{6, 7, 8});
    std::vector<int> values;
    for (NumberRow* element : shown) values.push_back(element->Value());
    EXPECT_EQ(values, (std::vector<int>{6, 7, 8}));

    // Index 4 was hidden by the shorter binding but is still reachable and keeps its old value 5.
    EXPECT_EQ(set->GetElementAt<NumberRow>(4)->Value(), 5);
    EXPECT_FALSE(set->GetElementAt<NumberRow>(4)->Owner()->ActiveSelf());
    EXPECT_EQ(set->GetElementAt<LabelRow>(0), nullptr);
    for (NumberRow* element : set->GetActiveElements<NumberRow>()) EXPECT_NE(element, nullptr);
    // A shown clone without the requested component is given as null, not skipped.
    for (LabelRow* element : set->GetActiveElements<LabelRow>()) EXPECT_EQ(element, nullptr);
    // Five clones exist, so 5 is the first index past the end.
    for (int index : {-1, 5, 100})
        EXPECT_THROW(set->GetElementAt<NumberRow>(index), std::out_of_range) << index;
}

TEST_F(ElementSetTest, ValidateSettingsTakesTheFirstChildsElement) {
    ElementSet* fresh = MakeRect("Fresh", canvas)->AddComponent<ElementSet>();
    fresh->ValidateSettings();  // no child: nothing to take
    EXPECT_EQ(fresh->Template(), nullptr);

    MakeRect("Plain", fresh->Owner());
    // A usable row in second place must not be picked up.
    MakeRow(fresh->Owner(), "Second");
    fresh->ValidateSettings();  // the first child has no element
    EXPECT_EQ(fresh->Template(), nullptr);

    // Moves "Second" to the front, which makes it eligible.
    fresh->Owner()->Child(1)->SetSiblingIndex(0);
    fresh->ValidateSettings();
    ASSERT_NE(fresh->Template(), nullptr);
    EXPECT_EQ(fresh->Template()->Name(), "Second");

    fresh->SetTemplate(row);
    fresh->ValidateSettings();  // a template set stays
    EXPECT_EQ(fresh->Template(), row);
}

TEST_F(ElementSetTest, ACopyOfABoundListReusesItsOwnClones) {
    // Copies the list after binding, so the copy must come with clones of its own.
    set->SetUp<NumberRow>(std::vector<int>{1, 2, 3});
    GameObject* copy = Engine::Instantiate(set->Owner(), canvas);
    ElementSet* copied = copy->GetComponent<ElementSet>();
    ASSERT_EQ(copied->ElementCount(), 3);
    // The copied handles must refer to the copy's children, not to those of the original.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Clone(*copied, i)->Owner()->Parent(), copy);
    EXPECT_EQ(copied->Template()->Owner()->Parent(), copy);

    copied->SetUp<NumberRow>(std::vector<int>{4, 5, 6});
    // The template and three clones: binding the copy made nothing new.
    EXPECT_EQ(copy->ChildCount(), 4);
    EXPECT_EQ(Shown(*copied), (std::vector<int>{4, 5, 6}));
    // Filling the copy must not write into the original's clones.
    EXPECT_EQ(Shown(*set), (std::vector<int>{1, 2, 3}));
}

TEST_F(ElementSetTest, CloneDestroyedFromOutsideIsReplaced) {
    set->SetUp<NumberRow>(std::vector<int>{1, 2, 3});
    // Leaves a dead handle in the middle of the list.
    Engine::DestroyImmediate(Clone(*set, 1)->Owner());
    set->SetUp<NumberRow>(std::vector<int>{4, 5, 6});
    // The dead slot is dropped, the old third clone moves to position 1, and a new clone is
    // appended for value 6.
    EXPECT_EQ(set->ElementCount(), 3);
    EXPECT_EQ(Shown(*set), (std::vector<int>{4, 5, 6}));
}

TEST_F(ElementSetTest, BindsOtherValueTypes) {
    ElementSet* labels = MakeRect("Labels", canvas)->AddComponent<ElementSet>();
    labels->SetTemplate(MakeRow<LabelRow>(labels->Owner()));
    // Here the value type is a pair, passed whole to each element's own SetUp.
    const std::vector<std::pair<std::string, std::string>> pairs{{"coins", "5"}, {"gems", "2"}};
    labels->SetUp<LabelRow>(pairs);
    ASSERT_EQ(labels->ActiveElementsCount(), 2);
    EXPECT_EQ(labels->GetElementAt<LabelRow>(1)->text, "gems=2");
    EXPECT_EQ(labels->GetElementAt<LabelRow>(1)->Value(), pairs[1]);
}

// Clicks go through the event system: a tap on a shown clone.
class ElementClickTest : public ElementSetTest {
protected:
    // The receiver sits on its own object, so a test can destroy it without touching the list.
    ElementClickTest() { taker = GameObject::Create("Taker")->AddComponent<ClickTaker>(); }

    // Spreads the clones over the screen: clone i at screen (400, 100 + 100 i).
    void Spread() {
        // Without this the clones would overlap and a tap could not single one out. Clone 1 gets
        // anchored y -100, which is screen y 200, where Tap(1) lands.
        for (int i = 0; i < set->ElementCount(); ++i)
            RT(Clone(*set, i)->Owner())
                ->SetAnchoredPosition({0.0f, -200.0f + 100.0f * static_cast<float>(i)});
        // Lets a frame pass so the new positions are in effect before a tap.
        Frame();
    }
    void Tap(int index) {
        input.Tap({400.0f, 100.0f + 100.0f * static_cast<float>(index)});
        Frame(2);
    }

    ClickTaker* taker = nullptr;
};

TEST_F(ElementClickTest, ClickRunsTheElementThenItsHandlersWithTheElement) {
    set->SetUp<NumberRow>(std::vector<int>{10, 20, 30}, taker, &ClickTaker::Take);
    Spread();
    Journal().clear();
    Tap(1);
    // OnClicked runs before the event is raised, so the element's own entry comes first.
    EXPECT_EQ(Journal(), (Strings{"clicked 20", "taken 20"}));
    ASSERT_EQ(taker->taken.size(), 1u);
    EXPECT_EQ(taker->taken[0], Clone(*set, 1));
}

TEST_F(ElementClickTest, SameHandlerStaysSubscribedOnceAcrossBindings) {
    set->SetUp<NumberRow>(std::vector<int>{1, 2}, taker, &ClickTaker::Take);
    // Subscribing covers hidden clones too, so clone 1 needs no new subscription when it returns.
    set->SetUp<NumberRow>(std::vector<int>{3}, taker, &ClickTaker::Take);  // clone 1 hidden, still subscribed
    EXPECT_EQ(Clone(*set, 1)->OnClick().ListenerCount(), 1);
    // A different method of the same object is a separate handler, so it is added after Take
    // instead of replacing it.
    set->SetUp<NumberRow>(std::vector<int>{4, 5}, taker, &ClickTaker::Other);  // a different one joins
    Spread();
    Journal().clear();
    Tap(1);
    EXPECT_EQ(Journal(), (Strings{"clicked 5", "taken 5", "other 5"}));

    // A plain binding keeps the subscriptions.
    set->SetUp<NumberRow>(std::vector<int>{6, 7});
    Journal().clear();
    Tap(0);
    // Clone 0 was subscribed by the earlier bindings, and refilling it does not touch its click
    // event.
    EXPECT_EQ(Journal(), (Strings{"clicked 6", "taken 6", "other 6"}));
}

TEST_F(ElementClickTest, NonInteractableElementIgnoresClicks) {
    set->SetUp<NumberRow>(std::vector<int>{1, 2}, taker, &ClickTaker::Take);
    Spread();
    Clone(*set, 0)->SetInteractable(false);
    Journal().clear();
    Tap(0);
    // The interactable check comes before both OnClicked and the handlers, so neither leaves an
    // entry.
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Clone(*set, 0)->clicks, 0);
}

// A plain function, to cover handlers that have no owner object.
void CountClick(ElementFor<int>& element) {
    Journal().push_back("counted " + std::to_string(element.Value()));
}

TEST_F(ElementClickTest, HandlersOfDestroyedOwnersAreSkipped) {
    set->SetUp<NumberRow>(std::vector<int>{1}, taker, &ClickTaker::Take);
    set->SetUp<NumberRow>(std::vector<int>{1}, &CountClick);
    // Passing the same function again must still leave one handler, hence a single "counted 1"
    // below.
    set->SetUp<NumberRow>(std::vector<int>{1}, &CountClick);
    Spread();
    // Destroys the receiver while its handler is still subscribed.
    Engine::DestroyImmediate(taker->Owner());
    Journal().clear();
    Tap(0);
    EXPECT_EQ(Journal(), (Strings{"clicked 1", "counted 1"}));
    // After the click only the function is counted; the destroyed owner's handler is gone.
    EXPECT_EQ(Clone(*set, 0)->OnClick().ListenerCount(), 1);
}

TEST_F(ElementClickTest, HandlerThatRemovesItselfOrAddsAnotherDuringAClick) {
    set->SetUp<NumberRow>(std::vector<int>{1});
    Spread();
    NumberRow* clone = Clone(*set, 0);
    // Declared ahead of the lambda, which captures it by reference; the id is assigned when
    // AddListener returns, before any tap.
    ElementClickEvent<int>::ListenerId self = 0;
    self = clone->OnClick().AddListener([&](ElementFor<int>& e) {
        Journal().push_back("once " + std::to_string(e.Value()));
        clone->OnClick().RemoveListener(self);
        clone->OnClick().AddListener(&CountClick);
    });
    Journal().clear();
    Tap(0);
    // CountClick was added during this click, so it has to wait for the next one.
    EXPECT_EQ(Journal(), (Strings{"clicked 1", "once 1"}));
    Journal().clear();
    Tap(0);
    // The first handler removed itself, leaving CountClick alone.
    EXPECT_EQ(Journal(), (Strings{"clicked 1", "counted 1"}));
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
