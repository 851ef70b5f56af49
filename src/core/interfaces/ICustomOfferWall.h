#pragma once
// The product's own offer wall.

#include <utility>
#include <vector>

#include "core/IModule.h"
#include "core/interfaces/TimeTypes.h"
#include "core/shared/Offer.h"
#include "core/shared/OfferData.h"
#include "core/shared/OfferStatus.h"
#include "core/shared/Wallet.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class ICustomOfferWall : public virtual IModule {
public:
    virtual std::vector<SharedData::OfferData> GetOffers() = 0;
    virtual Promises::IPromisePtr<SharedData::OfferData> AcceptOffer(const SharedData::Offer& offer) = 0;
    virtual Promises::IPromisePtr<> FetchOffersData() = 0;
    virtual TimeSpan GetTimeLeft(const SharedData::OfferData& offerData) = 0;
    virtual SharedData::OfferStatus GetStatus(const SharedData::OfferData& offerData) = 0;
    virtual Promises::IPromisePtr<> DeleteOffer(const SharedData::Offer& offer) = 0;
    virtual Promises::IPromisePtr<std::pair<SharedData::Wallet, SharedData::OfferData>> ClaimOfferReward(
        const SharedData::Offer& offer) = 0;
};

}  // namespace Brevanto::Core
