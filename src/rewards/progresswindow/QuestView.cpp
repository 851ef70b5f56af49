/*
 * Draws a quest entry and keeps its cooldown text current. Set-up draws the entry through the base
 * view and, for a quest on cooldown, fills the text once and subscribes to the server clock. Each
 * tick then either rewrites the text or, once the status has moved on, unsubscribes and redraws.
 */
#include "rewards/progresswindow/QuestView.h"

#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/utils/UIExtentions.h"

namespace Brevanto::ProgressTracker::UI {

void QuestView::OnSetUp(const Entry& entry) {
    StopListening();
    BaseSetUp(entry);
    if (entry.config != nullptr && entry.data != nullptr) {
        if (entry.data->GetStatus(*entry.config) == SharedData::ProgressItemStatus::OnCooldown) {
            Core::IApp* app = Core::App<>::Core();
            // Fills the text from the current time at once; otherwise it would stay stale until
            // the clock's next change.
            if (Core::IServerTime* clock = app != nullptr ? app->ServerTime() : nullptr)
                Now_OnValueChanged(clock->Now().Value());
            Listen();
        }
        onQuestSetup_.Raise(*entry.data);
    }
}

void QuestView::Now_OnValueChanged(std::int64_t now) {
    const Entry& entry = Value();
    if (entry.data == nullptr || entry.config == nullptr) return;
    if (entry.data->GetStatus(*entry.config) == SharedData::ProgressItemStatus::OnCooldown) {
        // With unlockTimestamp 1000, a tick at 940 formats 60 and one at 1000 formats 0; at 1001
        // the difference is negative and the text is emptied.
        const std::int64_t left = entry.data->unlockTimestamp - now;
        SetText(cooldownText_, left >= 0 ? Utils::UIExtentions::ToTimerString(left) : std::string());
        return;
    }
    StopListening();
    // Redraws through the base only, so onQuestSetup_ is not raised when a cooldown ends.
    BaseSetUp(entry);
}

void QuestView::Listen() {
    Core::IApp* app = Core::App<>::Core();
    Core::IServerTime* clock = app != nullptr ? app->ServerTime() : nullptr;
    if (clock == nullptr) return;
    clock_ = clock;
    // Remembered so that StopListening can tell this application's clock from one of an earlier
    // load, whose pointer must not be dereferenced.
    clockGeneration_ = Core::App<>::Generation();
    clock->Now().AddOnValueChanged(Core::ValueHanlder<std::int64_t>(this, &QuestView::Now_OnValueChanged));
}

void QuestView::StopListening() {
    // A clock of an application that has been unloaded is gone with it.
    if (clock_ != nullptr && Core::App<>::Core() != nullptr && Core::App<>::Generation() == clockGeneration_)
        clock_->Now().RemoveOnValueChanged(
            Core::ValueHanlder<std::int64_t>(this, &QuestView::Now_OnValueChanged));
    clock_ = nullptr;
}

void QuestView::OnDestroy() {
    StopListening();
}

void QuestView::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    BaseProgressView::VisitFields(visitor);
    visitor.Field("cooldownText", cooldownText_);
}

void QuestView::DeclareType(Engine::Reflect::TypeBuilder<QuestView>& type) {
    type.template Base<BaseProgressView::Base>();
}

}  // namespace Brevanto::ProgressTracker::UI
