/*
 * Keeps the offer list as the back-end last reported it and passes accept, claim and delete on to
 * the back-end. Each request goes through Call, which turns the reply into an Answer with the
 * transport code, the decoded record and whether the expected member was there. The operations on
 * one offer then check in a fixed order: module still alive, transport OK, reply code 200, member
 * present; only after that do they change offers_ through UpdateOffer and resolve. Status and time
 * left are not stored but computed from an offer's record and ServerNow.
 */
#include "rewards/offerwall/QuarvexOfferWall.h"

#include <cctype>
#include <chrono>

#include <nlohmann/json.hpp>

#include "core/IApp.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/IWalletManager.h"
#include "core/shared/OfferStatus.h"
#include "platform/device/UrlOpener.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"

namespace Brevanto::Quarvex {

using Core::CloudScriptResponseCode;
using Promises::Failure;
using SharedData::OfferData;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Something after the scheme, and nothing the opener would refuse anyway.
bool HasSchemeAndMore(std::string_view url, std::string_view scheme) {
    return StartsWithNoCase(url, scheme) && url.size() > scheme.size() &&
           Engine::Device::UrlOpener::IsAllowed(url);
}

// The refusal of a back-end operation that answered: the reply's error, else the transport code's name.
std::exception_ptr Refusal(const std::string& error, CloudScriptResponseCode code) {
    return Failure(error.empty() ? std::string(Core::CloudScriptResponseCodeName(code)) : error);
}

// Only the two ids are sent; UpdateOffer matches the reply's record to the list by the same pair.
QuarvexOfferWall::OfferRequest RequestFor(const SharedData::Offer& offer) {
    return {offer.id, offer.titleId};
}

// A reply read with the transport code, and whether its record carried `member` as an object
// or list: read alone, a missing member is indistinguishable from an empty one.
template <class T>
struct Answer {
    T reply;
    bool hasMember = false;
    CloudScriptResponseCode code = CloudScriptResponseCode::EmptyResponse;
};

// Runs a cloud-script function and resolves with an Answer whether the call is fulfilled or
// rejected, so callers need only Done and then read the code. The member argument names the field
// the caller depends on. The callbacks may run after this function has returned, hence the shared
// Answer they fill.
template <class T>
Promises::IPromisePtr<Answer<T>> Call(Core::ICloudScriptManager& scripts, const char* function,
                                      Core::CloudScriptArgs args, bool logStreamEvent, const char* member) {
    auto read = std::make_shared<Answer<T>>();
    auto answered = Promises::Promise<Answer<T>>::Create();
    auto code = scripts.Execute(
        function, std::move(args),
        [read, member](std::string_view text) {
            const nlohmann::json parsed = Engine::Json::Parse(text);
            if (parsed.is_null()) return false;
            T reply{};
            Engine::Json::ReadNew(parsed, Engine::Reflect::RecordOf(reply));
            // On a value that is not an object find returns end, so such a reply has no member; a
            // null member counts as absent too.
            const auto it = parsed.find(member);
            read->hasMember = it != parsed.end() && (it->is_object() || it->is_array());
            read->reply = std::move(reply);
            return true;
        },
        logStreamEvent, false);
    code->Done([read, answered](const CloudScriptResponseCode& result) {
        // Drops whatever the reader took in, so a failed call does not hand out a reply that looks
        // usable.
        if (result != CloudScriptResponseCode::OK) *read = Answer<T>{};
        read->code = result;
        answered->Resolve(*read);
    });
    code->Catch([answered](const std::exception_ptr&) {
        answered->Resolve(Answer<T>{{}, false, CloudScriptResponseCode::BadRequest});
    });
    return answered;
}

}  // namespace

QuarvexOfferWall::QuarvexOfferWall() : self_(std::make_shared<QuarvexOfferWall*>(this)) {}

QuarvexOfferWall::~QuarvexOfferWall() {
    *self_ = nullptr;
}

void QuarvexOfferWall::DeclareType(Engine::Reflect::TypeBuilder<QuarvexOfferWall>& type) {
    type.Base<Core::Module>()
        .Implements<Core::ICustomOfferWall>()
        .Trait<Core::ICloudScriptManager, Core::ICloudConfigManager>(Core::ModuleTraits::DEPENDS_ON_MODULES);
}

Promises::IPromisePtr<> QuarvexOfferWall::GetInitPromise() {
    cloudScript_ = App() != nullptr ? App()->GetModule<Core::ICloudScriptManager>() : nullptr;
    auto startup = Promises::Promise<>::Create();
    // A failed first fetch never fails the module: the list stays empty until a later one.
    FetchOffersData()->Always([startup] { startup->Resolve(); });
    return startup;
}

// Seconds, from the server-time module or, when there is none, from the device's clock. Both the
// fetch interval and the offers' time limits rest on it.
std::int64_t QuarvexOfferWall::ServerNow() {
    Core::IServerTime* time = App() != nullptr ? App()->GetModule<Core::IServerTime>() : nullptr;
    if (time != nullptr) return time->Now().Value();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Returns copies without the deleted offers; those stay in offers_ with their flag set until a
// fetch replaces the list.
std::vector<OfferData> QuarvexOfferWall::GetOffers() {
    std::vector<OfferData> shown;
    for (const OfferData& offer : offers_)
        if (!offer.data.deleted) shown.push_back(offer);
    return shown;
}

Promises::IPromisePtr<> QuarvexOfferWall::FetchOffersData() {
    auto fetched = Promises::Promise<>::Create();
    const std::int64_t now = ServerNow();
    // Zero means that no fetch has succeeded yet. Only a success sets the time, so a failed fetch
    // can be repeated at once, while a call too soon after a success resolves with the list as it
    // is.
    if (lastFetchTime_ != 0 && now - lastFetchTime_ < MIN_TIME_BETWEEN_DATA_FETCH) {
        fetched->Resolve();
        return fetched;
    }
    if (cloudScript_ == nullptr) {
        fetched->Reject(Failure("The offer wall has no cloud-script module"));
        return fetched;
    }
    auto self = self_;
    Call<GetOfferWallDataRequest>(*cloudScript_, GET_OFFERS_FUNCTION, {}, false, "offers")
        ->Done([self, fetched](const Answer<GetOfferWallDataRequest>& answer) {
            QuarvexOfferWall* wall = *self;
            if (wall == nullptr) {
                fetched->Reject(Failure("The offer wall was unloaded"));
                return;
            }
            // A reply without the offers member is a failure: read as an empty list it would wipe
            // the offers already held.
            if (answer.code != CloudScriptResponseCode::OK || !answer.hasMember) {
                fetched->Reject(Failure(Core::CloudScriptResponseCodeName(answer.code)));
                return;
            }
            wall->lastFetchTime_ = wall->ServerNow();
            wall->offers_ = answer.reply.offers;
            fetched->Resolve();
        });
    return fetched;
}

Promises::IPromisePtr<OfferData> QuarvexOfferWall::AcceptOffer(const SharedData::Offer& offer) {
    auto accepted = Promises::Promise<OfferData>::Create();
    if (cloudScript_ == nullptr) {
        accepted->Reject(Failure(NO_RESPONSE));
        return accepted;
    }
    auto self = self_;
    auto answer = Call<AcceptOfferRequest>(*cloudScript_, ACCEPT_FUNCTION,
                                           Core::CloudScriptArgs::Record(RequestFor(offer)), true, "offer");
    answer->Done([self, accepted, offer](const Answer<AcceptOfferRequest>& a) {
        QuarvexOfferWall* wall = *self;
        const auto& reply = a.reply;
        const CloudScriptResponseCode code = a.code;
        if (wall == nullptr) {
            accepted->Reject(Failure("The offer wall was unloaded"));
            return;
        }
        // The caller can tell three failures apart: a failed transport gives NO_RESPONSE, a
        // refusal gives the back-end's own error text, and a reply of 200 without its record gives
        // NO_OFFER_RECORD.
        if (code != CloudScriptResponseCode::OK) {
            accepted->Reject(Failure(NO_RESPONSE));
            return;
        }
        if (reply.code != 200) {
            accepted->Reject(Refusal(reply.error, code));
            return;
        }
        if (!a.hasMember) {
            accepted->Reject(Failure(NO_OFFER_RECORD));
            return;
        }
        // The list is updated before the promise resolves, so handlers that call GetOffers see the
        // new state. The pointer leads into offers_, so the offer is copied at once and the
        // pointer is not kept.
        OfferData* kept = wall->UpdateOffer(reply.offer);
        // A record the list does not hold changes nothing; the caller still gets the reply's state.
        accepted->Resolve(kept != nullptr ? *kept : OfferData{offer, reply.offer});
        // The module may be gone now; the address is the caller's copy.
        if (!offer.storeUrl.empty()) QuarvexOfferWall::OpenStorePage(offer.storeUrl);
    });
    return accepted;
}

// Makes the same checks as AcceptOffer, then works in the order balance, list, promise, so a
// handler of the claim finds the first two already updated.
Promises::IPromisePtr<std::pair<SharedData::Wallet, OfferData>> QuarvexOfferWall::ClaimOfferReward(
    const SharedData::Offer& offer) {
    using Result = std::pair<SharedData::Wallet, OfferData>;
    auto claimed = Promises::Promise<Result>::Create();
    if (cloudScript_ == nullptr) {
        claimed->Reject(Failure(NO_RESPONSE));
        return claimed;
    }
    auto self = self_;
    auto answer = Call<ClaimOfferRewardRequest>(
        *cloudScript_, CLAIM_FUNCTION, Core::CloudScriptArgs::Record(RequestFor(offer)), true, "offer");
    answer->Done([self, claimed, offer](const Answer<ClaimOfferRewardRequest>& a) {
        QuarvexOfferWall* wall = *self;
        const auto& reply = a.reply;
        const CloudScriptResponseCode code = a.code;
        if (wall == nullptr) {
            claimed->Reject(Failure("The offer wall was unloaded"));
            return;
        }
        if (code != CloudScriptResponseCode::OK) {
            claimed->Reject(Failure(NO_RESPONSE));
            return;
        }
        if (reply.code != 200) {
            claimed->Reject(Refusal(reply.error, code));
            return;
        }
        if (!a.hasMember) {
            claimed->Reject(Failure(NO_OFFER_RECORD));
            return;
        }
        // The balance is the back-end's: shown before anyone hears of the claim.
        if (Core::IWalletManager* wallet =
                wall->App() != nullptr ? wall->App()->GetModule<Core::IWalletManager>() : nullptr) {
            // A failing balance subscriber must not leave the claim unanswered: it was paid.
            try {
                wallet->ForceRefresh(reply.wallet.rubyCredits);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
        OfferData* kept = wall->UpdateOffer(reply.offer);
        claimed->Resolve({reply.wallet, kept != nullptr ? *kept : OfferData{offer, reply.offer}});
    });
    return claimed;
}

// The entry is not removed: its data is replaced by the reply's, and GetOffers leaves it out once
// that data is marked deleted. An offer the list does not hold still resolves.
Promises::IPromisePtr<> QuarvexOfferWall::DeleteOffer(const SharedData::Offer& offer) {
    auto deleted = Promises::Promise<>::Create();
    if (cloudScript_ == nullptr) {
        deleted->Reject(Failure(NO_RESPONSE));
        return deleted;
    }
    auto self = self_;
    auto answer = Call<AcceptOfferRequest>(*cloudScript_, DELETE_FUNCTION,
                                           Core::CloudScriptArgs::Record(RequestFor(offer)), true, "offer");
    answer->Done([self, deleted](const Answer<AcceptOfferRequest>& a) {
        QuarvexOfferWall* wall = *self;
        const auto& reply = a.reply;
        const CloudScriptResponseCode code = a.code;
        if (wall == nullptr) {
            deleted->Reject(Failure("The offer wall was unloaded"));
            return;
        }
        if (code != CloudScriptResponseCode::OK) {
            deleted->Reject(Failure(NO_RESPONSE));
            return;
        }
        if (reply.code != 200) {
            deleted->Reject(Refusal(reply.error, code));
            return;
        }
        if (!a.hasMember) {
            deleted->Reject(Failure(NO_OFFER_RECORD));
            return;
        }
        wall->UpdateOffer(reply.offer);
        deleted->Resolve();
    });
    return deleted;
}

// Zero stands for no running clock: not started, completed or without a limit. Otherwise the
// result can go negative: a limit of 2 hours is 7200 s, so 3000 s after the start 4200 s are left,
// and after 7500 s the result is -300 s.
Core::TimeSpan QuarvexOfferWall::GetTimeLeft(const OfferData& offerData) {
    const auto& data = offerData.data;
    if (data.startTimestamp == 0 || data.completed || offerData.config.hoursLimit == 0)
        return Core::TimeSpan{0};
    const std::int64_t elapsed = ServerNow() - data.startTimestamp;
    const std::int64_t left = static_cast<std::int64_t>(offerData.config.hoursLimit) * 3600 - elapsed;
    return std::chrono::duration_cast<Core::TimeSpan>(std::chrono::seconds(left));
}

// The limit is tested first because GetTimeLeft also returns zero for an offer without one. It
// does so for offers not started or completed as well, which GetStatus sorts out before it asks
// here.
bool QuarvexOfferWall::IsExpired(const OfferData& offerData) {
    return offerData.config.hoursLimit != 0 && GetTimeLeft(offerData).count() <= 0;
}

// The order decides: a deleted offer is Deleted even if completed, and a completed one keeps its
// reward after its time ran out. With a limit of 1 hour, an uncompleted offer turns Expired 3600 s
// after its start.
SharedData::OfferStatus QuarvexOfferWall::GetStatus(const OfferData& offerData) {
    const auto& data = offerData.data;
    if (data.deleted) return SharedData::OfferStatus::Deleted;
    if (data.completed)
        return data.claimed ? SharedData::OfferStatus::Completed : SharedData::OfferStatus::RewardAvailable;
    if (data.startTimestamp != 0)
        return IsExpired(offerData) ? SharedData::OfferStatus::Expired : SharedData::OfferStatus::InProgress;
    return SharedData::OfferStatus::Available;
}

// Replaces only the state of the offer with the same id and titleId; its config stays. Without a
// match nothing changes and the result is null. The pointer is good only until offers_ is next
// replaced.
OfferData* QuarvexOfferWall::UpdateOffer(const OfferData::Data& data) {
    for (OfferData& offer : offers_) {
        if (offer.data.id == data.id && offer.data.titleId == data.titleId) {
            offer.data = data;
            return &offer;
        }
    }
    return nullptr;
}

bool QuarvexOfferWall::IsStoreAddressAllowed(std::string_view url) {
    return HasSchemeAndMore(url, "https://") || HasSchemeAndMore(url, "market://");
}

// Icons may also come over plain http, which the store check refuses; market addresses are
// accepted for store pages only.
bool QuarvexOfferWall::IsIconAddressAllowed(std::string_view url) {
    return HasSchemeAndMore(url, "https://") || HasSchemeAndMore(url, "http://");
}

// AcceptOffer calls this after its promise has resolved, so a refused address is only logged and
// the acceptance stands.
void QuarvexOfferWall::OpenStorePage(const std::string& url) {
    if (!IsStoreAddressAllowed(url)) {
        Engine::Log::Warning("QuarvexOfferWall: refused to open an offer's store address that is not https");
        return;
    }
    Engine::Device::UrlOpener::Open(url);
}

}  // namespace Brevanto::Quarvex
