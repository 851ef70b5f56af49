#include "rewards/progresswindow/CompleteQuestForAdButton.h"

#include <exception>
#include <memory>
#include <string>

#include "core/AppBase.h"
#include "core/interfaces/IProgressTracker.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "rewards/progresswindow/QuestView.h"
#include "rewards/sdk/Quarvex.h"

namespace QuarvexSDK {

namespace {

using Brevanto::Core::App;
using Brevanto::Core::IProgressTracker;

IProgressTracker* Tracker() {
    Brevanto::Core::IApp* app = App<>::Core();
    return app != nullptr ? app->GetModule<IProgressTracker>() : nullptr;
}

}  // namespace

void CompleteQuestForAdButton::Start() {
    auto* view = GetComponentInParent<Brevanto::ProgressTracker::UI::QuestView>(true);
    if (view == nullptr) {
        Engine::Log::Error(NO_VIEW_ERROR);
        return;
    }
    questView_ = view;
    questSetup_ = view->OnQuestSetup().Subscribe(this, &CompleteQuestForAdButton::OnQuestSetup);
    ApplySetup(view->Value().data.get());
    if (Engine::UI::Button* button = watchAdButton_.Get())
        clickListener_ = button->OnClick().AddListener([self = WeakAs<CompleteQuestForAdButton>()] {
            if (CompleteQuestForAdButton* me = self.Get()) me->OnClick();
        });
}

void CompleteQuestForAdButton::OnQuestSetup(const Brevanto::SharedData::QuestData& record) {
    ApplySetup(&record);
}

void CompleteQuestForAdButton::ApplySetup(const Brevanto::SharedData::QuestData* record) {
    if (record == nullptr) return;
    Engine::UI::Button* button = watchAdButton_.Get();
    if (button == nullptr) return;
    IProgressTracker* tracker = Tracker();
    const bool active = tracker != nullptr && tracker->GetQuestStatus(record->id) ==
                                                  Brevanto::SharedData::ProgressItemStatus::Active;
    button->GameObject()->SetActive(active);
}

void CompleteQuestForAdButton::OnClick() {
    if (isWatchingAd_ || questView_.Get() == nullptr) return;
    isWatchingAd_ = true;
    Brevanto::Promises::IPromisePtr<bool> watched;
    try {
        watched = Quarvex::ShowRewardedAd(std::string(PLACEMENT), true);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    if (!watched) {
        isWatchingAd_ = false;
        return;
    }
    auto self = WeakAs<CompleteQuestForAdButton>();
    watched->Done([self](const bool& success) {
        if (CompleteQuestForAdButton* me = self.Get()) me->OnAdAnswered(success);
    });
    // The facade's ad never rejects; should it, the button is usable again.
    watched->Catch([self](std::exception_ptr) {
        if (CompleteQuestForAdButton* me = self.Get()) me->OnAdAnswered(false);
    });
}

void CompleteQuestForAdButton::OnAdAnswered(bool success) {
    isWatchingAd_ = false;
    if (!success) return;
    Brevanto::ProgressTracker::UI::QuestView* view = questView_.Get();
    IProgressTracker* tracker = Tracker();
    if (view == nullptr || tracker == nullptr || view->Value().config == nullptr) return;
    const std::string id = view->Value().config->id;
    auto viewHandle = questView_;
    tracker->IncrementQuest(id, 1)->Done([viewHandle, id] {
        Brevanto::ProgressTracker::UI::QuestView* entry = viewHandle.Get();
        IProgressTracker* current = Tracker();
        if (entry == nullptr || current == nullptr) return;
        Brevanto::Core::QuestEntry next = entry->Value();
        // The entry may have been rebound to another quest while the increment ran.
        if (next.config == nullptr || next.config->id != id) return;
        std::shared_ptr<Brevanto::SharedData::QuestData> fresh = current->FindQuestData(id);
        if (fresh == nullptr) return;
        next.data = std::move(fresh);
        entry->SetUp(std::move(next));
    });
}

void CompleteQuestForAdButton::OnDestroy() {
    questSetup_ = {};
    if (clickListener_ != 0)
        if (Engine::UI::Button* button = watchAdButton_.Get())
            button->OnClick().RemoveListener(clickListener_);
    clickListener_ = 0;
}

void CompleteQuestForAdButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("watchAdButton", watchAdButton_);
}

void CompleteQuestForAdButton::DeclareType(Engine::Reflect::TypeBuilder<CompleteQuestForAdButton>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace QuarvexSDK
