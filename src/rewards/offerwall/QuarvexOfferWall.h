#pragma once
// QuarvexOfferWall: the product's own offer wall. It keeps the player's partner offers as the
// back-end last reported them ("GetOfferWalls", at most one call per 10 seconds of server time)
// and runs the back-end's operations on one offer: accept ("AcceptOffer"), claim the reward
// ("ClaimOfferReward"), delete ("DeleteOffer"). Every decision is the back-end's: each reply's
// copy of the player's record replaces the kept one, and status and time left are derived from
// the records and the server clock. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/ICustomOfferWall.h"
#include "core/shared/OfferData.h"
#include "core/shared/Wallet.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Quarvex {

class QuarvexOfferWall : public Core::Module, public Core::ICustomOfferWall {
public:
    static constexpr const char* GET_OFFERS_FUNCTION = "GetOfferWalls";
    static constexpr const char* ACCEPT_FUNCTION = "AcceptOffer";
    static constexpr const char* CLAIM_FUNCTION = "ClaimOfferReward";
    static constexpr const char* DELETE_FUNCTION = "DeleteOffer";
    static constexpr std::int64_t MIN_TIME_BETWEEN_DATA_FETCH = 10;
    static constexpr const char* NO_RESPONSE = "No response";
    static constexpr const char* NO_OFFER_RECORD = "The back-end's answer carries no offer record";

    // The parameters of accept, claim and delete.
    struct OfferRequest {
        std::string offerId;
        std::string titleId;
        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("offerId", offerId);
            v.Field("titleId", titleId);
        }
    };
    struct GetOfferWallDataRequest {
        std::vector<SharedData::OfferData> offers;
        void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("offers", offers); }
    };
    struct AcceptOfferRequest {
        std::string error;
        std::int32_t code = 0;
        SharedData::OfferData::Data offer;
        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("error", error);
            v.Field("code", code);
            v.Field("offer", offer);
        }
    };
    struct ClaimOfferRewardRequest {
        std::string error;
        std::int32_t code = 0;
        SharedData::Wallet wallet;
        SharedData::OfferData::Data offer;
        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("error", error);
            v.Field("code", code);
            v.Field("wallet", wallet);
            v.Field("offer", offer);
        }
    };

    QuarvexOfferWall();
    ~QuarvexOfferWall() override;

    std::vector<SharedData::OfferData> GetOffers() override;
    Promises::IPromisePtr<SharedData::OfferData> AcceptOffer(const SharedData::Offer& offer) override;
    Promises::IPromisePtr<> FetchOffersData() override;
    Core::TimeSpan GetTimeLeft(const SharedData::OfferData& offerData) override;
    SharedData::OfferStatus GetStatus(const SharedData::OfferData& offerData) override;
    Promises::IPromisePtr<> DeleteOffer(const SharedData::Offer& offer) override;
    Promises::IPromisePtr<std::pair<SharedData::Wallet, SharedData::OfferData>> ClaimOfferReward(
        const SharedData::Offer& offer) override;

    // A partner's store page is opened only over https or the store's own scheme ("market://").
    static bool IsStoreAddressAllowed(std::string_view url);
    // Offer icons are downloaded only over http or https.
    static bool IsIconAddressAllowed(std::string_view url);

    std::int64_t LastFetchTime() const { return lastFetchTime_; }

    static void DeclareType(Engine::Reflect::TypeBuilder<QuarvexOfferWall>& type);

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    std::int64_t ServerNow();
    bool IsExpired(const SharedData::OfferData& offerData);
    // The kept record of the reply's offer with its state replaced; null when none matches.
    SharedData::OfferData* UpdateOffer(const SharedData::OfferData::Data& data);
    static void OpenStorePage(const std::string& url);

    std::vector<SharedData::OfferData> offers_;
    Core::ICloudScriptManager* cloudScript_ = nullptr;
    std::int64_t lastFetchTime_ = 0;
    // Lets answers that arrive after the module is gone see it.
    std::shared_ptr<QuarvexOfferWall*> self_;
};

}  // namespace Brevanto::Quarvex
