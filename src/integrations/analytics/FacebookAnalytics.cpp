/*
 * Starts at once with a resolved promise, logs nothing, and exposes its one setting to the field
 * visitor.
 */
#include "integrations/analytics/FacebookAnalytics.h"

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Facebook {

Promises::IPromisePtr<> FacebookAnalytics::GetInitPromise() {
    return Promises::Promise<>::Resolved();
}

void FacebookAnalytics::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    visitor.Field("logCustomEvents", logCustomEvents_);
}

}  // namespace Brevanto::Facebook
