#pragma once
// QuestView: a quest entry. On cooldown it counts down to the quest's unlock time on the server
// clock, once a second, and shows the quest's next status at the first tick past it. An entry
// follows the clock only while its current quest cools down: a set-up (also one that rebinds it
// to another quest) drops the earlier subscription first, so it never listens twice or for a
// quest it no longer shows. OnQuestSetup is raised at the end of each set-up.

#include <cstdint>

#include "core/interfaces/IServerTime.h"
#include "core/shared/QuestConfig.h"
#include "core/shared/QuestData.h"
#include "platform/engine/Event.h"
#include "rewards/progresswindow/BaseProgressView.h"

namespace Brevanto::ProgressTracker::UI {

class QuestView : public BaseProgressView<SharedData::QuestConfig, SharedData::QuestData> {
public:
    void OnDestroy() override;

    Engine::Event<const SharedData::QuestData&>& OnQuestSetup() { return onQuestSetup_; }
    void SetCooldownText(Engine::UI::Text* text) { cooldownText_ = text; }
    bool ListensToClock() const { return clock_ != nullptr; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<QuestView>& type);

protected:
    void OnSetUp(const Entry& entry) override;

private:
    void Now_OnValueChanged(std::int64_t now);
    void Listen();
    void StopListening();

    Engine::WeakHandle<Engine::UI::Text> cooldownText_;
    Engine::Event<const SharedData::QuestData&> onQuestSetup_;
    Core::IServerTime* clock_ = nullptr;
    std::uint64_t clockGeneration_ = 0;
};

}  // namespace Brevanto::ProgressTracker::UI
