/*
 * Resolves its own start-up at once and postpones the remote record until the app reaches
 * ModulesInitialized. The record then replaces `config_`, and its `enabled` flag decides whether
 * Connect() runs.
 */
#include "integrations/analytics/TenjinManager.h"

#include <memory>

#include "core/App.h"
#include "core/AppState.h"
#include "core/IApp.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "platform/log/Log.h"

namespace Brevanto::TenjinManager {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void TenjinManager::Connect() {
    Engine::Log::Message("Tenjin is disabled. Ignoring...");
}

Promises::IPromisePtr<> TenjinManager::GetInitPromise() {
    // TenjinConfig defaults to enabled, so without this line the module would count as enabled
    // while no record has arrived.
    config_.enabled = false;
    // The wait can outlast this component, so the callback holds a weak handle and does nothing
    // once it is gone.
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [self = WeakAs<TenjinManager>()] {
        if (TenjinManager* module = self.Get()) module->LoadRemoteConfig();
    });
    return Promises::Promise<>::Resolved();
}

void TenjinManager::LoadRemoteConfig() {
    if (App() == nullptr) return;
    cloudConfig_ = App()->GetModule<Core::ICloudConfigManager>();
    if (cloudConfig_ == nullptr) return;
    auto loaded = cloudConfig_->LoadConfig<TenjinConfig>();
    loaded->Done([self = WeakAs<TenjinManager>()](const std::shared_ptr<TenjinConfig>& record) {
        TenjinManager* module = self.Get();
        // A null record leaves `config_` as start-up set it, so the module stays disabled.
        if (module == nullptr || record == nullptr) return;
        Engine::Log::Message(std::string("Tenjin config loaded: enabled: ") + TrueFalse(record->enabled) +
                             ". Log custom events: " + TrueFalse(module->logCustomEvents_));
        // Replaces the whole record, including fields the remote text left out, which carry the
        // type's defaults.
        module->config_ = *record;
        if (module->config_.enabled) module->Connect();
    });
}

void TenjinManager::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    visitor.Field("apiKey", apiKey_);
    visitor.Field("logCustomEvents", logCustomEvents_);
    visitor.Field("config", config_);
}

}  // namespace Brevanto::TenjinManager
