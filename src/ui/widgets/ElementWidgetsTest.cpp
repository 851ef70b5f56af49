// The star bar and the tab bar, bound through element lists on a canvas.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "ui/elements/ElementSet.h"
#include "ui/widgets/StarBar.h"
#include "ui/widgets/StarElement.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/ToolbarButton.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

// Builds a star bar whose element list copies one template star. The lit part is the star's only
// child, and Shown depends on that.
class StarBarTest : public WidgetTest {
protected:
    StarBarTest() {
        Engine::GameObject* canvas = MakeCanvas();
        Engine::GameObject* barObject = MakeRect("Stars", canvas);
        bar = barObject->AddComponent<StarBar>();
        set = barObject->AddComponent<ElementSet>();
        Engine::GameObject* star = MakeRect("Star", barObject, {0, 0}, {20, 20});
        Engine::GameObject* lit = Engine::GameObject::Create("Lit", star);
        auto* element = star->AddComponent<StarElement>();
        element->SetActiveStar(lit);
        set->SetTemplate(element);
        bar->SetStarsSet(set);
    }
    // "1" for a shown lit star, "0" for a shown unlit one.
    std::string Shown() const {
        // Child 0 of each star is its lit part. Stars hidden by the list are not among the active
        // elements, so the length of the result is the number of stars on show.
        std::string stars;
        for (StarElement* star : set->GetActiveElements<StarElement>())
            stars += star->Owner()->Transform()->GetChild(0)->GameObject()->ActiveSelf() ? '1' : '0';
        return stars;
    }
    StarBar* bar = nullptr;
    ElementSet* set = nullptr;
};

TEST_F(StarBarTest, TheStarsShowTheCountOutOfTheTotal) {
    struct Case {
        int current, total;
        std::string shown;
    };
    // The rows run in order on one and the same bar, so each also tests rebinding from the row
    // before. The last row expects MAX_STARS characters: five ones, then zeros from position 5 to
    // the end.
    for (const Case& c : std::vector<Case>{
             {2, 5, "11000"},
             {0, 3, "000"},
             {3, 3, "111"},
             {7, 5, "11111"},  // a count above the total adds no star
             {1, 0, ""},
             {1, -4, ""},
             {1, 3, "100"},  // rebinding to fewer stars hides the rest
             {5, 1000000,
              std::string(StarBar::MAX_STARS, '1')
                  .replace(5, std::string::npos, StarBar::MAX_STARS - 5, '0')},
         }) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.total));
        bar->SetUp({c.current, c.total});
        EXPECT_EQ(Shown(), c.shown);
    }
    // Counts the elements the list has built, not only the shown ones, so surplus stars that were
    // built and then hidden would fail here too.
    EXPECT_LE(set->ElementCount(), StarBar::MAX_STARS);  // a huge total never builds a huge list
}

// The smallest tab the toolbar accepts: a fixed name and a null icon, which matches the template
// button having no icon image.
class NamedTab : public ITab {
public:
    explicit NamedTab(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    Engine::UI::SpritePtr Icon() const override { return nullptr; }

private:
    std::string name_;
};

// Builds a toolbar over a one-button template and records each reported selection in told, so
// tests can check both the look and the notifications. The template's children are made in the
// order Label, On, Off, and Looks reads them by the indices 0, 1 and 2; a new child belongs after
// them.
class ToolbarTest : public WidgetTest {
protected:
    ToolbarTest() {
        Engine::GameObject* canvas = MakeCanvas();
        Engine::GameObject* barObject = MakeRect("Tabs", canvas);
        set = barObject->AddComponent<ElementSet>();
        toolbar = barObject->AddComponent<Toolbar>();
        Engine::GameObject* button = MakeRect("Tab", barObject, {0, 0}, {100, 40});
        Engine::GameObject* label = MakeRect("Label", button);
        auto* text = label->AddComponent<Engine::UI::Text>();
        Engine::GameObject* on = Engine::GameObject::Create("On", button);
        Engine::GameObject* off = Engine::GameObject::Create("Off", button);
        auto* element = button->AddComponent<ToolbarButton>();
        element->SetParts(text, nullptr, on, off);  // no icon image: only the name shows
        set->SetTemplate(element);
        // Subscribed before a test can call SetUp, so the selection made by the first SetUp is
        // recorded as well.
        toolbar->SelectedTab().AddOnValueChanged(
            Core::ValueHanlder<int>::Bind(this, [this](int index) { told.push_back(index); }));
    }
    std::vector<TabPtr> Tabs(std::initializer_list<const char*> names) {
        std::vector<TabPtr> tabs;
        for (const char* name : names) tabs.push_back(std::make_shared<NamedTab>(name));
        return tabs;
    }
    // Only active buttons are returned, so after a rebind to fewer tabs the hidden ones are
    // missing here and from Looks and Click.
    std::vector<ToolbarButton*> Buttons() const {
        std::vector<ToolbarButton*> buttons;
        for (ToolbarButton* b : set->GetActiveElements<ToolbarButton>()) buttons.push_back(b);
        return buttons;
    }
    // "name*" for a button in its selected look, "name" otherwise.
    std::string Looks() const {
        std::string looks;
        for (ToolbarButton* b : Buttons()) {
            Engine::Transform* t = b->Owner()->Transform();
            const bool on = t->GetChild(1)->GameObject()->ActiveSelf();
            const bool off = t->GetChild(2)->GameObject()->ActiveSelf();
            // Exactly one of the two state objects may be active. Without this check a button
            // showing both would pass as selected, and one showing neither as unselected.
            EXPECT_NE(on, off);
            looks += (looks.empty() ? "" : " ") +
                     t->GetChild(0)->GameObject()->GetComponent<Engine::UI::Text>()->GetText() +
                     (on ? "*" : "");
        }
        return looks;
    }
    // Calls the handler directly with a default event, so no pointer position or hit test is
    // involved. The index must be that of a shown button; it is not checked.
    void Click(int index) {
        Engine::UI::PointerEventData event;
        Buttons()[static_cast<std::size_t>(index)]->OnPointerClick(event);
    }

    ElementSet* set = nullptr;
    Toolbar* toolbar = nullptr;
    std::vector<int> told;
};

// The value starts at -1, meaning no selection. That told holds just the 0 shows that neither
// subscribing nor binding reported another value.
TEST_F(ToolbarTest, SetUpBindsOneButtonPerTabAndSelectsTheGivenOne) {
    EXPECT_EQ(toolbar->SelectedTab().Value(), -1);
    toolbar->SetUp(Tabs({"Global", "Friends", "Weekly"}), 0);
    EXPECT_EQ(Looks(), "Global* Friends Weekly");
    EXPECT_EQ(told, std::vector<int>{0});
}

// The first entry in told comes from SetUp and the two ones from the clicks. The second click
// changes no look but must still be reported.
TEST_F(ToolbarTest, ClicksSelectTheirTabAndARepeatedSelectionIsToldAgain) {
    toolbar->SetUp(Tabs({"Global", "Friends", "Weekly"}), 0);
    Click(1);
    EXPECT_EQ(Looks(), "Global Friends* Weekly");
    Click(1);
    EXPECT_EQ(Looks(), "Global Friends* Weekly");
    EXPECT_EQ(told, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(toolbar->SelectedTab().Value(), 1);
}

// Starts from a real selection, so the test sees a lit button go dark. The value keeps the index
// exactly as given, 5 or -1, without clamping it to the buttons.
TEST_F(ToolbarTest, AnIndexOutsideTheButtonsUnselectsEveryButton) {
    toolbar->SetUp(Tabs({"Global", "Friends", "Weekly"}), 2);
    for (int index : {5, -1}) {
        toolbar->SetSelected(index);
        EXPECT_EQ(Looks(), "Global Friends Weekly");
        EXPECT_EQ(toolbar->SelectedTab().Value(), index);
    }
}

// told reads as 2 from the first SetUp, 1 from the second and 0 from the click. A button
// subscribed again on the second binding would add another 0.
TEST_F(ToolbarTest, ReboundToFewerTabsOnlyTheShownButtonsCount) {
    toolbar->SetUp(Tabs({"Global", "Friends", "Weekly"}), 2);
    toolbar->SetUp(Tabs({"Mine", "Theirs"}), 1);
    EXPECT_EQ(Looks(), "Mine Theirs*");
    Click(0);  // handlers are subscribed once however often the list is bound
    EXPECT_EQ(told, (std::vector<int>{2, 1, 0}));
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
