#pragma once
// AppsflyerManager: the AppsFlyer service module in its disabled form (the build symbol
// ENABLE_APPSFLYER would switch the service on; this system carries no enabled form). It accepts
// every analytics call and sends nothing. Its settings stay for the enabled form; the keys are
// never logged.

#include <string>

#include "integrations/analytics/SilentAnalyticsModule.h"

namespace Brevanto::Appsflyer {

class AppsflyerManager : public AnalyticsHub::SilentAnalyticsModule {
public:
    const std::string& DevKey() const { return devKey_; }
    const std::string& IOSAppId() const { return iOSAppId_; }
    bool TrackCustomEvents() const { return trackCustomEvents_; }
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    std::string devKey_;
    std::string iOSAppId_;
    bool trackCustomEvents_ = true;
};

}  // namespace Brevanto::Appsflyer
