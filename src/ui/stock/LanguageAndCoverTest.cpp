// The language selector over a localization with two languages, the localized label through the
// application's start-up and language changes, and the window cover.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "ui/stock/LanguageSelectorWindow.h"
#include "ui/stock/LocalizedText.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/stock/StockWindowsFixture.h"
#include "ui/widgets/WindowCover.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Core::AppLanguage;

// English and German sheets; SetLanguage switches and raises the change, as the real module does.
class TwoLanguageLocalization : public SheetLocalization {
public:
    std::vector<AppLanguage> GetAvailableLanguages() override {
        return {AppLanguage::English, AppLanguage::German};
    }
    AppLanguage CurrentLanguage() const override { return current_; }
    using SheetLocalization::GetText;
    // Looks only in the sheet of the current language and hands back the key itself when there is
    // no row, which the missing-label check relies on.
    std::string GetText(std::string_view key) override {
        const Rows& sheet = current_ == AppLanguage::German ? german_ : english_;
        auto found = sheet.find(key);
        return found != sheet.end() ? found->second : std::string(key);
    }
    void SetLanguage(AppLanguage language) override {
        // The language changes before the event is raised, so listeners that call GetText from
        // their handler already read the new sheet.
        current_ = language;
        ++sets;
        OnLanguageChanged().Raise();
    }

    // Counts every call, including one that sets the language already current.
    int sets = 0;

private:
    AppLanguage current_ = AppLanguage::English;
    Rows english_{{"play", "Play"}, {"shop", "Shop"}};
    Rows german_{{"play", "Spielen"}, {"shop", "Laden"}};
};

using Listed = std::vector<std::pair<std::string, bool>>;

class LanguageTest : public StockWindowsFixture {
protected:
    // Registers the module under a name and selects it through localizationType_. This happens
    // before any test body runs, so a test can still pick another type ahead of Start().
    LanguageTest() {
        Engine::Reflect::Registry::Global()
            .Register<TwoLanguageLocalization>("Test.Stock.TwoLanguageLocalization")
            .Base<Core::Module>()
            .Implements<Core::ILocalizationManager>();
        localizationType_ = "Test.Stock.TwoLanguageLocalization";
    }

    // Needs a started application that runs the two-language module, because the result of the
    // cast is dereferenced directly.
    TwoLanguageLocalization& Local() {
        return *dynamic_cast<TwoLanguageLocalization*>(
            StockApp::Main().GetModule<Core::ILocalizationManager>());
    }
    // A label with the given key and editor text under a fresh object.
    LocalizedText* Label(const std::string& key, const std::string& editorText) {
        // The text component is added before the LocalizedText, which looks for it on its own
        // object. The key is set last, so it must be in place before the first translation runs.
        Engine::GameObject* object = Engine::GameObject::Create("Label " + key);
        object->AddComponent<Engine::UI::Text>()->SetText(editorText);
        LocalizedText* label = object->AddComponent<LocalizedText>();
        label->SetKey(key);
        return label;
    }
    static std::string TextOf(LocalizedText* label) {
        return label->GetComponent<Engine::UI::Text>()->GetText();
    }

    // Passes the running module as the window's argument and settles before returning, so callers
    // can check the finished list.
    LanguageSelectorWindow& ShowSelector() {
        Manager().Show<LanguageSelectorWindow, Core::ILocalizationManager*>(
            StockApp::Main().GetModule<Core::ILocalizationManager>());
        Settle();
        return W<LanguageSelectorWindow>();
    }
    // (name shown, framed) of each shown button.
    std::vector<std::pair<std::string, bool>> Shown(LanguageSelectorWindow& window) {
        ElementSet* set = Child<ElementSet>(window, "Languages");
        std::vector<std::pair<std::string, bool>> shown;
        // Goes by the active count, so elements the set may hold but does not show are left out.
        for (int i = 0; i < set->ActiveElementsCount(); ++i) {
            Engine::GameObject* button = set->GetElementAt<LanguageButton>(i)->GameObject();
            shown.emplace_back(button->Find("Name")->GetComponent<Engine::UI::Text>()->GetText(),
                               button->Find("Frame")->ActiveSelf());
        }
        return shown;
    }
    // Calls the button's pointer handler directly with default event data; no position or hit test
    // is involved.
    void Click(LanguageSelectorWindow& window, int index) {
        Engine::UI::PointerEventData data;
        Child<ElementSet>(window, "Languages")->GetElementAt<LanguageButton>(index)->OnPointerClick(data);
    }
};

TEST_F(LanguageTest, AnEnglishOnlyLocalizationListsOneFramedButton) {
    // Replaces the fixture's two-language choice. It has to come before Start(), and Local()
    // cannot be used in this test.
    localizationType_ = "Test.Stock.SheetLocalization";
    ASSERT_TRUE(Start());
    LanguageSelectorWindow& window = ShowSelector();
    ASSERT_TRUE(window.IsShown());
    EXPECT_EQ(Shown(window), (Listed{{"English", true}}));
    // No icon configured: the icon image draws nothing instead of a blank square.
    Engine::GameObject* button =
        Child<ElementSet>(window, "Languages")->GetElementAt<LanguageButton>(0)->GameObject();
    EXPECT_FALSE(button->Find("Icon")->GetComponent<Engine::UI::Image>()->Enabled());
}

TEST_F(LanguageTest, AClickSwitchesLanguageMovesTheFrameAndUpdatesEveryLabelEnabledOrNot) {
    LocalizedText* play = Label("play", "");
    LocalizedText* shop = Label("shop", "");
    LocalizedText* missing = Label("no_such_key", "");
    ASSERT_TRUE(Start());
    // Gives the labels created above a frame to run their Start, where they subscribe to language
    // changes.
    driver_.Step();
    EXPECT_EQ(TextOf(play), "Play");
    EXPECT_EQ(TextOf(missing), "no_such_key");
    // Disabled only after its first frame, so the label is already subscribed when the language
    // changes below.
    shop->GameObject()->SetActive(false);

    LanguageSelectorWindow& window = ShowSelector();
    EXPECT_EQ(Shown(window), (Listed{{"English", true}, {"German", false}}));
    // Index 1 is German, as the list keeps the module's order of English, then German.
    Click(window, 1);
    EXPECT_EQ(Local().CurrentLanguage(), AppLanguage::German);
    EXPECT_EQ(Shown(window), (Listed{{"English", false}, {"German", true}}));
    EXPECT_TRUE(window.IsShown());  // the selector stays open
    EXPECT_EQ(TextOf(play), "Spielen");
    EXPECT_EQ(TextOf(shop), "Laden");  // translated while disabled
    // Clicking the current language sets it again and redraws the same list.
    Click(window, 1);
    // Two clicks give two calls: the selector passes the click on without comparing it with the
    // current language.
    EXPECT_EQ(Local().sets, 2);
    EXPECT_EQ(Shown(window), (Listed{{"English", false}, {"German", true}}));
}

// Here the label lives through several frames before the application starts, so both of its waits
// are pending when the core modules come up.
TEST_F(LanguageTest, ALabelKeepsItsEditorTextUntilTheCoreModulesAreUp) {
    LocalizedText* play = Label("play", "PLAY");
    driver_.Step(3);
    EXPECT_EQ(TextOf(play), "PLAY");
    ASSERT_TRUE(Start());
    EXPECT_EQ(TextOf(play), "Play");
    // Switches through the module rather than the selector, showing that the label follows the
    // event itself.
    Local().SetLanguage(AppLanguage::German);
    EXPECT_EQ(TextOf(play), "Spielen");
}

TEST_F(LanguageTest, ALabelDestroyedBeforeTheStartUpIsSkippedWhenItEnds) {
    LocalizedText* early = Label("play", "PLAY");
    LocalizedText* kept = Label("shop", "SHOP");
    driver_.Step();
    // The label's waits were registered in the step before and stay behind after it is gone; the
    // next step lets the destruction finish ahead of the start-up.
    Engine::Destroy(early->GameObject());
    driver_.Step();
    ASSERT_TRUE(Start());  // the waits of the destroyed label run here (AddressSanitizer watches)
    EXPECT_EQ(TextOf(kept), "Shop");
    // Only the kept label is connected; the destroyed one must not have subscribed from its
    // leftover wait.
    EXPECT_EQ(Local().OnLanguageChanged().Count(), 1);
    EXPECT_TRUE(log_.Lines(Engine::Log::Level::Error).empty());
}

TEST_F(LanguageTest, ALabelTranslatesAtEachEnablingSubscribesOnceAndStopsWhenDestroyed) {
    ASSERT_TRUE(Start());
    LocalizedText* play = Label("play", "");
    driver_.Step();
    for (int i = 0; i < 3; ++i) {
        play->GameObject()->SetActive(false);
        // Overwritten while disabled, so "Play" afterwards can only come from a new translation at
        // the enabling, not from text left over from the last round.
        play->GetComponent<Engine::UI::Text>()->SetText("stale");
        play->GameObject()->SetActive(true);
        EXPECT_EQ(TextOf(play), "Play");
    }
    // Three further enablings leave one connection, because subscribing belongs to Start and not
    // to OnEnable.
    EXPECT_EQ(Local().OnLanguageChanged().Count(), 1);
    Engine::Destroy(play->GameObject());
    driver_.Step();
    // The connection is dropped with the label, so the module keeps no listener pointing at it.
    EXPECT_EQ(Local().OnLanguageChanged().Count(), 0);
    Local().SetLanguage(AppLanguage::German);  // reaches no destroyed label
}

class WindowCoverTest : public StockWindowsFixture {
public:
    // Each test here starts with the application running, unlike the language tests, which start
    // it themselves to control what exists beforehand.
    void SetUp() override { ASSERT_TRUE(Start()); }

    static void ClickOn(Engine::GameObject* object) {
        Engine::UI::PointerEventData data;
        object->GetComponent<WindowCover>()->OnPointerClick(data);
    }
    // Builds a bare cover with nothing wired to it, so it has to find its window through its
    // parents. A null parent leaves it outside any window.
    static Engine::GameObject* CoverUnder(Engine::GameObject* parent) {
        Engine::GameObject* cover = Engine::GameObject::Create("Cover", parent);
        cover->AddComponent<Engine::UI::RectTransform>();
        cover->AddComponent<WindowCover>();
        return cover;
    }
};

// The loose cover is clicked first, while the box is open, so the check in between proves that the
// click did not reach an unrelated window.
TEST_F(WindowCoverTest, ACoverInsideAPopUpHidesItAndOneOutsideAnyWindowDoesNothing) {
    Manager().Show<PopUpWindow, std::string>(std::string("Saved"));
    Settle();
    PopUpWindow& box = W<PopUpWindow>();
    ASSERT_TRUE(box.IsShown());
    Engine::GameObject* loose = CoverUnder(nullptr);
    ClickOn(loose);
    Settle();
    EXPECT_TRUE(box.IsShown());
    // Deep inside the window's tree, as a backdrop under a panel would be.
    ClickOn(CoverUnder(box.GameObject()->Find("Okay")));
    Settle();
    EXPECT_FALSE(box.IsShown());
    // Covers the loose click as well: finding no window is not logged as an error.
    EXPECT_TRUE(log_.Lines(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
