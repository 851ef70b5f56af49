/*
 * Sends offer ids to the back-end and keeps a stored list of accepted ids and one of pending ids.
 * CompleteOffer starts a call; OnAnswer settles its promise, moves the id between the lists and
 * saves them; a newly failed id arms one timer, whose pass calls CompleteOffer again for what is
 * still pending. Callbacks hold self_, a shared pointer to a raw pointer that the destructor
 * clears, so an answer or timer that comes after destruction finds null instead of a dead object.
 */
#include "rewards/offerwall/OfferWallReceiver.h"

#include <algorithm>

#include "core/IApp.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/ITimer.h"
#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"

namespace Brevanto::OfferWall {

using Core::CloudScriptResponseCode;
using Promises::Failure;

OfferWallReceiver::OfferWallReceiver() : self_(std::make_shared<OfferWallReceiver*>(this)) {}

OfferWallReceiver::~OfferWallReceiver() {
    *self_ = nullptr;
}

void OfferWallReceiver::DeclareType(Engine::Reflect::TypeBuilder<OfferWallReceiver>& type) {
    type.Base<Core::Module>()
        .Implements<Core::IOfferWallReceiver>()
        .Trait<Core::ICloudConfigManager, Core::ICloudScriptManager>(Core::ModuleTraits::DEPENDS_ON_MODULES);
}

Promises::IPromisePtr<> OfferWallReceiver::GetInitPromise() {
    Core::ISerializator* store = App() != nullptr ? App()->Serializator() : nullptr;
    if (store != nullptr) {
        if (!store->Exists<OfferWallCache>()) store->Serialize(OfferWallCache{}, true);
        // An unreadable record counts as an empty one; it is overwritten with the next change.
        cache_ = store->Deserialize<OfferWallCache>().value_or(OfferWallCache{});
    }
    // Fetched before the retry pass below, since CompleteOffer rejects at once without it.
    cloudScript_ = App() != nullptr ? App()->GetModule<Core::ICloudScriptManager>() : nullptr;
    auto startup = Promises::Promise<>::Create();
    // Start-up does not wait for the back-end: the promise is resolved before the retries, whose
    // results only reach the lists.
    startup->Resolve();
    // Completions that failed in an earlier run are retried at once.
    TryToCompletePendingOffers();
    return startup;
}

void OfferWallReceiver::Unload() {
    if (retryTimer_) {
        Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
        if (timer != nullptr) timer->Cancel(retryTimer_);
        retryTimer_ = nullptr;
    }
    // From here CompleteOffer rejects ids that are not in flight and ScheduleRetry arms nothing;
    // an answer already under way still goes through OnAnswer.
    cloudScript_ = nullptr;
}

bool OfferWallReceiver::IsPending(const std::string& id) const {
    return std::find(cache_.pendingOffers.begin(), cache_.pendingOffers.end(), id) !=
           cache_.pendingOffers.end();
}

bool OfferWallReceiver::IsCompleted(const std::string& id) const {
    return std::find(cache_.completedOffers.begin(), cache_.completedOffers.end(), id) !=
           cache_.completedOffers.end();
}

Promises::IPromisePtr<> OfferWallReceiver::CompleteOffer(const std::string& id) {
    if (IsCompleted(id)) return Promises::Promise<>::Rejected(Failure(ALREADY_COMPLETED));
    if (auto running = inFlight_.find(id); running != inFlight_.end()) return running->second;
    auto promise = Promises::Promise<>::Create();
    if (cloudScript_ == nullptr) {
        promise->Reject(Failure("The offer-wall receiver has no cloud-script module"));
        return promise;
    }
    // Set before the call because the answer may come at once: an entry added after OnAnswer had
    // run would never be erased and would block the id.
    inFlight_[id] = promise;
    auto self = self_;
    cloudScript_
        ->ExecuteCloudScript<CompleteOfferResponse>(
            COMPLETE_FUNCTION, Core::CloudScriptArgs::Record(CompleteOfferRequest{id}), true, false)
        ->Done([self, id, promise](const std::pair<CompleteOfferResponse, CloudScriptResponseCode>& answer) {
            OfferWallReceiver* receiver = *self;
            if (receiver == nullptr) {
                promise->Reject(Failure("The offer-wall receiver was unloaded"));
                return;
            }
            receiver->OnAnswer(id, promise, answer.first, answer.second);
        });
    return promise;
}

void OfferWallReceiver::OnAnswer(const std::string& id, const Promises::PromisePtr<>& promise,
                                 const CompleteOfferResponse& reply, CloudScriptResponseCode code) {
    inFlight_.erase(id);
    // Both levels must agree. A transport OK that carries code 409 is a refusal, and its id is
    // kept for a retry just as after NoInternet.
    if (code == CloudScriptResponseCode::OK && reply.code == 200) {
        promise->Resolve();
        auto& pending = cache_.pendingOffers;
        pending.erase(std::remove(pending.begin(), pending.end(), id), pending.end());
        if (pending.empty()) retryDelay_ = FIRST_RETRY_SECONDS;
        // A handler run by Resolve may have asked for the same id again, as it is no longer in
        // flight and not yet listed as completed. If that second call was already accepted, the id
        // must not be listed or announced twice.
        if (IsCompleted(id)) {
            Save();
            return;
        }
        cache_.completedOffers.push_back(id);
        // Saved before the event, so that subscribers find the id in the record.
        Save();
        try {
            onOfferCompleted_.Raise(id, reply.reward);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
        return;
    }
    // An id already listed is neither added twice nor given a timer here;
    // TryToCompletePendingOffers arms the next wait after its pass.
    if (!IsPending(id)) {
        cache_.pendingOffers.push_back(id);
        Save();
        ScheduleRetry();
    }
    // With OK the reply is there: its error, which may be empty, is the reason.
    promise->Reject(Failure(code == CloudScriptResponseCode::OK
                                ? (reply.error.empty() ? std::string("Refused") : reply.error)
                                : std::string(Core::CloudScriptResponseCodeName(code))));
}

void OfferWallReceiver::TryToCompletePendingOffers() {
    if (cache_.pendingOffers.empty()) return;
    // A copy: answers given at once change the list while it is walked.
    const std::vector<std::string> pending = cache_.pendingOffers;
    for (const std::string& id : pending) {
        if (!IsPending(id)) continue;
        CompleteOffer(id);
    }
    // The first failure waits 10 s; passes that leave ids pending raise that to 20, 40, 80, 160,
    // 320 and then 600, not 640. An id whose answer is still under way counts as pending too.
    if (!cache_.pendingOffers.empty()) {
        // The back-end still refuses: wait longer before each further pass.
        retryDelay_ = std::min(retryDelay_ * 2, LONGEST_RETRY_SECONDS);
        ScheduleRetry();
    }
}

void OfferWallReceiver::ScheduleRetry() {
    if (retryTimer_ || cloudScript_ == nullptr) return;
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr) return;
    auto self = self_;
    retryTimer_ = timer->WaitForUnscaled(retryDelay_);
    retryTimer_->Done([self] {
        OfferWallReceiver* receiver = *self;
        if (receiver == nullptr) return;
        // Cleared first, or the pass could not arm the next wait: ScheduleRetry returns while a
        // timer is set.
        receiver->retryTimer_ = nullptr;
        receiver->TryToCompletePendingOffers();
    });
}

void OfferWallReceiver::Save() {
    Core::ISerializator* store = App() != nullptr ? App()->Serializator() : nullptr;
    if (store != nullptr) store->Serialize(cache_, true);
}

}  // namespace Brevanto::OfferWall
