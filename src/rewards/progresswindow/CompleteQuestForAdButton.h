#pragma once
// CompleteQuestForAdButton: sits inside a quest entry and lets the player advance that quest by
// one step for a watched rewarded ad (placement "quests_window"). Its button shows only while
// the quest is active; a second press while the ad runs does nothing. A watched ad increments the
// quest and sets the entry up again with the tracker's fresh record, which hides the button once
// the quest reached its target.

#include "core/shared/QuestData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Connection.h"
#include "platform/engine/WeakHandle.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"

namespace Brevanto::ProgressTracker::UI {
class QuestView;
}

namespace QuarvexSDK {

class CompleteQuestForAdButton : public Engine::Behaviour {
public:
    static constexpr const char* PLACEMENT = "quests_window";
    static constexpr const char* NO_VIEW_ERROR = "Place this button inside quest view!";

    void Start() override;
    void OnDestroy() override;
    void OnClick();

    bool IsWatchingAd() const { return isWatchingAd_; }
    Engine::UI::Button* WatchAdButton() const { return watchAdButton_.Get(); }
    void SetWatchAdButton(Engine::UI::Button* button) { watchAdButton_ = button; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<CompleteQuestForAdButton>& type);

private:
    void ApplySetup(const Brevanto::SharedData::QuestData* record);
    void OnQuestSetup(const Brevanto::SharedData::QuestData& record);
    void OnAdAnswered(bool success);

    Engine::WeakHandle<Engine::UI::Button> watchAdButton_;
    Engine::WeakHandle<Brevanto::ProgressTracker::UI::QuestView> questView_;
    bool isWatchingAd_ = false;
    Engine::Connection questSetup_;
    Engine::UI::ListenerId clickListener_ = 0;
};

}  // namespace QuarvexSDK
