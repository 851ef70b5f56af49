/*
 * Formats time spans and multipliers as text for labels, and ties a label to a changing BigNumber.
 * Times given in seconds pass through FromSeconds to a span in milliseconds, and Split cuts a span
 * into the units that the timer and duration texts choose from. Subscribing and unsubscribing both
 * build their handler with LabelHandler, so that removal can match what was added.
 */
#include "ui/utils/UIExtentions.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <string_view>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/Text.h"

namespace Brevanto::Utils {

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// The units are remainders within the next larger one, except days, which has no upper bound.
// totalMs keeps the whole length and decides which format is used.
struct Parts {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t totalMs = 0;
};

Parts Split(Core::TimeSpan span) {
    Parts p;
    // A negative span counts as zero, so a countdown that has run out reads "00:00".
    p.totalMs = span.count() > 0 ? span.count() : 0;
    p.days = p.totalMs / kDay;
    // Division comes first: 90,061,000 ms is 25 whole hours, and 25 % 24 leaves 1 beside 1 day, 1
    // minute and 1 second. Parts of a second are dropped.
    p.hours = p.totalMs / kHour % 24;
    p.minutes = p.totalMs / kMinute % 60;
    p.seconds = p.totalMs / kSecond % 60;
    return p;
}

// The number format "00": at least two digits.
std::string TwoDigits(std::int64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

std::string Localized(Core::ILocalizationManager* localization, std::string_view key, std::int64_t count) {
    // Without a manager the bare key is returned and the count is left out.
    if (localization == nullptr) return std::string(key);
    return localization->GetText(key, {Core::TextArg(count)});
}

char DecimalSeparator() {
    // Reads the global locale on each call, so a change of locale shows in the next text.
    return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
}

// Binds the label; one lambda expression, so that a binding made again compares equal to it.
Core::ValueHanlder<Core::BigNumber> LabelHandler(Engine::UI::Text* text) {
    return Core::ValueHanlder<Core::BigNumber>::Bind(
        text, [label = Engine::WeakHandle<Engine::UI::Text>(text)](Core::BigNumber value) {
            // The label is held weakly, so a value that changes after the label is gone does
            // nothing.
            if (Engine::UI::Text* target = label.Get()) target->SetText(value.ToString());
        });
}

}  // namespace

Core::TimeSpan UIExtentions::FromSeconds(double seconds) {
    // NaN fails both limit comparisons below and would reach the integer cast, where the result is
    // undefined.
    if (std::isnan(seconds)) return Core::TimeSpan(0);
    const double ms = std::round(seconds * 1000.0);
    // About 2^62, half the int64 range, so the casts below cannot overflow; infinities end at the
    // limits too.
    constexpr double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
    if (ms >= limit) return Core::TimeSpan(static_cast<std::int64_t>(limit));
    if (ms <= -limit) return Core::TimeSpan(-static_cast<std::int64_t>(limit));
    return Core::TimeSpan(static_cast<std::int64_t>(ms));
}

std::string UIExtentions::ToTimerString(Core::TimeSpan timeLeft) {
    const Parts p = Split(timeLeft);
    // 26 hours gives "01d02h", 3,661 seconds "01:01:01" and 65 seconds "01:05".
    if (p.totalMs >= kDay) return TwoDigits(p.days) + "d" + TwoDigits(p.hours) + "h";
    if (p.totalMs >= kHour)
        return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
    return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string UIExtentions::ToTimerString(float seconds) {
    return ToTimerString(FromSeconds(seconds));
}

std::string UIExtentions::ToTimerString(std::int64_t seconds) {
    return ToTimerString(FromSeconds(static_cast<double>(seconds)));
}

std::string UIExtentions::ToDurationString(Core::TimeSpan time, Core::ILocalizationManager* localization) {
    const Parts p = Split(time);
    // Only the largest whole unit is named: 90 minutes is reported as 1 hour.
    if (p.totalMs >= kDay) return Localized(localization, "#days", p.days);
    if (p.totalMs >= kHour) return Localized(localization, "#hours", p.hours);
    if (p.totalMs >= kMinute) return Localized(localization, "#minutes", p.minutes);
    return Localized(localization, "#seconds", p.seconds);
}

std::string UIExtentions::ToDurationString(float seconds, Core::ILocalizationManager* localization) {
    return ToDurationString(FromSeconds(seconds), localization);
}

std::string UIExtentions::ToDurationString(std::int64_t seconds, Core::ILocalizationManager* localization) {
    return ToDurationString(static_cast<float>(seconds), localization);
}

std::string UIExtentions::ToTimeAgoString(Core::TimeSpan time, Core::ILocalizationManager* localization) {
    const std::string ago = localization != nullptr ? localization->GetText("#ago") : std::string("#ago");
    return ToDurationString(time, localization) + " " + ago;
}

std::string UIExtentions::ToMultiplierString(float multiplier) {
    // Zero, infinity and NaN give an empty text, without the "x".
    if (multiplier == 0.0f || !std::isfinite(multiplier)) return {};
    const double value = multiplier;
    char buffer[64];
    if (std::fmod(value, 1.0) == 0.0) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return std::string("x ") + buffer;
    }
    // One decimal, halves away from zero; the separator of the current locale.
    const double tenths = std::round(value * 10.0);
    // Digits are made without the sign, then split before the last one: 2.25 rounds to 23 tenths,
    // so "2" and "3".
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(tenths));
    std::string digits = buffer;
    // Keeps a digit before the separator: 0.5 is "5" tenths, padded to "05".
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    // The sign follows the rounded value, so -0.04 shows as zero without a minus.
    std::string text = (tenths < 0 ? "-" : "") + digits.substr(0, digits.size() - 1);
    text += DecimalSeparator();
    text += digits.back();
    return "x " + text;
}

std::string UIExtentions::ToMultiplierString(int multiplier) {
    return ToMultiplierString(static_cast<float>(multiplier));
}

std::string UIExtentions::ToMultiplierString(std::int64_t multiplier) {
    return ToMultiplierString(static_cast<float>(multiplier));
}

void UIExtentions::SubscribeToEvent(Engine::UI::Text* text,
                                    Core::IStatefulEvent<Core::BigNumber>* statefulEvent) {
    if (text == nullptr || statefulEvent == nullptr) return;
    // Shows the current value now, as the handler is there for later changes.
    text->SetText(statefulEvent->Value().ToString());
    statefulEvent->AddOnValueChanged(LabelHandler(text));
}

void UIExtentions::UnsubscribeFromEvent(Engine::UI::Text* text,
                                        Core::IStatefulEvent<Core::BigNumber>* statefulEvent) {
    if (text == nullptr || statefulEvent == nullptr) return;
    // No handler is stored, so this must be given the same label that was subscribed.
    statefulEvent->RemoveOnValueChanged(LabelHandler(text));
}

}  // namespace Brevanto::Utils
