#pragma once
// The interface's text formats for times and multipliers, and the binding of a label to an
// observable number. Every countdown, cooldown and elapsed-time text goes through here.
//
//   ToTimerString      a countdown: 01d05h from one day on, else 05:07:09 from one hour on,
//                      else 00:09; each field is the span's component, never its total
//   ToDurationString   the largest unit the span reaches, as the localized "#days", "#hours",
//                      "#minutes" or "#seconds" text with that one count as {0}
//   ToTimeAgoString    the duration, a space and the localized "#ago"
//   ToMultiplierString "x 2", "x 1.5" (decimal separator of the current locale), "" for 0
//
// A span made from seconds is rounded to the millisecond first. A negative span (a countdown
// that has run out, a time stamp slightly in the future) counts as zero, and a count of seconds
// that is not a number counts as zero too.

#include <cstdint>
#include <string>

#include "core/BigNumber.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/TimeTypes.h"
#include "promise/IStatefulEvent.h"

namespace Engine::UI {
class Text;
}

namespace Brevanto::Utils {

class UIExtentions {
public:
    UIExtentions() = delete;

    static std::string ToTimerString(Core::TimeSpan timeLeft);
    static std::string ToTimerString(float seconds);
    static std::string ToTimerString(std::int64_t seconds);

    // Without a localization module the key stands for its text.
    static std::string ToDurationString(Core::TimeSpan time, Core::ILocalizationManager* localization);
    static std::string ToDurationString(float seconds, Core::ILocalizationManager* localization);
    // The count goes through a float: above 2^24 seconds it is rounded to what a float holds.
    static std::string ToDurationString(std::int64_t seconds, Core::ILocalizationManager* localization);
    static std::string ToTimeAgoString(Core::TimeSpan time, Core::ILocalizationManager* localization);

    static std::string ToMultiplierString(float multiplier);
    static std::string ToMultiplierString(int multiplier);
    static std::string ToMultiplierString(std::int64_t multiplier);

    // Shows the value's short display form on the label now and after every change. The binding
    // holds the label weakly: once the label is destroyed it does nothing. Main thread only.
    static void SubscribeToEvent(Engine::UI::Text* text,
                                 Core::IStatefulEvent<Core::BigNumber>* statefulEvent);
    // Ends a binding made by SubscribeToEvent for this label and value.
    static void UnsubscribeFromEvent(Engine::UI::Text* text,
                                     Core::IStatefulEvent<Core::BigNumber>* statefulEvent);

    // The span of a count of seconds, rounded to the millisecond.
    static Core::TimeSpan FromSeconds(double seconds);
};

}  // namespace Brevanto::Utils
