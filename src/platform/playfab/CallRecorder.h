#pragma once
// Test helper: records the outcome of one client call and waits for it on the main thread. Like
// the modules that use the client, it writes every answer's JSON and every error report into the
// engine log, so tests can check what would reach a log line.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/playfab/ClientApi.h"
#include "tests/support/TestHttpServer.h"

namespace Engine::PlayFab::Testing {

template <class R>
class CallRecorder {
public:
    struct Outcome {
        std::optional<R> result;
        std::optional<PlayFabError> error;
        int callbacks = 0;
    };

    ResultCallback<R> OnResult() {
        return [o = outcome_](const R& r) {
            Engine::Log::Message("answer: " + ToJson(r));
            o->result = r;
            ++o->callbacks;
        };
    }
    ErrorCallback OnError() {
        return [o = outcome_](const PlayFabError& e) {
            Engine::Log::Error("error: " + e.GenerateErrorReport());
            o->error = e;
            ++o->callbacks;
        };
    }

    bool Done() const { return outcome_->callbacks > 0; }
    // Pumps the main thread until a callback ran, at most 10 s of real time.
    bool Wait() {
        return ::Test::PumpMainThreadUntil([o = outcome_] { return o->callbacks > 0; },
                                           std::chrono::seconds(10));
    }

    const std::optional<R>& Result() const { return outcome_->result; }
    const std::optional<PlayFabError>& Error() const { return outcome_->error; }
    int Callbacks() const { return outcome_->callbacks; }

private:
    // Shared with the callbacks, so a late callback never reaches a destroyed recorder.
    std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
};

}  // namespace Engine::PlayFab::Testing
