#include "services/wallet/WalletManager.h"

#include "core/IApp.h"
#include "core/IBoot.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/ISerializator.h"
#include "platform/log/Log.h"

namespace Brevanto::WalletManager {

namespace {

// "GetWallet" takes an empty parameter object.
struct NoParameters {
    void VisitFields(Engine::Reflect::FieldVisitor&) {}
};

}  // namespace

WalletManager::WalletManager() : self_(std::make_shared<WalletManager*>(this)) {}

WalletManager::~WalletManager() {
    *self_ = nullptr;
}

void WalletManager::DeclareType(Engine::Reflect::TypeBuilder<WalletManager>& type) {
    type.Base<Core::Module>().Implements<Core::IWalletManager>().Trait<Core::ICloudScriptManager>(
        Core::ModuleTraits::DEPENDS_ON_MODULES);
}

Promises::IPromisePtr<> WalletManager::GetInitPromise() {
    if (App() != nullptr && App()->Boot() != nullptr) {
        resumed_ = App()->Boot()->OnResumed().Subscribe(this, &WalletManager::OnResumed);
    }
    cloudScriptManager_ = App() != nullptr ? App()->GetModule<Core::ICloudScriptManager>() : nullptr;
    auto startup = Promises::Promise<>::Create();
    Core::ISerializator* store = App() != nullptr ? App()->GetModule<Core::ISerializator>() : nullptr;
    if (store != nullptr && store->Exists<SharedData::Wallet>()) {
        if (auto kept = store->Deserialize<SharedData::Wallet>()) wallet_ = *kept;
    }
    Refresh()->Always([startup] { startup->Resolve(); });
    return startup;
}

void WalletManager::OnResumed() {
    Refresh();
}

Promises::IPromisePtr<> WalletManager::Refresh() {
    auto handled = Promises::Promise<>::Create();
    if (cloudScriptManager_ == nullptr) {
        credits_.SetValue(wallet_.rubyCredits);
        handled->Resolve();
        return handled;
    }
    auto self = self_;
    auto reply = cloudScriptManager_->ExecuteCloudScript<SharedData::Wallet>(
        GET_WALLET_FUNCTION, Core::CloudScriptArgs::Record(NoParameters{}), false, false);
    reply->Done([self, handled](const std::pair<SharedData::Wallet, Core::CloudScriptResponseCode>& answer) {
        WalletManager* wallet = *self;
        if (wallet != nullptr) {
            try {
                if (answer.second == Core::CloudScriptResponseCode::OK) {
                    wallet->wallet_ = answer.first;
                    wallet->Store();
                    wallet->credits_.SetValue(wallet->wallet_.rubyCredits);
                } else {
                    wallet->credits_.SetValue(wallet->wallet_.rubyCredits);
                }
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
                try {
                    wallet->credits_.SetValue(wallet->wallet_.rubyCredits);
                } catch (...) {
                    Engine::Log::Exception(std::current_exception());
                }
            }
        }
        handled->Resolve();
    });
    return handled;
}

void WalletManager::ForceRefresh(int amount) {
    // Stored before the event is raised, so a failing subscriber cannot lose the balance.
    wallet_.rubyCredits = amount;
    Store();
    credits_.SetValue(amount);
}

void WalletManager::Store() {
    Core::ISerializator* store = App() != nullptr ? App()->GetModule<Core::ISerializator>() : nullptr;
    if (store != nullptr) store->Serialize(wallet_);
}

}  // namespace Brevanto::WalletManager
