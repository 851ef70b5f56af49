// The on/off toggle and the clickable links of a label, hit-tested on the real text layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/widgets/HyperLink.h"
#include "ui/widgets/SimpleToggle.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

class ToggleTest : public WidgetTest {
protected:
    ToggleTest() {
        Engine::GameObject* object = MakeRect("Agree", MakeCanvas());
        // Inactive until both state objects are set, so that the first drawing in Awake already
        // has something to switch.
        object->SetActive(false);
        on = Engine::GameObject::Create("On", object);
        off = Engine::GameObject::Create("Off", object);
        toggle = object->AddComponent<SimpleToggle>();
        toggle->SetStateObjects(on, off);
        object->SetActive(true);
        // Notes the value it is told together with the look at that moment, which makes the order
        // of the two visible to the tests.
        toggle->OnValueChanged().AddListener([this](bool value) {
            // Listeners run before the look changes.
            heard.push_back(std::string(value ? "true" : "false") + (on->ActiveSelf() ? " on" : " off"));
        });
    }
    Engine::GameObject* on = nullptr;
    Engine::GameObject* off = nullptr;
    SimpleToggle* toggle = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ToggleTest, ClicksFlipTheStateTellingListenersBeforeTheLookChanges) {
    // The look is right before any click, because Awake draws the initial off state.
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    Engine::UI::PointerEventData event;
    toggle->OnPointerClick(event);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    toggle->OnPointerClick(event);
    // "true off" is the first click: the new value is true while the On object is still hidden.
    // The second click gives the reverse.
    EXPECT_EQ(heard, (std::vector<std::string>{"true off", "false on"}));
}

TEST_F(ToggleTest, SetValueChangesTheLookSilently) {
    toggle->SetValue(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_TRUE(heard.empty());
}

class HyperLinkTest : public WidgetTest {
protected:
    HyperLinkTest() {
        Engine::GameObject* object = MakeRect("Policy", MakeCanvas(), {0, 0}, {600, 40});
        label = object->AddComponent<Engine::UI::Text>();
        link = object->AddComponent<HyperLink>();
        // A recorder stands in for the platform's opener, so no browser starts; returning true
        // reports the address as opened.
        Engine::Device::UrlOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        connection = link->OnLinkClicked().Subscribe([this](std::string id) { clicked.push_back(id); });
    }
    // The opener is static and its lambda holds this fixture, so it must be reset before the
    // fixture is gone.
    ~HyperLinkTest() override { Engine::Device::UrlOpener::Reset(); }

    void Show(const std::string& markup) {
        label->SetText(markup);
        // Brings the layout up to date at once, so that links can be hit-tested without waiting
        // for a frame.
        Engine::UI::CanvasUpdate::Run();
    }
    // A point over link `index`, found by walking the label's rectangle on the real layout.
    bool ClickOnLink(int index) {
        // The scan covers 620 by 60 units for a label of 600 by 40 and clicks the first point that
        // hits. When no point does, nothing is clicked and the result is false, so callers have to
        // check it.
        for (float y = 270.0f; y < 330.0f; y += 2.0f)
            for (float x = 90.0f; x < 710.0f; x += 1.0f)
                if (label->FindLinkAt({x, y}) == index) {
                    Click({x, y});
                    return true;
                }
        return false;
    }
    void Click(Engine::Vector2 at) {
        Engine::UI::PointerEventData event;
        event.position = at;
        link->OnPointerClick(event);
    }

    Engine::UI::Text* label = nullptr;
    HyperLink* link = nullptr;
    std::vector<std::string> opened;
    std::vector<std::string> clicked;
    Engine::Connection connection;
};

TEST_F(HyperLinkTest, AClickOnALinkTellsItsIdAndOpensItAsAnAddress) {
    Show(R"(Read our <link="https://example.com/terms">terms</link> now)");
    ASSERT_TRUE(ClickOnLink(0));
    EXPECT_EQ(clicked, std::vector<std::string>{"https://example.com/terms"});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/terms"});
}

TEST_F(HyperLinkTest, AClickBesideTheLinksRaisesNothing) {
    Show(R"(Read our <link="https://example.com/terms">terms</link> now)");
    // The whole height is tried at one x, so the test does not depend on which line of the
    // rectangle the text sits on.
    for (float y = 270.0f; y < 330.0f; y += 2.0f) Click({101.0f, y});  // over "Read"
    Click({400.0f, 500.0f});                                           // far below the label
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(HyperLinkTest, WithOpeningOffOnlyTheIdIsTold) {
    link->SetOpenLinkOnClick(false);
    Show(R"(<link="privacy">Privacy policy</link>)");
    ASSERT_TRUE(ClickOnLink(0));
    EXPECT_EQ(clicked, std::vector<std::string>{"privacy"});
    EXPECT_TRUE(opened.empty());
}

TEST_F(HyperLinkTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* id;
        bool opens;
    };
    for (const Case& c : std::vector<Case>{{"https://example.com/p", true},
                                           {"HTTP://example.com", true},
                                           {"file:///etc/passwd", false},
                                           {"javascript:alert(1)", false},
                                           {"market://details?id=x", false},
                                           {"https://", false},
                                           {"https:///path", false},
                                           {"https://a.com/$(reboot) x", false},
                                           {"privacy", false}}) {
        SCOPED_TRACE(c.id);
        // Emptied for each case, or an address opened earlier would count for the next one.
        opened.clear();
        Show(std::string("<link=\"") + c.id + "\">here</link>");
        // The click has to land first; otherwise the cases that expect nothing to open would pass
        // without having been tried.
        ASSERT_TRUE(ClickOnLink(0));
        EXPECT_EQ(!opened.empty(), c.opens);
    }
}

TEST_F(HyperLinkTest, EscapedOutsideTextCannotForgeALink) {
    // Escaping makes the tag plain text, so the layout holds no link and the scan finds none to
    // click either.
    Show("Player: " + Engine::UI::RichText::Escape(R"(<link="https://evil.example">win</link>)"));
    EXPECT_TRUE(label->Links().empty());
    EXPECT_FALSE(ClickOnLink(0));
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
