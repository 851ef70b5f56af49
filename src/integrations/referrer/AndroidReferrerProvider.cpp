/*
 * Brings an answer from the client's thread, a time limit and an unload together into one
 * settlement per call. GetReferrer records a call, subscribes, starts the limit and then fetches;
 * the handler only posts to the main thread, where Answer or Expire first drops the call through
 * Forget and then settles its promise. The answered flag stops repeats on the client's thread and
 * the settled flag decides between rivals on the main thread. Callbacks reach the module through a
 * weak pointer, so they may arrive after it is gone.
 */
#include "integrations/referrer/AndroidReferrerProvider.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "core/IApp.h"
#include "core/interfaces/ITimer.h"
#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"

namespace Brevanto::AndroidReferrerProvider {

namespace {

// Counts from the clock's epoch; a time of 0 becomes the epoch itself and is not marked as
// missing.
Core::DateTime FromUnixSeconds(std::int64_t seconds) {
    return Core::DateTime(std::chrono::seconds(seconds));
}

}  // namespace

// Holds the client it subscribed to, so the handler is removed from that same client even if the
// current one has been replaced since.
struct AndroidReferrerProvider::Call {
    Promises::PromisePtr<Core::InstallReferrer> promise;
    std::shared_ptr<Engine::Referrer::IInstallReferrerClient> client;
    std::uint64_t handlerId = 0;
    // Set on the client's thread by the first answer, so later answers are not handed over.
    std::atomic<bool> answered{false};
    // Main thread: the promise has settled (answer, time limit or unload, whichever came first).
    bool settled = false;
    // Null when there was no timer module.
    Promises::IPromisePtr<> timeLimit;
};

AndroidReferrerProvider::AndroidReferrerProvider()
    : self_(std::make_shared<AndroidReferrerProvider*>(this)) {}

AndroidReferrerProvider::~AndroidReferrerProvider() {
    *self_ = nullptr;
    // Taken out of the member first, because a rejection may run the caller's code, which could
    // reach this list while it is being walked.
    std::vector<std::shared_ptr<Call>> waiting = std::move(pending_);
    pending_.clear();
    for (const auto& call : waiting) {
        if (call->settled) continue;
        call->settled = true;
        call->client->RemoveReferrerCollected(call->handlerId);
        call->promise->Reject(Promises::Failure(UNLOADED));
    }
}

std::string AndroidReferrerProvider::TimeLimitMessage(float seconds) {
    // Rounded to a whole number, so 10.0 reads "10" and not "10.000000".
    return "The install-referrer client did not answer within " + std::to_string(std::lround(seconds)) +
           " seconds";
}

Promises::IPromisePtr<Core::InstallReferrer> AndroidReferrerProvider::GetReferrer() {
    auto call = std::make_shared<Call>();
    call->promise = Promises::Promise<Core::InstallReferrer>::Create();
    call->client = Engine::Referrer::InstallReferrerClient::Current();
    pending_.push_back(call);

    const std::weak_ptr<AndroidReferrerProvider*> self = self_;
    const std::weak_ptr<Call> weakCall = call;
    // Runs on the client's thread: only the hand-off to the main thread happens here.
    call->handlerId = call->client->AddReferrerCollected(
        [self, weakCall](const Engine::Referrer::ReferrerDetails& details) {
            std::shared_ptr<Call> waiting = weakCall.lock();
            // The exchange returns the old value, so just the first answer sees false and goes on.
            if (!waiting || waiting->answered.exchange(true)) return;
            // Moved, not copied: this thread keeps no hold on the call, so the client the call
            // holds is never let go here, on the client's own thread (its end waits for it).
            Engine::MainThread::Post([self, waiting = std::move(waiting), details] {
                const auto alive = self.lock();
                if (alive && *alive != nullptr) (*alive)->Answer(waiting, details);
            });
        });

    if (Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr) {
        call->timeLimit = timer->WaitForUnscaled(TIME_LIMIT_SECONDS);
        // Holds the call weakly: the call owns this promise, and a strong hold in its handler
        // would close a circle that keeps both alive.
        call->timeLimit->Done([self, weakCall] {
            const auto alive = self.lock();
            std::shared_ptr<Call> waiting = weakCall.lock();
            if (alive && *alive != nullptr && waiting) (*alive)->Expire(waiting);
        });
    } else {
        Engine::Log::Warning("AndroidReferrerProvider: no timer module, so no time limit for the referrer");
    }

    // Comes last, so the handler and the limit are in place before an answer can arrive.
    call->client->Fetch(false);
    return call->promise;
}

// The reference must not point into pending_, whose elements move during the erase.
void AndroidReferrerProvider::Forget(const std::shared_ptr<Call>& call) {
    call->settled = true;
    call->client->RemoveReferrerCollected(call->handlerId);
    pending_.erase(std::remove(pending_.begin(), pending_.end(), call), pending_.end());
}

void AndroidReferrerProvider::Answer(const std::shared_ptr<Call>& call,
                                     const Engine::Referrer::ReferrerDetails& details) {
    if (call->settled) return;
    // Done before settling, so a caller's handler that asks again finds this call already gone.
    Forget(call);
    if (call->timeLimit && App() != nullptr) {
        if (Core::ITimer* timer = App()->GetModule<Core::ITimer>()) timer->Cancel(call->timeLimit);
    }
    Engine::Log::Message("AndroidReferrerProvider referrer: " + details.installReferrer);
    // An error text wins over a referrer that came with it; isException alone rejects nothing and
    // only shows in the log.
    if (!details.error.empty() || details.installReferrer.empty()) {
        Engine::Log::Error("Deferred Deep Link Error!\n" + details.error +
                           "\nIs Exception: " + (details.isException ? "True" : "False"));
        call->promise->Reject(Promises::Failure(details.error.empty() ? EMPTY_REFERRER : details.error));
        return;
    }
    call->promise->Resolve(Core::InstallReferrer{details.installReferrer,
                                                 FromUnixSeconds(details.referrerClickTimestampSeconds),
                                                 FromUnixSeconds(details.installBeginTimestampSeconds)});
}

void AndroidReferrerProvider::Expire(const std::shared_ptr<Call>& call) {
    if (call->settled) return;
    Forget(call);
    const std::string reason = TimeLimitMessage(TIME_LIMIT_SECONDS);
    Engine::Log::Warning("AndroidReferrerProvider: " + reason);
    call->promise->Reject(Promises::Failure(reason));
}

// Leaves self_ valid, so an answer already posted still reaches Answer and stops at the settled
// check, as a late time limit does in Expire.
void AndroidReferrerProvider::Unload() {
    std::vector<std::shared_ptr<Call>> waiting = std::move(pending_);
    pending_.clear();
    for (const auto& call : waiting) {
        if (call->settled) continue;
        call->settled = true;
        call->client->RemoveReferrerCollected(call->handlerId);
        call->promise->Reject(Promises::Failure(UNLOADED));
    }
}

}  // namespace Brevanto::AndroidReferrerProvider
