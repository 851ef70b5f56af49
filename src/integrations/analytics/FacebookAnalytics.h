#pragma once
// FacebookAnalytics: the Facebook analytics module in its disabled form (the build symbol
// ENABLE_FACEBOOK would switch the service on; this system carries no enabled form). It accepts
// every analytics call and sends nothing.

#include <map>
#include <string>

#include "core/interfaces/IAnalyticsManager.h"
#include "integrations/analytics/SilentAnalyticsModule.h"

namespace Brevanto::Facebook {

class FacebookAnalytics : public AnalyticsHub::SilentAnalyticsModule {
public:
    bool LogCustomEvents() const { return logCustomEvents_; }
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    bool logCustomEvents_ = true;
    // The enabled form's parameter buffer; unused here.
    std::map<std::string, Core::AnalyticsValue> paramsBuffer_;
};

}  // namespace Brevanto::Facebook
