#include "ui/widgets/WalletView.h"

#include <string>

#include "core/AppBase.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void WalletView::Awake() {
    Core::App<>::InitPromise()->Done([self = WeakAs<WalletView>()] {
        if (WalletView* view = self.Get()) view->OnAppStarted();
    });
}

void WalletView::OnAppStarted() {
    Core::IApp* app = Core::App<>::Core();
    if (app == nullptr || wallet_ != nullptr) return;
    Core::IWalletManager* wallet = app->GetModule<Core::IWalletManager>();
    if (wallet == nullptr) return;
    wallet_ = wallet;
    appGeneration_ = Core::App<>::Generation();
    Show(wallet->Credits().Value());
    wallet->Credits().AddOnValueChanged(Core::ValueHanlder<int>(this, &WalletView::OnCreditsChanged));
}

void WalletView::OnDestroy() {
    if (wallet_ != nullptr && Core::App<>::Core() != nullptr && Core::App<>::Generation() == appGeneration_)
        wallet_->Credits().RemoveOnValueChanged(Core::ValueHanlder<int>(this, &WalletView::OnCreditsChanged));
    wallet_ = nullptr;
}

void WalletView::OnCreditsChanged(int amount) {
    Show(amount);
}

void WalletView::Show(int amount) {
    if (Engine::UI::Text* text = amountText_.Get()) text->SetText(std::to_string(amount));
}

void WalletView::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("amountText", amountText_);
}

void WalletView::DeclareType(Engine::Reflect::TypeBuilder<WalletView>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
