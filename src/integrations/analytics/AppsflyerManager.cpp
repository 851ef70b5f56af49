/*
 * Answers start-up with one fixed log line and an already resolved promise, so nothing waits on
 * this service, and exposes its three settings to the field visitor.
 */
#include "integrations/analytics/AppsflyerManager.h"

#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Appsflyer {

Promises::IPromisePtr<> AppsflyerManager::GetInitPromise() {
    Engine::Log::Message("Appsflyer is disabled. Ignoring...");
    return Promises::Promise<>::Resolved();
}

void AppsflyerManager::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    visitor.Field("devKey", devKey_);
    visitor.Field("iOSAppId", iOSAppId_);
    visitor.Field("trackCustomEvents", trackCustomEvents_);
}

}  // namespace Brevanto::Appsflyer
