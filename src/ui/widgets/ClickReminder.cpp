/*
 * Keeps the moment of the last button click as UTC text and decides from it whether the reminder
 * icon shows. Awake subscribes to the button and reads the text through ParseUtc; OnButtonClicked
 * hides the icon and writes a new text through FormatUtc. The two conversions must stay in step: a
 * text that ParseUtc refuses counts as no click.
 */
#include "ui/widgets/ClickReminder.h"

#include <cstdio>
#include <ctime>

#include "platform/device/Calendar.h"
#include "platform/prefs/Store.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void ClickReminder::Awake() {
    // The listener holds a weak handle, so a click after this object is gone finds nothing to
    // call. The id is kept for OnDestroy.
    if (Engine::UI::Button* button = button_.Get())
        clickListener_ = button->OnClick().AddListener([self = WeakAs<ClickReminder>()] {
            if (ClickReminder* reminder = self.Get()) reminder->OnButtonClicked();
        });
    const std::optional<std::int64_t> clicked = ParseUtc(Engine::Prefs::Store::Default().GetString(Key()));
    // The age must exceed the span: with 24 hours the icon is still hidden at exactly 86400
    // seconds and shows from 86401. The cast comes before the product, so a large hour count does
    // not overflow int.
    const bool show = !clicked || Engine::Device::Calendar::UtcSeconds() - *clicked >
                                      static_cast<std::int64_t>(durationHours_) * 3600;
    if (Engine::GameObject* icon = reminderIcon_.Get()) icon->SetActive(show);
}

void ClickReminder::OnDestroy() {
    if (Engine::UI::Button* button = button_.Get()) button->OnClick().RemoveListener(clickListener_);
}

void ClickReminder::OnButtonClicked() {
    if (Engine::GameObject* icon = reminderIcon_.Get()) icon->SetActive(false);
    Engine::Prefs::Store& store = Engine::Prefs::Store::Default();
    store.SetString(Key(), FormatUtc(Engine::Device::Calendar::UtcSeconds()));
    store.Save();
}

std::string ClickReminder::FormatUtc(std::int64_t utcSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the offsets: 0 seconds gives "01/01/1970
    // 00:00:00".
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::optional<std::int64_t> ClickReminder::ParseUtc(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The final %c catches leftovers: a proper text fills six fields, while one more character
    // fills a seventh and is refused.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second,
                    &tail) != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1970 || hour > 23 || minute > 59 ||
        second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm reads the fields as UTC; mktime would shift the result by the local time zone.
    const std::time_t seconds = timegm(&utc);
    // timegm normalises 31/02 into March: such a text is no date.
    if (utc.tm_mday != day || utc.tm_mon != month - 1) return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

void ClickReminder::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("button", button_);
    visitor.Field("durationHours", durationHours_);
    visitor.Field("reminderIcon", reminderIcon_);
}

void ClickReminder::DeclareType(Engine::Reflect::TypeBuilder<ClickReminder>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
