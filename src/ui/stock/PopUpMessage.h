#pragma once
// PopUpMessage: the toast. Shown with a message key, it shows the message and asks for its own
// hide showDuration seconds of real time after its show began. A request while it is up changes
// nothing. Without a timer module the toast hides at once (logged), so it never stays up.

#include <cstdint>
#include <string>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowWithArgs.h"

namespace Brevanto::Utils::UI {

class PopUpMessage : public Windows::WindowWithArgs<std::string> {
public:
    using Windows::WindowWithArgs<std::string>::OnStartShowing;
    void OnStartShowing(const std::string& messageKey) override;
    void OnHidden() override;

    float ShowDuration() const { return showDuration_; }
    void SetShowDuration(float seconds) { showDuration_ = seconds; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    float showDuration_ = 1.0f;
    Engine::WeakHandle<Engine::UI::Text> messageText_;
    // Counts showings: a wait started for an earlier showing finds another number.
    std::uint64_t showing_ = 0;
};

}  // namespace Brevanto::Utils::UI
