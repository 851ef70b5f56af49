/*
 * Execute turns a script call into one client request and returns a promise that is resolved at
 * most once with a code. The success callback, the error callback and a timer share one Call
 * record, and the first to reach it decides the code. These callbacks can outlive the manager, so
 * they touch its members only after checking a watcher of life_. While the manager lives, a
 * NoInternet outcome sets walletBehind_ and reports a disconnect; a later answer from the back-end
 * lets CatchUpWallet clear that flag and refresh the balance.
 */
#include "services/backend/PlayfabCloudScriptManager.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/IApp.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/ITimer.h"
#include "core/interfaces/IWalletManager.h"
#include "platform/device/Application.h"
#include "platform/json/JsonParse.h"
#include "platform/log/Log.h"
#include "platform/playfab/ClientApi.h"
#include "platform/playfab/ModelJson.h"

namespace Brevanto::Playfab {

using Core::CloudScriptResponseCode;
using Engine::PlayFab::ClientApi;
using Engine::PlayFab::ExecuteCloudScriptResult;
using Engine::PlayFab::PlayFabError;
using Engine::PlayFab::PlayFabErrorCode;

namespace {

// One call: whichever of the answer, the error and the time limit comes first settles it.
struct Call {
    Promises::PromisePtr<CloudScriptResponseCode> answer;
    // May be empty, in which case CodeOfResult answers OK without looking at the result.
    Core::ICloudScriptManager::ReplyReader readReply;
    bool settled = false;
    bool timedOut = false;  // settled as NoInternet by the time limit, not by an answer

    // False when the call had already been settled.
    bool Settle(CloudScriptResponseCode code) {
        if (settled) return false;
        // Set before Resolve, so that a continuation run by Resolve, or a callback it triggers,
        // already finds the call settled and cannot resolve the promise twice.
        settled = true;
        answer->Resolve(code);
        return true;
    }
};

}  // namespace

// The authentication module named here is the one OnInit looks up, so change the two together. The
// wallet and the timer are not declared; they are looked up at the moment of use and may be null.
void PlayfabCloudScriptManager::DeclareType(Engine::Reflect::TypeBuilder<PlayfabCloudScriptManager>& type) {
    type.Base<Core::Module>().Implements<Core::ICloudScriptManager>().Trait<Core::ICloudAuthentication>(
        Core::ModuleTraits::DEPENDS_ON_MODULES);
}

bool PlayfabCloudScriptManager::EnableDebugLog() const {
    return Engine::Device::Application::IsEditor();
}

void PlayfabCloudScriptManager::OnInit() {
    if (App() != nullptr) auth_ = App()->GetModule<Core::ICloudAuthentication>();
}

void PlayfabCloudScriptManager::ReportDisconnect() {
    if (auth_ != nullptr) auth_->NotifyAboutDisconnect();
}

// Called for an answer that reached the client, even one carrying a script error, since that too
// shows the connection works.
void PlayfabCloudScriptManager::CatchUpWallet() {
    if (!walletBehind_) return;
    Core::IWalletManager* wallet = App() != nullptr ? App()->GetModule<Core::IWalletManager>() : nullptr;
    // The flag stays set when there is no wallet module, so the next answer tries again.
    if (wallet == nullptr) return;
    // Cleared before Refresh, so an answer that arrives while Refresh runs does not start a second
    // one.
    walletBehind_ = false;
    Engine::Log::Message("Cloud script: the connection is back; asking for the wallet again");
    wallet->Refresh();
}

// The order of the checks matters: a script error wins over a missing result, and the reader sees
// only a result that is not null. It is static and uses no manager state, so the success callback
// can call it after the manager is gone.
CloudScriptResponseCode PlayfabCloudScriptManager::CodeOfResult(const ExecuteCloudScriptResult& result,
                                                                const ReplyReader& readReply) {
    if (result.error) {
        // An error without a name matches neither comparison and ends as BadRequest, as does a
        // name not listed here.
        const std::string name = result.error->error.value_or("");
        if (name == "CloudScriptNotFound") return CloudScriptResponseCode::CloudFunctionNotFound;
        if (name == "JavascriptException") return CloudScriptResponseCode::ScriptException;
        return CloudScriptResponseCode::BadRequest;
    }
    if (result.functionResult.is_null()) return CloudScriptResponseCode::EmptyResponse;
    if (!readReply) return CloudScriptResponseCode::OK;
    try {
        // The reader gets the result as JSON text again, so a bare string arrives with its quotes.
        // Returning false and throwing both give InvalidJson, but only a throw is logged as an
        // exception.
        return readReply(result.functionResult.dump()) ? CloudScriptResponseCode::OK
                                                       : CloudScriptResponseCode::InvalidJson;
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
        return CloudScriptResponseCode::InvalidJson;
    }
}

// NoInternet has side effects in Execute's error callback: it marks the wallet as behind and
// reports a disconnect. Mapping another error to it brings those along.
CloudScriptResponseCode PlayfabCloudScriptManager::CodeOfError(const PlayFabError& error) {
    return error.error == PlayFabErrorCode::ServiceUnavailable ? CloudScriptResponseCode::NoInternet
                                                               : CloudScriptResponseCode::BadRequest;
}

Promises::IPromisePtr<CloudScriptResponseCode> PlayfabCloudScriptManager::Execute(
    std::string method, Core::CloudScriptArgs args, ReplyReader readReply, bool /*logStreamEvent*/,
    bool executeLatestRevision) {
    // Shared by both client callbacks and the timer, so the record and its promise last until the
    // last of them is released, whatever happens to the manager.
    auto call = std::make_shared<Call>();
    call->answer = Promises::Promise<CloudScriptResponseCode>::Create();
    call->readReply = std::move(readReply);
    Promises::IPromisePtr<CloudScriptResponseCode> answer = call->answer;

    ClientApi* client = ClientApi::Instance();
    Engine::PlayFab::ExecuteCloudScriptRequest request;
    request.functionName = method;
    // The caller's logStreamEvent argument is ignored, which is why the parameter has no name.
    request.generatePlayStreamEvent = false;
    request.revisionSelection = executeLatestRevision ? Engine::PlayFab::CloudScriptRevisionOption::Latest
                                                      : Engine::PlayFab::CloudScriptRevisionOption::Live;
    // Without arguments functionParameter keeps its default value and nothing is parsed.
    if (args.Json()) {
        request.functionParameter = Engine::Json::TryParse(*args.Json());
        if (request.functionParameter.is_discarded()) {
            LogError("Cloud script parameters of " + method + " are not JSON");
            call->Settle(CloudScriptResponseCode::NotLoggedIn);
            return answer;
        }
    }
    if (client == nullptr) {
        LogError("No back-end client to call " + method);
        call->Settle(CloudScriptResponseCode::NotLoggedIn);
        return answer;
    }

    // Captured beside the raw this pointer in each callback; this may be used only while the
    // watcher is true.
    const LifeToken::Watch alive = life_.Watcher();
    // Set while the client is inside the call: an error reported then means nothing was sent.
    auto sending = std::make_shared<bool>(true);
    const bool sent = client->ExecuteCloudScript(
        request,
        [this, alive, call, method](const ExecuteCloudScriptResult& result) {
            if (call->settled) {
                // Example: no answer by 10 s settles the call as NoInternet and sets
                // walletBehind_; an answer at 12 s lands here, changes nothing for the caller, but
                // triggers the wallet refresh.
                if (call->timedOut && alive) {
                    Engine::Log::Warning("Cloud script " + method +
                                         " answered after the time limit; it was reported as no "
                                         "connection, but the back-end did the call");
                    Log("Cloud Script Call Late Response: " + Engine::PlayFab::ToJson(result));
                    CatchUpWallet();
                }
                return;
            }
            if (alive) Log("Cloud Script Call Response: " + Engine::PlayFab::ToJson(result));
            const bool answered = call->Settle(CodeOfResult(result, call->readReply));
            // The watcher is read again because Settle runs the caller's continuations, which may
            // have destroyed the manager.
            if (answered && alive) CatchUpWallet();
        },
        [this, alive, call, sending, method](const PlayFabError& error) {
            if (call->settled) {
                if (call->timedOut && alive)
                    Engine::Log::Warning("Cloud script " + method +
                                         " failed after the time limit: " + error.errorName);
                return;
            }
            // Nothing left the device, so the wallet cannot be behind and no disconnect is
            // reported.
            if (*sending) {
                if (alive) LogError(error.errorMessage);
                call->Settle(CloudScriptResponseCode::NotLoggedIn);
                return;
            }
            if (alive) Log("Cloud Script Call Error - " + method + ": " + error.errorName);
            const CloudScriptResponseCode code = CodeOfError(error);
            if (code == CloudScriptResponseCode::NoInternet && alive) {
                // Sent but unanswered: the back-end may have done the work.
                walletBehind_ = true;
                // Reported before Settle, so the caller's continuation already sees the connection
                // as lost.
                ReportDisconnect();
            }
            call->Settle(code);
        });
    *sending = false;
    // A call settled inside the client needs no time limit.
    if (!sent || call->settled) return answer;

    // Without an app or a timer module, the call waits on the client alone.
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer != nullptr) {
        // The wait is not kept by the call: a settled call just lets it run out.
        timer->WaitForUnscaled(CALL_TIME_LIMIT_SECONDS)->Done([this, alive, call, method] {
            if (call->settled) return;
            if (alive) {
                Log("Cloud Script Call Error - " + method + ": no answer in time");
                // The back-end may still do the work (a spend, a claim, an enrolment): the
                // balance is asked for again once the connection is back.
                walletBehind_ = true;
                ReportDisconnect();
            }
            // Set before Settle, so code run by the continuation already sees why the call ended.
            // The late branches of both client callbacks depend on it.
            call->timedOut = true;
            call->Settle(CloudScriptResponseCode::NoInternet);
        });
    }
    return answer;
}

}  // namespace Brevanto::Playfab
