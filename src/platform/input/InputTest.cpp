#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/input/InputFeed.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/FrameDriver.h"

namespace Engine::Input {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { Reset(); }
    ~InputTest() override { Reset(); }

    ::Test::FrameDriver driver;
    ScriptedInput script;
};

TEST_F(InputTest, TapIsSeenAsBeganThenEndedInTwoFrames) {
    script.Tap({100, 200});
    driver.Step();
    ASSERT_EQ(TouchCount(), 1);
    Touch t = GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.source, TouchSource::Mouse);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_TRUE(GetMouseButtonDown(0));
    EXPECT_TRUE(GetMouseButton(0));
    EXPECT_FALSE(GetMouseButtonUp(0));

    driver.Step();
    ASSERT_EQ(TouchCount(), 1);
    EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(GetMouseButtonUp(0));
    EXPECT_FALSE(GetMouseButton(0));

    driver.Step();
    EXPECT_EQ(TouchCount(), 0);
    EXPECT_EQ(PendingEventCount(), 0);
}

TEST_F(InputTest, HeldTouchGoesStationaryThenMovedWithItsDelta) {
    script.Press({10, 10});
    driver.Step();
    EXPECT_EQ(GetTouch(0).phase, TouchPhase::Began);
    driver.Step();
    EXPECT_EQ(GetTouch(0).phase, TouchPhase::Stationary);
    script.MoveTo({15, 30});
    script.MoveTo({20, 40});
    driver.Step();
    Touch t = GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(10, 30));
    EXPECT_EQ(t.rawPosition, Vector2(10, 10));
    EXPECT_EQ(MousePosition(), Vector3(20, 40, 0));
    driver.Step();
    EXPECT_EQ(GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(GetTouch(0).deltaPosition, Vector2(0, 0));
    script.Release();
    driver.Step();
    EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndCanBeCanceled) {
    script.FingerDown(501, {1, 1});
    script.FingerDown(502, {2, 2});
    driver.Step();
    ASSERT_EQ(TouchCount(), 2);
    EXPECT_EQ(GetTouch(0).fingerId, 0);
    EXPECT_EQ(GetTouch(1).fingerId, 1);
    EXPECT_EQ(GetTouch(1).source, TouchSource::Finger);

    script.FingerUp(501, {1, 1});
    driver.Step();
    ASSERT_NE(FindTouch(0), nullptr);
    EXPECT_EQ(FindTouch(0)->phase, TouchPhase::Ended);
    driver.Step();
    EXPECT_EQ(TouchCount(), 1);

    script.FingerDown(503, {3, 3});
    script.FingerCancel(502, {2, 5});
    driver.Step();
    ASSERT_EQ(TouchCount(), 2);
    EXPECT_EQ(FindTouch(1)->phase, TouchPhase::Canceled);
    EXPECT_EQ(FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(FindTouch(0)->position, Vector2(3, 3));
}

TEST_F(InputTest, MouseAndFingerTogetherGetDistinctIds) {
    script.Press({5, 5});
    script.FingerDown(77, {50, 50});
    driver.Step();
    ASSERT_EQ(TouchCount(), 2);
    EXPECT_EQ(FindTouch(0)->source, TouchSource::Mouse);
    EXPECT_EQ(FindTouch(1)->source, TouchSource::Finger);
}

TEST_F(InputTest, EscapeIsDownForOneFrameAndRepeatsAreNoNewPress) {
    script.Key(KeyCode::Escape);
    driver.Step();
    EXPECT_TRUE(GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(GetKey(KeyCode::Escape));
    EXPECT_TRUE(AnyKeyDown());
    driver.Step();
    EXPECT_FALSE(GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(GetKeyUp(KeyCode::Escape));
    driver.Step();
    EXPECT_FALSE(GetKeyUp(KeyCode::Escape));

    FeedKey(KeyCode::Backspace, true);
    driver.Step();
    EXPECT_TRUE(GetKeyDown(KeyCode::Backspace));
    FeedKey(KeyCode::Backspace, true, true);
    FeedKey(KeyCode::Backspace, true, true);
    driver.Step();
    EXPECT_FALSE(GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(GetKey(KeyCode::Backspace));
    EXPECT_EQ(TextEvents().size(), 2u);
}

TEST_F(InputTest, TextAndEditingKeysKeepTheirOrder) {
    script.Type("a");
    FeedKey(KeyCode::Backspace, true);
    script.Type("\xC3\xA9");  // é
    FeedKey(KeyCode::Return, true);
    driver.Step();
    const auto& events = TextEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].text, "a");
    EXPECT_EQ(events[1].key, KeyCode::Backspace);
    EXPECT_EQ(events[2].text, "\xC3\xA9");
    EXPECT_EQ(InputString(), "a\b\xC3\xA9\n");
    driver.Step();
    EXPECT_TRUE(TextEvents().empty());
}

TEST_F(InputTest, EventsFedDuringAFrameWaitForTheNextOne) {
    driver.Step();
    script.Press({1, 1});
    EXPECT_EQ(TouchCount(), 0);
    EXPECT_FALSE(GetMouseButton(0));
    driver.Step();
    EXPECT_EQ(TouchCount(), 1);
}

TEST_F(InputTest, FocusLossReleasesKeysAndCancelsTouches) {
    script.KeyDown(KeyCode::LeftShift);
    script.FingerDown(9, {4, 4});
    driver.Step();
    FeedFocusLost();
    driver.Step();
    EXPECT_TRUE(GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(GetKey(KeyCode::LeftShift));
    ASSERT_EQ(TouchCount(), 1);
    EXPECT_EQ(GetTouch(0).phase, TouchPhase::Canceled);
    // The finger's own late release changes nothing.
    script.FingerUp(9, {4, 4});
    driver.Step();
    EXPECT_EQ(TouchCount(), 0);
}

TEST_F(InputTest, MouseLeavingTheWindowReleasesItsButtons) {
    script.Press({3, 3});
    driver.Step();
    FeedMouseLeft();
    driver.Step();
    EXPECT_TRUE(GetMouseButtonUp(0));
    EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ANewWorldStartsWithNoInput) {
    script.Press({3, 3});
    driver.Step();
    ASSERT_EQ(TouchCount(), 1);
    {
        ::Test::FrameDriver other;
        other.Step();
        EXPECT_EQ(TouchCount(), 0);
        EXPECT_FALSE(GetMouseButton(0));
    }
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    KeyCode key = KeyCode::None;
    EXPECT_EQ(KeyCodeName(KeyCode::Escape), "Escape");
    EXPECT_TRUE(TryParseKeyCode("KeypadEnter", key));
    EXPECT_EQ(key, KeyCode::KeypadEnter);
    EXPECT_FALSE(TryParseKeyCode("NoSuchKey", key));
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(9999)), "Unknown");
}

}  // namespace
}  // namespace Engine::Input
