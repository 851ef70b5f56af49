#pragma once
// OfferWallReceiver: takes the completions an outside offer wall reports by offer id and asks
// the back-end to credit each ("CompleteOfferWallAction", which gets the id and credits it once
// per player, only after the partner confirmed it). Ids the back-end accepted are refused
// locally from then on; ids whose crediting failed are kept and retried, also after a restart,
// with a wait that doubles after each pass that leaves some pending (10 s up to 10 min). The two
// lists are the local record "OfferWallCache". Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/IOfferWallReceiver.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/Promise.h"

namespace Brevanto::OfferWall {

class OfferWallReceiver : public Core::Module, public Core::IOfferWallReceiver {
public:
    static constexpr const char* COMPLETE_FUNCTION = "CompleteOfferWallAction";
    static constexpr const char* ALREADY_COMPLETED = "Offer already completed";
    static constexpr float FIRST_RETRY_SECONDS = 10;
    static constexpr float LONGEST_RETRY_SECONDS = 600;

    struct OfferWallCache {
        std::vector<std::string> completedOffers;
        std::vector<std::string> pendingOffers;
        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("completedOffers", completedOffers);
            v.Field("pendingOffers", pendingOffers);
        }
    };
    struct CompleteOfferRequest {
        std::string offerId;
        void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("offerId", offerId); }
    };
    struct CompleteOfferResponse {
        std::int32_t code = 0;
        std::string error;
        std::int32_t reward = 0;
        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("code", code);
            v.Field("error", error);
            v.Field("reward", reward);
        }
    };

    OfferWallReceiver();
    ~OfferWallReceiver() override;

    Engine::Event<std::string, int>& OnOfferCompleted() override { return onOfferCompleted_; }
    Promises::IPromisePtr<> CompleteOffer(const std::string& id) override;
    void Unload() override;

    const OfferWallCache& Cache() const { return cache_; }
    // The wait before the next retry pass.
    float RetryDelaySeconds() const { return retryDelay_; }

    static void DeclareType(Engine::Reflect::TypeBuilder<OfferWallReceiver>& type);

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    void TryToCompletePendingOffers();
    void ScheduleRetry();
    void OnAnswer(const std::string& id, const Promises::PromisePtr<>& promise,
                  const CompleteOfferResponse& reply, Core::CloudScriptResponseCode code);
    void Save();
    bool IsPending(const std::string& id) const;
    bool IsCompleted(const std::string& id) const;

    Engine::Event<std::string, int> onOfferCompleted_;
    Core::ICloudScriptManager* cloudScript_ = nullptr;
    OfferWallCache cache_;
    // One call per id at a time: a second request for an id in flight gets the same promise.
    std::map<std::string, Promises::PromisePtr<>> inFlight_;
    Promises::IPromisePtr<> retryTimer_;
    float retryDelay_ = FIRST_RETRY_SECONDS;
    std::shared_ptr<OfferWallReceiver*> self_;
};

}  // namespace Brevanto::OfferWall
