#pragma once
// In-app purchases. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include <string>

#include "core/IModule.h"
#include "core/interfaces/SubscriptionData.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"
#include "promise/IStatefulEvent.h"

namespace Brevanto::Core {

class IInAppPurchaseManager : public virtual IModule {
public:
    virtual IStatefulEvent<bool>& PurchasingInitialized() = 0;
    virtual Promises::IPromisePtr<bool> Buy(const std::string& productId) = 0;
    virtual Promises::IPromisePtr<bool> RestorePurchases() = 0;
    virtual std::string GetPriceString(const std::string& productId) = 0;
    virtual std::string GetCurrencyCode(const std::string& productId) = 0;
    virtual double GetPrice(const std::string& productId) = 0;
    virtual bool IsSubscribed(const std::string& productId) = 0;
    virtual SubscriptionData GetSubscriptionData(const std::string& productId) = 0;
    virtual bool IsAlreadyPurchased(const std::string& productId) = 0;
    // With the product id.
    virtual Engine::Event<std::string>& OnItemPurchased() = 0;
};

}  // namespace Brevanto::Core
