// The consent window over the packaged template: the agreement toggle gating the accept button,
// the answers that settle a showing, and the ends without an answer, which settle it too.

#include "ui/stock/PrivacyPolicyWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "ui/stock/StockWindowsFixture.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

// Starts the stock application before each test and gives the tests short ways to open the consent
// window, act as the player and read back the answer.
class PrivacyPolicyWindowTest : public StockWindowsFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // Returns the promise of the player's answer, normally still pending. The check inside is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    Promises::IPromisePtr<bool> ShowWith(bool acceptedByDefault, std::string body = "Read the terms.") {
        PrivacyPolicyWindow::Args args;
        args.acceptedByDefault = acceptedByDefault;
        args.messageBody = std::move(body);
        auto result = Manager().Show<PrivacyPolicyWindow, PrivacyPolicyWindow::Args, bool>(args);
        EXPECT_TRUE(Settle());
        return result;
    }
    // Reads an answer without waiting: empty while the promise is pending, otherwise the resolved
    // value. The handler writes to a local variable, so this relies on Done running it at once
    // when the promise has already resolved.
    static std::optional<bool> Value(const Promises::IPromisePtr<bool>& promise) {
        std::optional<bool> value;
        if (promise->CurrentState() == Promises::PromiseState::Pending) return value;
        promise->Done([&](const bool& v) { value = v; });
        return value;
    }
    static bool Rejected(const Promises::IPromisePtr<bool>& promise) {
        return promise->CurrentState() == Promises::PromiseState::Rejected;
    }
    PrivacyPolicyWindow& Window() { return W<PrivacyPolicyWindow>(); }
    void ClickToggle() {
        Engine::UI::PointerEventData click;
        Window().AgreementToggle()->OnPointerClick(click);
    }
    bool AcceptPressable() { return Window().AcceptButton()->IsInteractable(); }
    // Looks at the picture of the switch rather than at the toggle's value, so a toggle that
    // changes its value but not its looks is noticed.
    bool ToggleLooksOn() { return ChildObject(Window(), "Card/Agreement/Switch/On")->ActiveSelf(); }
};

// Each step is one action of the player: t the toggle, a the accept button, d the decline button,
// e the back key. After the steps the window is left to finish its animation.
TEST_F(PrivacyPolicyWindowTest, TheToggleGatesAcceptAndEachAnswerSettlesOnce) {
    struct Case {
        const char* name;
        bool acceptedByDefault;
        const char* steps;
        std::optional<bool> result;  // none: still open
        bool acceptPressableAtEnd;   // only looked at while the window is open
    };
    // Reading one row: "tta" starts off, turns the toggle on and off again, and then presses
    // accept, which is disabled by now. The window stays open, so the result is empty and the
    // accept button is expected to be not pressable.
    const Case cases[] = {
        {"off at first: accept does nothing", false, "a", std::nullopt, false},
        {"switched on, then accepted", false, "ta", true, true},
        {"switched on and off again", false, "tta", std::nullopt, false},
        {"on at first: accepted at once", true, "a", true, true},
        {"on at first, switched off", true, "ta", std::nullopt, false},
        {"declined with the toggle off", false, "d", false, false},
        {"declined with the toggle on", true, "d", false, true},
        {"accepted twice before the hide ends", false, "taa", true, true},
        {"accepted, then declined before the hide ends", true, "ad", true, true},
        {"the back key does not close it", false, "e", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ShowWith(c.acceptedByDefault);
        // The starting value must show up in three places: the button's state, the toggle's value
        // and the switch picture.
        EXPECT_EQ(AcceptPressable(), c.acceptedByDefault);
        EXPECT_EQ(Window().AgreementToggle()->IsOn(), c.acceptedByDefault);
        EXPECT_EQ(ToggleLooksOn(), c.acceptedByDefault);
        int answers = 0;
        // Registered before the first step, so that it counts how often the showing is answered
        // and not just what the last answer was.
        result->Done([&](const bool&) { ++answers; });
        // Presses follow each other without settling in between. That is what lets the second
        // press of "taa" or the decline of "ad" arrive while the window is still hiding.
        for (const char* step = c.steps; *step != '\0'; ++step) {
            switch (*step) {
                case 't':
                    ClickToggle();
                    break;
                case 'a':
                    Press(Window(), "Card/Accept");
                    break;
                case 'd':
                    Press(Window(), "Card/Decline");
                    break;
                case 'e':
                    input_.Key(Engine::Input::KeyCode::Escape);
                    driver_.Step();
                    break;
            }
        }
        ASSERT_TRUE(Settle());
        // An empty optional on both sides means that the showing is still open.
        EXPECT_EQ(Value(result), c.result);
        EXPECT_EQ(answers, c.result.has_value() ? 1 : 0);
        EXPECT_EQ(Window().IsShown(), !c.result.has_value());
        if (!c.result.has_value()) {
            EXPECT_EQ(AcceptPressable(), c.acceptPressableAtEnd);
            // Ended by others without an answer: that is no consent.
            Manager().HideAll();
            ASSERT_TRUE(Settle());
            EXPECT_EQ(Value(result), false);
            // Being hidden by others has to arrive as a plain false and not as an error, so a
            // caller needs no separate path for it.
            EXPECT_FALSE(Rejected(result));
        }
        // Both branches end with the window hidden, which the next case needs because all cases
        // share one window.
        EXPECT_FALSE(Window().IsShown());
    }
}

// The first showing ends accepted with its toggle on, so the second can only pass if the toggle,
// the button, the text and the answer all start afresh.
TEST_F(PrivacyPolicyWindowTest, EachShowingStartsFromItsArgumentsAndShowsItsText) {
    auto first = ShowWith(false, R"(Read our <link="https://example.com/privacy">Privacy Policy</link>.)");
    // The link tag is markup: the label shows its words but not the tag or the address.
    EXPECT_EQ(Shown(Window(), "Card/Message"), "Read our Privacy Policy.");
    ClickToggle();
    Press(Window(), "Card/Accept");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Value(first), true);

    // The next showing forgets the toggle of the last one.
    auto second = ShowWith(false, "Second text");
    EXPECT_EQ(Shown(Window(), "Card/Message"), "Second text");
    EXPECT_FALSE(Window().AgreementToggle()->IsOn());
    EXPECT_FALSE(AcceptPressable());
    EXPECT_FALSE(Value(second).has_value());
    Press(Window(), "Card/Decline");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Value(second), false);
}

// A tap on a link of the text opens its address, and only that.
TEST_F(PrivacyPolicyWindowTest, ATapOnALinkOfTheTextOpensItsAddress) {
    std::vector<std::string> opened;
    Engine::Device::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto result =
        ShowWith(false, R"(Read our <link="https://example.com/privacy">Privacy Policy</link> now.)");
    // Brings the canvas up to date before the corners and the link areas of the text are read.
    Engine::UI::CanvasUpdate::Run();
    Engine::UI::Text* text = Window().PrivacyText()->Text();
    const auto corners = text->RectTransform()->WorldCorners();
    std::optional<Engine::Vector2> onLink;
    // Where the link lands depends on the font and the layout, so the test searches for it instead
    // of fixing a position. It probes from corner 0 towards corner 2 in steps of 2 units and stops
    // at the first point that lies on link 0, the only link in the text.
    for (float y = corners[0].y; y < corners[2].y && !onLink; y += 2.0f)
        for (float x = corners[0].x; x < corners[2].x && !onLink; x += 2.0f)
            if (text->FindLinkAt({x, y}) == 0) onLink = Engine::Vector2{x, y};
    ASSERT_TRUE(onLink.has_value());
    input_.Tap(*onLink);
    driver_.Step();
    driver_.Step();
    // Comparing the whole list also catches an address that is opened twice.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_TRUE(Window().IsShown());
    EXPECT_FALSE(Value(result).has_value());
    // The opener is set through a static call and refers to the local list, so it is taken out
    // again once the tap has been checked.
    Engine::Device::UrlOpener::Reset();
    Press(Window(), "Card/Decline");
    ASSERT_TRUE(Settle());
}

// This silence is why OnStartShowing updates the accept button itself. A click by the player, in
// contrast, is heard exactly once.
TEST_F(PrivacyPolicyWindowTest, SettingTheToggleForAShowingTellsNoListener) {
    int heard = 0;
    Window().AgreementToggle()->OnValueChanged().AddListener([&](bool) { ++heard; });
    auto result = ShowWith(true);
    EXPECT_EQ(heard, 0);
    ClickToggle();
    EXPECT_EQ(heard, 1);
    Press(Window(), "Card/Decline");
    ASSERT_TRUE(Settle());
}

// Here the window goes away without a hide. The promise held by the test outlives it and must
// still settle as false; nothing after the unload touches the window.
TEST_F(PrivacyPolicyWindowTest, ADestroyedWindowAnswersNoConsent) {
    auto result = ShowWith(true);
    StockApp::Unload();
    driver_.Step();
    EXPECT_EQ(Value(result), false);
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
