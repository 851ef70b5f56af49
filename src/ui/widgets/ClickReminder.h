#pragma once
// ClickReminder: a reminder badge on a button. The badge shows until the button is clicked, then
// stays hidden for durationHours hours, across restarts: the UTC time of the last click is kept
// in the preferences store under "<object name>_reminder". The badge is decided once, when the
// object first becomes active. Main thread only.
//
// The stored text is "MM/dd/yyyy HH:mm:ss" (UTC); a text that does not read back as such (another
// form, damage) counts as no click, so the badge shows.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class ClickReminder : public Engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    int DurationHours() const { return durationHours_; }
    void SetParts(Engine::UI::Button* button, Engine::GameObject* reminderIcon, int durationHours) {
        button_ = button;
        reminderIcon_ = reminderIcon;
        durationHours_ = durationHours;
    }

    // The stored form of a UTC time, and back (nullopt when the text is no such time).
    static std::string FormatUtc(std::int64_t utcSeconds);
    static std::optional<std::int64_t> ParseUtc(const std::string& text);

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<ClickReminder>& type);

private:
    std::string Key() const { return Name() + "_reminder"; }
    void OnButtonClicked();

    Engine::WeakHandle<Engine::UI::Button> button_;
    int durationHours_ = 24;
    Engine::WeakHandle<Engine::GameObject> reminderIcon_;
    Engine::UI::ListenerId clickListener_ = 0;
};

}  // namespace Brevanto::Utils::UI
