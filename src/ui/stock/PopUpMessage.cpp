/*
 * Each showing starts one wait on the timer module and tags it with a number, and the wait may
 * hide the message only while that number is still the current one. Starting a showing and
 * finishing a hide both advance the number.
 */
#include "ui/stock/PopUpMessage.h"

#include "core/AppBase.h"
#include "core/IApp.h"
#include "core/interfaces/ITimer.h"
#include "platform/log/Log.h"
#include "platform/reflect/HandleTraits.h"
#include "ui/stock/LocalizedLabel.h"

namespace Brevanto::Utils::UI {

void PopUpMessage::OnStartShowing(const std::string& messageKey) {
    Windows::WindowWithArgs<std::string>::OnStartShowing(messageKey);
    SetLocalizedText(messageText_.Get(), messageKey);
    const std::uint64_t showing = ++showing_;
    Core::ITimer* timer = nullptr;
    if (Core::IApp* app = Core::App<>::Core()) timer = app->GetModule<Core::ITimer>();
    if (timer == nullptr) {
        Engine::Log::Error("PopUpMessage: no timer module, the message hides at once");
        Hide();
        return;
    }
    // The handle is weak because the window can be gone when the wait ends. Showing 1 hidden early
    // and shown again leaves showing_ at 3, so the first wait finds a mismatch and the new toast
    // keeps its full time.
    timer->WaitForUnscaled(showDuration_)->Done([self = WeakAs<PopUpMessage>(), showing] {
        PopUpMessage* message = self.Get();
        if (message != nullptr && message->showing_ == showing && message->IsShown()) message->Hide();
    });
}

void PopUpMessage::OnHidden() {
    Windows::WindowWithArgs<std::string>::OnHidden();
    // The wait of this showing, when it is still running, no longer hides anything.
    ++showing_;
}

void PopUpMessage::VisitFields(Engine::Reflect::FieldVisitor& v) {
    Windows::WindowWithArgs<std::string>::VisitFields(v);
    v.Field("showDuration", showDuration_);
    v.Field("messageText", messageText_);
}

}  // namespace Brevanto::Utils::UI
