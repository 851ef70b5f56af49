#pragma once
// WalletView: a label that shows the Glimmet balance and follows it. Once the application has
// started it shows the wallet's Credits and rewrites the text at every change; without a wallet
// module the label keeps the text it was made with. It stops following when destroyed.
// Main thread only.

#include <cstdint>

#include "core/interfaces/IWalletManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Text.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class WalletView : public Engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void SetAmountText(Engine::UI::Text* text) { amountText_ = text; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<WalletView>& type);

private:
    void OnAppStarted();
    void OnCreditsChanged(int amount);
    void Show(int amount);

    Engine::WeakHandle<Engine::UI::Text> amountText_;
    Core::IWalletManager* wallet_ = nullptr;
    // The application the subscription belongs to: a wallet of an unloaded application is gone.
    std::uint64_t appGeneration_ = 0;
};

}  // namespace Brevanto::Utils::UI
