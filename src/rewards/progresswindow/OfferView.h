#pragma once
// OfferView: an entry of the offer-wall tab, bound to one offer of the product's own offer wall:
// the partner's icon, title, description and reward, a status text, the time left while the
// offer runs, and the buttons to accept it and to claim its reward. A tap on the icon opens the
// partner's store page. While enabled it follows the server clock (once a second) for its timer.
//
//   status            statusText      accept  claim  completed  timer
//   Available         "AVAILABLE"     shown   -      -          -
//   InProgress        "IN PROGRESS"   -       -      -          shown
//   Expired           "EXPIRED"       -       -      -          -
//   RewardAvailable   "COMPLETED"     -       shown  -          -
//   Completed         "REWARDED"      -       -      shown      -
//   Deleted           (unchanged)     -       -      -          -
//
// A failed accept shows the "generic_error" pop-up and leaves the entry as it was; a failed claim
// shows nothing. Both buttons' promises always resolve. Only http and https icon addresses are
// downloaded; any other shows the default icon. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/IServerTime.h"
#include "core/shared/OfferData.h"
#include "core/shared/OfferStatus.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promise/IPromise.h"
#include "ui/elements/ElementFor.h"
#include "ui/widgets/AsyncButton.h"
#include "ui/widgets/DownloadabeRawImage.h"

namespace Brevanto::Quarvex::UI {

class OfferView : public Utils::UI::ElementFor<SharedData::OfferData> {
public:
    static constexpr const char* ACCEPT_ERROR_KEY = "generic_error";
    // The status text of each status; null leaves the text as it is.
    static const char* StatusText(SharedData::OfferStatus status);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The asynchronous buttons' actions.
    Promises::IPromisePtr<> Accept();
    Promises::IPromisePtr<> ClaimReward();
    void OnGameIconClick();
    void UpdateTimer();

    struct Parts {
        Utils::UI::DownloadabeRawImage* icon = nullptr;
        Engine::UI::Text* titleText = nullptr;
        Engine::UI::Text* descriptionText = nullptr;
        Engine::UI::Text* rewardText = nullptr;
        Engine::UI::Text* timerText = nullptr;
        Engine::UI::Text* statusText = nullptr;
        Utils::UI::AsyncButton* acceptButton = nullptr;
        Utils::UI::AsyncButton* claimRewardButton = nullptr;
        Engine::GameObject* completedState = nullptr;
        Engine::UI::Button* gameIconButton = nullptr;
        std::shared_ptr<Engine::Assets::Texture2D> defaultIcon;
    };
    void SetParts(const Parts& parts);

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<OfferView>& type);

protected:
    void OnClicked() override {}
    void OnSetUp(const SharedData::OfferData& value) override;

private:
    void Wire();
    void ShowIcon(const std::string& url);
    void ShowStatus(SharedData::OfferStatus status);
    void OnNow(std::int64_t now);
    void Listen();
    void StopListening();

    std::shared_ptr<Engine::Assets::Texture2D> defaultIcon_;
    Engine::WeakHandle<Utils::UI::DownloadabeRawImage> icon_;
    Engine::WeakHandle<Engine::UI::Text> titleText_;
    Engine::WeakHandle<Engine::UI::Text> descriptionText_;
    Engine::WeakHandle<Engine::UI::Text> rewardText_;
    Engine::WeakHandle<Engine::UI::Text> timerText_;
    Engine::WeakHandle<Engine::UI::Text> statusText_;
    Engine::WeakHandle<Utils::UI::AsyncButton> acceptButton_;
    Engine::WeakHandle<Utils::UI::AsyncButton> claimRewardButton_;
    Engine::WeakHandle<Engine::GameObject> completedState_;
    Engine::WeakHandle<Engine::UI::Button> gameIconButton_;

    // Looked up at the first set-up of each application.
    Core::ICustomOfferWall* OfferWall();
    Core::ICustomOfferWall* offerWall_ = nullptr;
    std::uint64_t offerWallGeneration_ = 0;
    bool bound_ = false;
    bool wired_ = false;
    std::string shownIcon_;
    Core::IServerTime* clock_ = nullptr;
    std::uint64_t clockGeneration_ = 0;
};

}  // namespace Brevanto::Quarvex::UI
