#pragma once
// TenjinManager: the Tenjin service module in its disabled form (the build symbol ENABLE_TENJIN
// would switch the service on; this system carries no enabled form). It accepts every analytics
// call and sends nothing. It counts as disabled from its start-up until the remote record
// "TenjinConfig" arrives from the back-end's title data (or its local copy), once every module
// has started; that record then decides whether it would connect. The API key is never logged.

#include <string>

#include "integrations/analytics/SilentAnalyticsModule.h"
#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Core {
class ICloudConfigManager;
}

namespace Brevanto::TenjinManager {

class TenjinManager : public AnalyticsHub::SilentAnalyticsModule {
public:
    struct TenjinConfig {
        bool logRewardedAds = false;
        bool enabled = true;
        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("logRewardedAds", logRewardedAds);
            v.Field("enabled", enabled);
        }
    };

    // The disabled form only says so.
    void Connect();

    const TenjinConfig& Config() const { return config_; }
    const std::string& ApiKey() const { return apiKey_; }
    bool LogCustomEvents() const { return logCustomEvents_; }
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    void LoadRemoteConfig();

    std::string apiKey_;
    bool logCustomEvents_ = false;
    TenjinConfig config_;
    Core::ICloudConfigManager* cloudConfig_ = nullptr;
};

}  // namespace Brevanto::TenjinManager
