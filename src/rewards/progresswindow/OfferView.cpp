#include "rewards/progresswindow/OfferView.h"

#include <cctype>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/AppBase.h"
#include "core/interfaces/INetworkManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/ExceptionMessage.h"
#include "promise/Promise.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/utils/UIExtentions.h"

namespace Brevanto::Quarvex::UI {

namespace {

using SharedData::OfferStatus;
using TexturePtr = Utils::UI::DownloadabeRawImage::TexturePtr;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

template <class C>
void SetShown(const Engine::WeakHandle<C>& component, bool shown) {
    if (C* c = component.Get()) c->GameObject()->SetActive(shown);
}

void SetText(const Engine::WeakHandle<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* t = label.Get()) t->SetText(text);
}

bool IsWebAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        const std::string prefix(scheme);
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != prefix[i])
                return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

const char* OfferView::StatusText(OfferStatus status) {
    switch (status) {
        case OfferStatus::Available:
            return "AVAILABLE";
        case OfferStatus::InProgress:
            return "IN PROGRESS";
        case OfferStatus::Expired:
            return "EXPIRED";
        case OfferStatus::RewardAvailable:
            return "COMPLETED";
        case OfferStatus::Completed:
            return "REWARDED";
        case OfferStatus::Deleted:
            return nullptr;
    }
    return nullptr;
}

void OfferView::SetParts(const Parts& parts) {
    icon_ = parts.icon;
    titleText_ = parts.titleText;
    descriptionText_ = parts.descriptionText;
    rewardText_ = parts.rewardText;
    timerText_ = parts.timerText;
    statusText_ = parts.statusText;
    acceptButton_ = parts.acceptButton;
    claimRewardButton_ = parts.claimRewardButton;
    completedState_ = parts.completedState;
    gameIconButton_ = parts.gameIconButton;
    defaultIcon_ = parts.defaultIcon;
    wired_ = false;
    Wire();
}

void OfferView::Awake() {
    Wire();
}

void OfferView::Wire() {
    if (wired_) return;
    wired_ = true;
    auto self = WeakAs<OfferView>();
    if (Utils::UI::AsyncButton* accept = acceptButton_.Get())
        accept->Init([self]() -> Promises::IPromisePtr<> {
            OfferView* view = self.Get();
            return view != nullptr ? view->Accept() : Promises::Promise<>::Resolved();
        });
    if (Utils::UI::AsyncButton* claim = claimRewardButton_.Get())
        claim->Init([self]() -> Promises::IPromisePtr<> {
            OfferView* view = self.Get();
            return view != nullptr ? view->ClaimReward() : Promises::Promise<>::Resolved();
        });
    if (Engine::UI::Button* iconButton = gameIconButton_.Get())
        iconButton->OnClick().AddListener([self] {
            if (OfferView* view = self.Get()) view->OnGameIconClick();
        });
}

Core::ICustomOfferWall* OfferView::OfferWall() {
    if (offerWall_ == nullptr || offerWallGeneration_ != Core::App<>::Generation()) {
        Core::IApp* app = Core::App<>::Core();
        offerWall_ = app != nullptr ? app->GetModule<Core::ICustomOfferWall>() : nullptr;
        offerWallGeneration_ = Core::App<>::Generation();
    }
    return Core::App<>::Core() != nullptr ? offerWall_ : nullptr;
}

void OfferView::OnSetUp(const SharedData::OfferData& value) {
    bound_ = true;
    Core::ICustomOfferWall* wall = OfferWall();
    ShowIcon(value.config.iconUrl);
    const OfferStatus status = wall != nullptr ? wall->GetStatus(value) : OfferStatus::Available;
    SetText(titleText_, value.config.title);
    SetText(descriptionText_, value.config.desc);
    SetText(rewardText_, std::to_string(value.config.reward));
    ShowStatus(status);
    UpdateTimer();
}

void OfferView::ShowIcon(const std::string& url) {
    Utils::UI::DownloadabeRawImage* icon = icon_.Get();
    if (icon == nullptr) return;
    // A reused row bound again to the same offer keeps its picture.
    if (!shownIcon_.empty() && shownIcon_ == url) return;
    shownIcon_ = url;
    Core::IApp* app = Core::App<>::Core();
    Core::INetworkManager* net = app != nullptr ? app->Net() : nullptr;
    if (url.empty() || net == nullptr || !IsWebAddress(url)) {
        if (!url.empty() && !IsWebAddress(url))
            Engine::Log::Warning("OfferView: the icon address is not a web address: " + url);
        icon->SetUp(Promises::Promise<TexturePtr>::Resolved(defaultIcon_));
        return;
    }
    auto texture = Promises::Promise<TexturePtr>::Create();
    Promises::IPromisePtr<Core::INetworkManager::ImagePtr> download;
    try {
        download = net->DownloadImage(url);
    } catch (...) {
        download = Promises::Promise<Core::INetworkManager::ImagePtr>::Rejected(std::current_exception());
    }
    download->Done([texture](const Core::INetworkManager::ImagePtr& image) {
        if (image == nullptr || image->width <= 0 || image->height <= 0) {
            texture->Reject(std::make_exception_ptr(std::runtime_error("Empty image")));
            return;
        }
        texture->Resolve(
            std::make_shared<Engine::Assets::Texture2D>(image->width, image->height, image->rgba));
    });
    download->Catch([texture](std::exception_ptr error) { texture->Reject(error); });
    icon->SetUp(texture);
}

void OfferView::ShowStatus(OfferStatus status) {
    if (const char* text = StatusText(status)) SetText(statusText_, text);
    SetShown(acceptButton_, status == OfferStatus::Available);
    SetShown(claimRewardButton_, status == OfferStatus::RewardAvailable);
    SetShown(completedState_.Get(), status == OfferStatus::Completed);
    SetShown(timerText_, status == OfferStatus::InProgress);
}

void OfferView::UpdateTimer() {
    if (!bound_) return;
    const SharedData::OfferData& value = Value();
    Core::ICustomOfferWall* wall = OfferWall();
    const Core::TimeSpan left = wall != nullptr ? wall->GetTimeLeft(value) : Core::TimeSpan::zero();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    if (value.config.hoursLimit <= 0 || seconds <= 0) {
        SetText(timerText_, "");
        return;
    }
    SetText(timerText_, Utils::UIExtentions::ToTimerString(left));
}

Promises::IPromisePtr<> OfferView::Accept() {
    Core::ICustomOfferWall* wall = OfferWall();
    if (wall == nullptr || !bound_) return Promises::Promise<>::Resolved();
    auto done = Promises::Promise<>::Create();
    auto self = WeakAs<OfferView>();
    Promises::IPromisePtr<SharedData::OfferData> accepted;
    try {
        accepted = wall->AcceptOffer(Value().config);
    } catch (...) {
        accepted = Promises::Promise<SharedData::OfferData>::Rejected(std::current_exception());
    }
    accepted->Done([self, done](const SharedData::OfferData& record) {
        if (OfferView* view = self.Get()) view->SetUp(record);
        done->Resolve();
    });
    accepted->Catch([self, done](std::exception_ptr error) {
        if (OfferView* view = self.Get()) {
            Engine::Log::Warning("OfferView: the offer could not be accepted: " +
                                 Promises::ExceptionMessage(error));
            view->SetUp(view->Value());
            Utils::UI::ShowPopUp(ACCEPT_ERROR_KEY);
        }
        done->Resolve();
    });
    return done;
}

Promises::IPromisePtr<> OfferView::ClaimReward() {
    Core::ICustomOfferWall* wall = OfferWall();
    if (wall == nullptr || !bound_) return Promises::Promise<>::Resolved();
    auto done = Promises::Promise<>::Create();
    auto self = WeakAs<OfferView>();
    using Claimed = std::pair<SharedData::Wallet, SharedData::OfferData>;
    Promises::IPromisePtr<Claimed> claimed;
    try {
        claimed = wall->ClaimOfferReward(Value().config);
    } catch (...) {
        claimed = Promises::Promise<Claimed>::Rejected(std::current_exception());
    }
    claimed->Done([self, done](const Claimed& answer) {
        if (OfferView* view = self.Get()) view->SetUp(answer.second);
        done->Resolve();
    });
    claimed->Catch([self, done](std::exception_ptr) {
        if (OfferView* view = self.Get()) view->SetUp(view->Value());
        done->Resolve();
    });
    return done;
}

void OfferView::OnGameIconClick() {
    if (!bound_) return;
    const std::string& url = Value().config.storeUrl;
    if (!url.empty()) Engine::Device::UrlOpener::Open(url);
}

void OfferView::OnEnable() {
    Listen();
}

void OfferView::OnDisable() {
    StopListening();
}

void OfferView::OnDestroy() {
    StopListening();
}

void OfferView::OnNow(std::int64_t /*now*/) {
    UpdateTimer();
}

void OfferView::Listen() {
    if (clock_ != nullptr) return;
    Core::IApp* app = Core::App<>::Core();
    Core::IServerTime* clock = app != nullptr ? app->ServerTime() : nullptr;
    if (clock == nullptr) return;
    clock_ = clock;
    clockGeneration_ = Core::App<>::Generation();
    clock->Now().AddOnValueChanged(Core::ValueHanlder<std::int64_t>(this, &OfferView::OnNow));
}

void OfferView::StopListening() {
    // The clock of an application that has been unloaded is gone with it.
    if (clock_ != nullptr && Core::App<>::Core() != nullptr && Core::App<>::Generation() == clockGeneration_)
        clock_->Now().RemoveOnValueChanged(Core::ValueHanlder<std::int64_t>(this, &OfferView::OnNow));
    clock_ = nullptr;
}

void OfferView::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementFor::VisitFields(visitor);
    visitor.Field("defaultIcon", defaultIcon_);
    visitor.Field("icon", icon_);
    visitor.Field("titleText", titleText_);
    visitor.Field("descriptionText", descriptionText_);
    visitor.Field("rewardText", rewardText_);
    visitor.Field("timerText", timerText_);
    visitor.Field("statusText", statusText_);
    visitor.Field("acceptButton", acceptButton_);
    visitor.Field("claimRewardButton", claimRewardButton_);
    visitor.Field("completedState", completedState_);
    visitor.Field("gameIconButton", gameIconButton_);
}

void OfferView::DeclareType(Engine::Reflect::TypeBuilder<OfferView>& type) {
    type.template Base<Utils::UI::ElementFor<SharedData::OfferData>>();
}

}  // namespace Brevanto::Quarvex::UI
