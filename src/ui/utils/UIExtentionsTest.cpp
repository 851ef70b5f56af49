/*
 * Pins down the time, multiplier and label helpers by exact text. Tables of inputs and expected
 * strings go through several overloads at once, so the whole-second, float and span paths have to
 * agree. The duration tests read their texts from an in-memory sheet that each test creates and
 * may edit. The last test takes two labels through binding, change, unbinding and destruction.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <locale>
#include <map>
#include <string>
#include <vector>

#include "core/Module.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "promise/StatefulEvent.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/stubs/SheetLocalization.h"
#include "ui/utils/UIExtentions.h"

namespace Brevanto::Utils {
namespace {

using namespace std::chrono_literals;

// A sheet with the duration rows; a key it lacks answers itself.
class DurationSheet : public ::Test::Stubs::SheetLocalization {
public:
    // Each unit has its own suffix, so a result such as "23 h" proves both which row was chosen
    // and which count went into {0}.
    DurationSheet() {
        rows = {{"#days", "{0} d"},
                {"#hours", "{0} h"},
                {"#minutes", "{0} min"},
                {"#seconds", "{0} s"},
                {"#ago", "ago"}};
    }
};

struct TimerCase {
    std::int64_t seconds;
    const char* text;
};

TEST(UIExtentionsTest, TimerStringsOfWholeSeconds) {
    // The cases sit on both sides of each switch: 59/60, 3599/3600, 86399/86400. 18429 is 5 * 3600
    // + 7 * 60 + 9, hence 05:07:09. 104580 is one day, 5 hours and 3 minutes, and the minutes are
    // dropped. 10641600 shows that the day field may grow past two digits.
    const std::vector<TimerCase> cases = {
        {0, "00:00"},      {9, "00:09"},       {59, "00:59"},         {60, "01:00"},
        {3599, "59:59"},   {3600, "01:00:00"}, {18429, "05:07:09"},   {86399, "23:59:59"},
        {86400, "01d00h"}, {104580, "01d05h"}, {10641600, "123d04h"}, {-5, "00:00"},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UIExtentions::ToTimerString(c.seconds), c.text);
        // The span counts milliseconds, hence the factor 1000.
        EXPECT_EQ(UIExtentions::ToTimerString(Core::TimeSpan(c.seconds * 1000)), c.text);
    }
}

TEST(UIExtentionsTest, FloatSecondsAreRoundedToTheMillisecondFirst) {
    // 59.9996 s is 59999.6 ms and rounds to a full minute; 59.9994 s rounds to 59999 ms and stays
    // at 00:59. The literal 3599.9999f is already 3600 as a float, because floats just below 3600
    // are about 0.00024 apart.
    const std::vector<std::pair<float, const char*>> cases = {
        {59.9996f, "01:00"},      {59.9994f, "00:59"}, {0.4f, "00:00"},
        {3599.9999f, "01:00:00"}, {-1.0f, "00:00"},    {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(UIExtentions::ToTimerString(seconds), text);
    }
    // Fractions of a second below the display only ever count down, never up.
    EXPECT_EQ(UIExtentions::ToTimerString(Core::TimeSpan(59999)), "00:59");
}

TEST(UIExtentionsTest, DurationsUseTheLargestUnitReached) {
    DurationSheet sheet;
    // Counts are cut, not rounded: 172799 is one second short of two days and still reads "1 d".
    const std::vector<TimerCase> cases = {
        {0, "0 s"},      {59, "59 s"},   {60, "1 min"},   {3599, "59 min"}, {3600, "1 h"},
        {86399, "23 h"}, {86400, "1 d"}, {172799, "1 d"}, {-30, "0 s"},     {10641600, "123 d"},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UIExtentions::ToDurationString(c.seconds, &sheet), c.text);
        // The largest case, 10641600, is below 2^24, so the cast is exact and the float overload
        // can share the expected text.
        EXPECT_EQ(UIExtentions::ToDurationString(static_cast<float>(c.seconds), &sheet), c.text);
        EXPECT_EQ(UIExtentions::ToDurationString(Core::TimeSpan(c.seconds * 1000), &sheet), c.text);
    }
    EXPECT_EQ(UIExtentions::ToTimeAgoString(3h + 20min, &sheet), "3 h ago");
}

TEST(UIExtentionsTest, DurationTextsFollowTheSheet) {
    DurationSheet sheet;
    sheet.rows.erase("#minutes");    // a key the sheet lacks shows the key
    sheet.rows["#hours"] = "hours";  // a text without {0} shows unchanged
    sheet.rows.erase("#ago");
    EXPECT_EQ(UIExtentions::ToDurationString(std::int64_t{120}, &sheet), "#minutes");
    EXPECT_EQ(UIExtentions::ToDurationString(std::int64_t{7200}, &sheet), "hours");
    EXPECT_EQ(UIExtentions::ToTimeAgoString(5s, &sheet), "5 s #ago");
    // The bare key has no {0}, so the count of 2 minutes does not show.
    EXPECT_EQ(UIExtentions::ToDurationString(std::int64_t{120}, nullptr), "#minutes");
    EXPECT_EQ(UIExtentions::ToTimeAgoString(5s, nullptr), "#seconds #ago");
}

TEST(UIExtentionsTest, LongCountsOfSecondsGoThroughAFloat) {
    DurationSheet sheet;
    // 2^24 + 1 seconds is not a float; it rounds to 2^24 = 194 days and 4 hours and a bit.
    EXPECT_EQ(UIExtentions::ToDurationString(std::int64_t{16777217}, &sheet), "194 d");
}

TEST(UIExtentionsTest, MultiplierStrings) {
    // One decimal is kept and a tie goes away from zero: 2.25 is exact in binary and gives 2.3. A
    // whole input shows no decimals, but 1.04 rounds to 1.0 and keeps its zero. Infinity gives an
    // empty text, like 0.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.0f, ""},        {2.0f, "x 2"},    {1.5f, "x 1.5"},
        {2.25f, "x 2.3"},  {0.05f, "x 0.1"}, {-1.5f, "x -1.5"},
        {100.0f, "x 100"}, {1.04f, "x 1.0"}, {std::numeric_limits<float>::infinity(), ""},
    };
    for (const auto& [multiplier, text] : cases) {
        SCOPED_TRACE(multiplier);
        EXPECT_EQ(UIExtentions::ToMultiplierString(multiplier), text);
    }
    EXPECT_EQ(UIExtentions::ToMultiplierString(3), "x 3");
    EXPECT_EQ(UIExtentions::ToMultiplierString(0), "");
    EXPECT_EQ(UIExtentions::ToMultiplierString(std::int64_t{10}), "x 10");
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(UIExtentionsTest, TheDecimalSeparatorFollowsTheCurrentLocale) {
    // The locale owns the new facet and deletes it. The call returns the earlier global locale,
    // which is put back before the check so that later tests format with their usual separator.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = UIExtentions::ToMultiplierString(1.5f);
    std::locale::global(previous);
    EXPECT_EQ(text, "x 1,5");
}

TEST(UIExtentionsTest, ALabelFollowsTheValueUntilUnboundOrGone) {
    ::Test::FrameDriver driver;
    Core::StatefulEvent<Core::BigNumber> value(Core::BigNumber(1500000));
    auto* label = Engine::GameObject::Create("Label")->AddComponent<Engine::UI::Text>();
    auto* other = Engine::GameObject::Create("Other")->AddComponent<Engine::UI::Text>();
    UIExtentions::SubscribeToEvent(label, &value);
    // A second label on the same value shows that unbinding one leaves the other bound.
    UIExtentions::SubscribeToEvent(other, &value);
    EXPECT_EQ(label->GetText(), Core::BigNumber(1500000).ToString());
    value.SetValue(Core::BigNumber(42));
    EXPECT_EQ(label->GetText(), "42");

    UIExtentions::UnsubscribeFromEvent(label, &value);
    value.SetValue(Core::BigNumber(7));
    EXPECT_EQ(label->GetText(), "42");
    EXPECT_EQ(other->GetText(), "7");

    // The step gives the destruction a frame to take effect before the value changes again.
    Engine::Destroy(other->GameObject());
    driver.Step();
    value.SetValue(Core::BigNumber(8));  // the binding of a destroyed label does nothing
    // Only the unbound label can still be read; `other` now points to a destroyed object, so for
    // it the test is that the change above runs through.
    EXPECT_EQ(label->GetText(), "42");
}

}  // namespace
}  // namespace Brevanto::Utils
