#pragma once
// AndroidReferrerProvider: the install referrer from the app store's install-referrer client.
// Each GetReferrer() subscribes its own handler to the client's referrer-collected event and asks
// the client to fetch; the client answers on a thread of its own, and the handler hands the
// answer to the main thread, where the promise settles: the referrer with its click and install
// times, or a rejection with the client's error text ("Empty referrer" when there is none, or
// when the referrer is empty). A call answered once is never answered again.
//
// A client that does not answer within TIME_LIMIT_SECONDS of real time rejects the call with a
// reason that says so, as does unloading the module while a call waits: no promise it hands out
// stays pending.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/IInstallReferrerProvider.h"
#include "platform/referrer/InstallReferrerClient.h"

namespace Brevanto::AndroidReferrerProvider {

class AndroidReferrerProvider : public Core::Module, public Core::IInstallReferrerProvider {
public:
    static constexpr float TIME_LIMIT_SECONDS = 10.0f;

    AndroidReferrerProvider();
    ~AndroidReferrerProvider() override;

    Promises::IPromisePtr<Core::InstallReferrer> GetReferrer() override;
    void Unload() override;

    // Calls still waiting for an answer (tests and diagnostics).
    int PendingCalls() const { return static_cast<int>(pending_.size()); }

    // The texts of a rejection; the time-limit text names the limit in seconds.
    static std::string TimeLimitMessage(float seconds);
    static constexpr const char* EMPTY_REFERRER = "Empty referrer";
    static constexpr const char* UNLOADED =
        "The install referrer provider was unloaded before the client answered";

private:
    struct Call;
    // Main thread: settle the call with the client's answer, once.
    void Answer(const std::shared_ptr<Call>& call, const Engine::Referrer::ReferrerDetails& details);
    void Expire(const std::shared_ptr<Call>& call);
    void Forget(const std::shared_ptr<Call>& call);

    std::vector<std::shared_ptr<Call>> pending_;
    // Lets a hand-off that arrives after the module is gone see it.
    std::shared_ptr<AndroidReferrerProvider*> self_;
};

}  // namespace Brevanto::AndroidReferrerProvider
