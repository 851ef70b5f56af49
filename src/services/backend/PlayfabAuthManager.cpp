/*
 * Logs the player into the back-end and keeps the resulting profile, the connection state and the
 * events other modules listen to. Start-up restores the kept profile, asks for the privacy consent
 * and only then logs in: LoginWithDeviceId picks an identifier, LoginWithCustomId sends it, and
 * ProcessProfile takes over the answer. Later callers go through Login or CheckLoginThen, which
 * reuse a live session or a login under way. Back-end and timer callbacks can outlive the manager,
 * so those that touch it test a LifeToken watch first.
 */
#include "services/backend/PlayfabAuthManager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/App.h"
#include "core/InvalidOperationException.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/INetworkManager.h"
#include "core/interfaces/IPrivacyPolicyProvider.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/ITimer.h"
#include "platform/device/Application.h"
#include "platform/device/Identity.h"
#include "platform/log/Log.h"
#include "platform/playfab/ClientApi.h"
#include "platform/playfab/ModelJson.h"
#include "promise/ExceptionMessage.h"
#include "services/backend/MainThreadHop.h"

namespace Brevanto::Playfab {

using Core::CloudActionResult;
using Engine::PlayFab::ClientApi;
using Engine::PlayFab::PlayFabError;
using Promises::Promise;

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

using Promises::Failure;

// What every login asks the back-end to bring along: the player profile and the account info.
Engine::PlayFab::GetPlayerCombinedInfoRequestParams InfoRequestParameters() {
    // ProcessProfile rejects a login whose answer has no payload, so these parameters have to go
    // with each login request.
    Engine::PlayFab::GetPlayerCombinedInfoRequestParams parameters;
    parameters.getPlayerProfile = true;
    parameters.getUserAccountInfo = true;
    return parameters;
}

// The login answer as a log line shows it: the custom id is a credential and is left out (the
// client never hands out the session ticket or the entity token in the first place).
std::string LoggableLogin(const Engine::PlayFab::LoginResult& result) {
    // Works on a JSON copy, so the result that ProcessProfile reads keeps its custom id info. Each
    // level is checked because the payload and the account info are both optional.
    nlohmann::json json = Engine::PlayFab::ToJsonValue(result);
    auto payload = json.find("InfoResultPayload");
    if (payload != json.end() && payload->is_object()) {
        auto account = payload->find("AccountInfo");
        if (account != payload->end() && account->is_object()) account->erase("CustomIdInfo");
    }
    return json.dump();
}

}  // namespace

// One hook for the whole process, created on first use, so it does not depend on the order in
// which static objects are built.
PlayfabAuthManager::WebConfirmation& PlayfabAuthManager::WebConfirmationHook() {
    static WebConfirmation confirmation;
    return confirmation;
}

// The hook outlives each manager; passing an empty one clears it, as the fixture does before and
// after a test.
void PlayfabAuthManager::SetWebConfirmation(WebConfirmation confirmation) {
    WebConfirmationHook() = std::move(confirmation);
}

PlayfabAuthManager::PlayfabAuthManager(Core::ModuleConfigLink configLink) : Module(std::move(configLink)) {}

PlayfabAuthManager::~PlayfabAuthManager() = default;

// Only the network and privacy modules are declared as dependencies. The timer and the serializer
// are not, so every use of them looks the module up and copes with null.
void PlayfabAuthManager::DeclareType(Engine::Reflect::TypeBuilder<PlayfabAuthManager>& type) {
    type.Base<Core::Module>()
        .Implements<Core::ICloudAuthentication>()
        .Trait<Core::INetworkManager, Core::IPrivacyPolicyProvider>(Core::ModuleTraits::DEPENDS_ON_MODULES)
        .Trait<PlayfabConfig>(Core::ModuleTraits::CONFIGURABLE)
        .Constructor<Core::ModuleConfigLink>();
}

// An exception thrown while the value is set, for instance by a listener, is logged and stops
// here. Otherwise ProcessProfile would leave before settling the login promise, and its caller
// would wait on.
void PlayfabAuthManager::SetConnected(bool connected) {
    try {
        connected_.SetValue(connected);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
}

// config_ is empty until GetInitPromise has run, so an earlier call throws.
std::string PlayfabAuthManager::TitleId() const {
    if (!config_) throw Core::InvalidOperationException(PlayfabConfig::NO_TITLE_ID_MESSAGE);
    return config_->TitleId();
}

bool PlayfabAuthManager::IsConfigValid() const {
    return config_ && config_->HasTitleId();
}

// Shows at most the last four characters: "device-1234" becomes "***1234", while "1234" becomes
// "***" because its tail would be the whole id.
std::string PlayfabAuthManager::MaskId(const std::string& id) {
    if (id.size() <= 4) return "***";
    return "***" + id.substr(id.size() - 4);
}

// A deleted account counts as not found. Every other code becomes UnknownError, so callers cannot
// tell those failures apart by the result.
Core::CloudActionResult PlayfabAuthManager::GetLoginResultFromCode(int32_t code) {
    using Engine::PlayFab::PlayFabErrorCode;
    if (code == static_cast<int32_t>(PlayFabErrorCode::AccountNotFound) ||
        code == static_cast<int32_t>(PlayFabErrorCode::AccountDeleted)) {
        return CloudActionResult::AccountNotFound;
    }
    return CloudActionResult::UnknownError;
}

void PlayfabAuthManager::Log(const std::string& message) {
    // With a timer the line is written from its main-thread wait, so Log can be called from
    // another thread's callback. The text is built now and captured by value; if the manager is
    // gone by then, the line is dropped.
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr) {
        Module::Log("PLAYFAB: " + message);
        return;
    }
    const LifeToken::Watch alive = life_.Watcher();
    timer->WaitForMainThread()->Done([this, alive, line = "PLAYFAB: " + message] {
        if (alive) Module::Log(line);
    });
}

// ---- start-up -------------------------------------------------------------------------------

void PlayfabAuthManager::RestoreProfile() {
    // A missing store, a missing key or a failed read leaves profile_ as it was. A record that
    // reads but cannot be turned into a profile is logged and leaves profile_ empty, so start-up
    // goes on with no kept profile.
    Core::ISerializator* store = App() != nullptr ? App()->GetModule<Core::ISerializator>() : nullptr;
    if (store == nullptr || !store->ExistsKey(PROFILE_RECORD_KEY)) return;
    PlayfabProfile::Record record;
    if (!store->ReadRecord(PROFILE_RECORD_KEY, Engine::Reflect::RecordOf(record))) return;
    std::string error;
    profile_ = PlayfabProfile::FromRecord(record, &error);
    if (!profile_) Engine::Log::Error("PLAYFAB: Cannot read the kept profile: " + error);
}

void PlayfabAuthManager::StoreProfile() {
    Core::ISerializator* store = App() != nullptr ? App()->GetModule<Core::ISerializator>() : nullptr;
    // Without a profile nothing is written, so the record already kept stays; removing it is
    // Logout's job.
    if (store == nullptr || !profile_) return;
    PlayfabProfile::Record record = profile_->ToRecord();
    store->WriteRecord(PROFILE_RECORD_KEY, Engine::Reflect::RecordOf(record), true);
}

// The returned promise settles once the first login attempt has ended, whatever its result. It is
// rejected only for a missing title id or a missing client; a failed login or consent request
// still lets the application start, offline.
Promises::IPromisePtr<> PlayfabAuthManager::GetInitPromise() {
    auto startup = Promise<>::Create();
    RestoreProfile();

    config_ = GetModuleConfig<PlayfabConfig>();
    // A default configuration stands in for a missing asset, so the lines below can read config_
    // without a null check; IsConfigValid then decides whether start-up may go on.
    if (!config_) config_ = std::make_shared<PlayfabConfig>();
    host_ = config_->host;

    if (!IsConfigValid()) {
        LogError("You need to specify Playfab Title Id in the PlayfabConfig");
        startup->Reject(
            std::make_exception_ptr(Core::InvalidOperationException("PlayfabAuthManager is not configured")));
        return startup;
    }
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        startup->Reject(std::make_exception_ptr(
            Core::InvalidOperationException("PlayfabAuthManager has no back-end client")));
        return startup;
    }
    // Has to come before the consent request, whose answer can lead straight to the login.
    client->SetTitleId(config_->TitleId());

    Promises::IPromisePtr<bool> consent;
    auto* privacy = App() != nullptr ? App()->GetModule<Core::IPrivacyPolicyProvider>() : nullptr;
    if (privacy != nullptr) {
        consent = privacy->Comply();
    } else {
        // With no privacy module there is nobody to ask, so consent counts as given.
        consentGiven_ = true;
        consent = Promise<bool>::Resolved(true);
        if (config_->useAdvertisementdIdForAuth) {
            Engine::Log::Error("Using advertisement id without IPrivacyPolicyProvider. Consider adding it!");
        }
    }

    // Registered before the consent is answered, so the reports are hooked up even when the login
    // fails. The watch covers a manager destroyed before the application reaches that state.
    const LifeToken::Watch alive = life_.Watcher();
    Core::App<>::WaitForState(Core::AppState::ModulesInitialized, [this, alive] {
        if (alive) HookUpReports();
    });

    // A provider that returns no promise gives no consent: consentGiven_ stays false, and later
    // device logins are rejected.
    if (!consent) {
        startup->Resolve();
        return startup;
    }
    consent->Done([this, alive, startup](const bool& accepted) {
        // The answer may come from a worker thread. The watch is tested inside the hop, not before
        // it, because the manager can go away while the action is queued.
        OnMainThread([this, alive, startup, accepted] {
            if (!alive) {
                startup->Resolve();
                return;
            }
            if (!accepted) {
                // Without consent nothing may be sent; the application ends here.
                Engine::Device::Application::Quit();
                // startup is left pending on this branch, unlike on the others.
                return;
            }
            consentGiven_ = true;
            auto login = LoginWithDeviceId();
            // Both outcomes resolve startup, so a Timeout or an unreachable back-end delays the
            // start but does not stop it.
            login->Done([startup](const CloudActionResult&) { startup->Resolve(); });
            login->Catch([startup](const std::exception_ptr&) { startup->Resolve(); });
        });
    });
    consent->Catch([startup](const std::exception_ptr& error) {
        // A consent request that fails gives no consent: no login, and start-up goes on.
        Engine::Log::Error("PLAYFAB: The privacy consent failed: " + Promises::ExceptionMessage(error));
        OnMainThread([startup] { startup->Resolve(); });
    });
    return startup;
}

// ---- device identity ------------------------------------------------------------------------

std::string PlayfabAuthManager::GetDeviceId() const {
    // The debug id counts only in the editor and only when it is not empty; a device build ignores
    // it even if the asset still carries one.
    if (Engine::Device::Application::IsEditor() && config_ && !config_->debugEditorDeviceId.empty()) {
        return config_->debugEditorDeviceId;
    }
    return Engine::Device::Identity::DeviceUniqueIdentifier();
}

// Resolves with the advertising id where it is enabled and available, else with a device id. An
// empty answer, a request that is not accepted and an expired time limit all fall back to the
// device id, so none of them blocks the login.
Promises::IPromisePtr<std::string> PlayfabAuthManager::GetAdvertisingId() {
    if (!config_ || !config_->useAdvertisementdIdForAuth || Engine::Device::Application::IsEditor()) {
        return Promise<std::string>::Resolved(GetDeviceId());
    }
    auto identifier = Promise<std::string>::Create();
    const LifeToken::Watch alive = life_.Watcher();
    const bool asked = Engine::Device::Identity::RequestAdvertisingIdentifier(
        [this, alive, identifier](const std::string& id, bool, const std::string& error) {
            OnMainThread([this, alive, identifier, id, error] {
                // The promise may have been settled already, for example when the request was not
                // accepted; a later callback is then ignored.
                if (identifier->CurrentState() != Promises::PromiseState::Pending) return;
                if (!id.empty()) {
                    identifier->Resolve(id);
                    return;
                }
                if (alive) Log("Cannot get Advertising Identifier: " + error);
                identifier->Resolve(Engine::Device::Identity::DeviceUniqueIdentifier());
            });
        });
    if (!asked) identifier->Resolve(Engine::Device::Identity::DeviceUniqueIdentifier());

    // The callback may have run during the request; with an answer in hand no time limit is
    // needed.
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr || identifier->CurrentState() != Promises::PromiseState::Pending) return identifier;
    // The limit has its own promise, so a late callback can still settle identifier without
    // colliding with it. Race hands the caller whichever comes first.
    auto limit = Promise<std::string>::Create();
    timer->WaitForUnscaled(ADVERTISING_ID_TIME_LIMIT)->Done([limit] {
        limit->Resolve(Engine::Device::Identity::DeviceUniqueIdentifier());
    });
    return Promise<std::string>::Race(
        {Promises::IPromisePtr<std::string>(identifier), Promises::IPromisePtr<std::string>(limit)});
}

// ---- login ----------------------------------------------------------------------------------

Promises::IPromisePtr<CloudActionResult> PlayfabAuthManager::LoginWithDeviceId() {
    // Modules that need the login ask for it too (CheckLoginThen): none of them may send the
    // device's identity before the player consented.
    if (!consentGiven_) return Promise<CloudActionResult>::Rejected(Failure(NO_CONSENT_MESSAGE));
    // Picks the identifier first, then passes the outcome of LoginWithCustomId on to result, which
    // the caller already holds.
    auto result = Promise<CloudActionResult>::Create();
    const LifeToken::Watch alive = life_.Watcher();
    GetAdvertisingId()->Done([this, alive, result](const std::string& id) {
        // Still resolves after the manager is gone, so nobody waits on a promise that can no
        // longer be answered.
        if (!alive) {
            result->Resolve(CloudActionResult::UnknownError);
            return;
        }
        // Creates the account if the id is unknown, so a first start on a new device logs in
        // without a separate registration.
        auto login = LoginWithCustomId(id, true);
        login->Done([result](const CloudActionResult& answer) { result->Resolve(answer); });
        login->Catch([result](const std::exception_ptr& error) { result->Reject(error); });
    });
    return result;
}

// Sends the login and returns a race between its answer and a time limit. Back-end errors arrive
// as a CloudActionResult, not as a rejection; only an answer without a payload rejects.
Promises::IPromisePtr<CloudActionResult> PlayfabAuthManager::LoginWithCustomId(const std::string& id,
                                                                               bool createAccount) {
    RaiseSafely(onLoginAttempt_);
    Log("Trying to log into playfab with id '" + MaskId(id) +
        "'...Create account: " + TrueFalse(createAccount));

    auto login = Promise<CloudActionResult>::Create();
    auto timeout = Promise<CloudActionResult>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        login->Resolve(CloudActionResult::UnknownError);
        return login;
    }

    Engine::PlayFab::LoginWithCustomIDRequest request;
    request.customId = id;
    request.titleId = IsConfigValid() ? config_->TitleId() : std::string();
    request.createAccount = createAccount;
    request.infoRequestParameters = InfoRequestParameters();

    const LifeToken::Watch alive = life_.Watcher();
    client->LoginWithCustomID(
        request,
        [this, alive, login, id](const Engine::PlayFab::LoginResult& result) {
            if (!alive) {
                if (login->CurrentState() == Promises::PromiseState::Pending)
                    login->Resolve(CloudActionResult::UnknownError);
                return;
            }
            // Set before ProcessProfile raises onLogin_, so listeners already find the new id.
            loggedInCustomId_ = id;
            ProcessProfile(result.newlyCreated, result.infoResultPayload, login,
                           result.playFabId.value_or(""));
            Log(std::string("Logged in using custom device id: new account: ") +
                TrueFalse(result.newlyCreated) + ", '" + MaskId(id) + "'. json: " + LoggableLogin(result));
        },
        [this, alive, login](const PlayFabError& error) {
            // The connection is marked down, but profile_ stays, so a profile restored at start-up
            // remains readable offline.
            if (alive) {
                Log("Login using custom device id failed: " + error.errorName);
                SetConnected(false);
            }
            if (login->CurrentState() == Promises::PromiseState::Pending) {
                login->Resolve(GetLoginResultFromCode(error.ErrorCode()), true);
            }
        });
    // The client may have answered within the call; then there is nothing to time.
    if (login->CurrentState() != Promises::PromiseState::Pending) return login;

    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr) return login;
    // The time limit ends the caller's wait only; a late answer still takes effect.
    timer->WaitForUnscaled(LOGIN_TIME_LIMIT)->Done([login, timeout] {
        // If login has settled, timeout stays pending for good, which does no harm because the
        // race is already decided.
        if (login->CurrentState() == Promises::PromiseState::Pending)
            timeout->Resolve(CloudActionResult::Timeout);
    });
    return Promise<CloudActionResult>::Race(
        {Promises::IPromisePtr<CloudActionResult>(timeout), Promises::IPromisePtr<CloudActionResult>(login)});
}

// Common end of back-end and external logins. The order matters: the profile is replaced,
// listeners are told, the record is stored, the connection is marked up, and only then is the
// promise resolved, so its caller finds everything in place. The promise may be null or already
// settled.
void PlayfabAuthManager::ProcessProfile(bool /*newlyCreated*/, const std::optional<Info>& info,
                                        Promises::PromisePtr<CloudActionResult> promise,
                                        const std::string& playFabId) {
    // An empty payload changes neither profile_ nor the connection state; it only rejects the
    // promise.
    if (!info) {
        Log("ProcessPlayerInfo failed! Empty payload");
        if (promise && promise->CurrentState() == Promises::PromiseState::Pending) {
            promise->Reject(Failure("PLAYFAB: Empty payload!"), true);
        }
        return;
    }
    // A copy, because info is const and the credential is removed below.
    Info kept = *info;
    // The custom id is the account's credential: the profile (handed out and kept on the
    // device) does not carry it.
    if (kept.accountInfo) kept.accountInfo->customIdInfo.reset();
    // The player id is the login's own: the service sends no profile for a player it just made.
    if (!playFabId.empty()) {
        // A new player with no profile in the answer gets an empty one that holds just the id. An
        // empty playFabId leaves the payload's own id alone.
        if (!kept.playerProfile) kept.playerProfile.emplace();
        kept.playerProfile->playerId = playFabId;
    }
    Core::INetworkManager* net = App() != nullptr ? App()->GetModule<Core::INetworkManager>() : nullptr;
    profile_ = PlayfabProfile::Create(std::move(kept), net);
    RaiseSafely(onLogin_);
    // The stored record only serves the next start, so failing to write it is logged and the login
    // still counts as a success.
    try {
        StoreProfile();
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    // onLogin_ was raised before this, so on a first login its listeners still see connected_ as
    // false.
    SetConnected(true);
    if (promise && promise->CurrentState() == Promises::PromiseState::Pending) {
        promise->Resolve(CloudActionResult::Success, true);
    }
    ReportInstallReferrer();
}

Promises::IPromisePtr<CloudActionResult> PlayfabAuthManager::Login() {
    ClientApi* client = ClientApi::Instance();
    // All three are needed: a profile restored from storage exists without any session, and
    // NotifyAboutDisconnect clears the connection while the client may still hold its credentials.
    if (profile_ && connected_.Value() && client != nullptr && client->IsClientLoggedIn()) {
        return Promise<CloudActionResult>::Resolved(CloudActionResult::Success);
    }
    // Callers that arrive during a login share its promise. Once that promise ends with Timeout,
    // the next call starts a new request, even if the earlier answer is still on its way.
    if (pendingLogin_ && pendingLogin_->CurrentState() == Promises::PromiseState::Pending)
        return pendingLogin_;
    pendingLogin_ = LoginWithDeviceId();
    return pendingLogin_;
}

void PlayfabAuthManager::CheckLoginThen(std::function<void()> callback,
                                        std::function<void(const std::exception_ptr&)> reject) {
    // With a live login the callback runs before this method returns; otherwise it runs when the
    // login settles. Callers must be ready for both.
    if (LoggedIn() && connected_.Value()) {
        if (callback) callback();
        return;
    }
    auto login = Login();
    login->Done([callback, reject](const CloudActionResult& result) {
        if (result == CloudActionResult::Success) {
            if (callback) callback();
        } else if (reject) {
            // A login that resolves with anything but Success is a failure here: Timeout, for
            // example, reaches reject as an error carrying that result's name.
            reject(Failure(Core::CloudActionResultName(result)));
        }
    });
    // A login that fails outright (no player info in its answer) goes to the rejection too.
    login->Catch([reject](const std::exception_ptr& error) {
        if (reject) reject(error);
    });
}

// Credentials, profile and stored record go before onLogout_ is raised, so listeners see the
// cleared state. Without deleting the record, RestoreProfile would bring the old player back at
// the next start.
void PlayfabAuthManager::Logout() {
    if (ClientApi* client = ClientApi::Instance()) client->ForgetAllCredentials();
    profile_.reset();
    if (Core::ISerializator* store = App() != nullptr ? App()->GetModule<Core::ISerializator>() : nullptr) {
        store->DeleteKey(PROFILE_RECORD_KEY);
    }
    RaiseSafely(onLogout_);
}

void PlayfabAuthManager::ProcessExternalLogin(const std::any& payload,
                                              Promises::PromisePtr<CloudActionResult> promise) {
    std::optional<Info> info;
    // any_cast matches the exact type, so the payload must hold an Info or an optional of it.
    // Anything else leaves info empty, and ProcessProfile rejects the promise.
    if (const auto* direct = std::any_cast<Info>(&payload)) {
        info = *direct;
    } else if (const auto* optional = std::any_cast<std::optional<Info>>(&payload)) {
        info = *optional;
    }
    ProcessProfile(false, info, std::move(promise));
}

void PlayfabAuthManager::NotifyAboutDisconnect() {
    // Profile and credentials stay; the cleared flag alone makes the next Login() send a new
    // request.
    SetConnected(false);
}

// ---- calls nothing in the system makes --------------------------------------------------------

Promises::IPromisePtr<std::string> PlayfabAuthManager::GetTitleData(std::string key) {
    // Asks for a single key. A key that is absent from the answer rejects, while one stored with
    // an empty value resolves with that empty string. The callbacks use only the promise and the
    // key, so no watch is needed.
    auto answer = Promise<std::string>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        answer->Reject(Failure("No back-end client"));
        return answer;
    }
    Engine::PlayFab::GetTitleDataRequest request;
    request.keys = std::vector<std::string>{key};
    client->GetTitleData(
        request,
        [answer, key](const Engine::PlayFab::GetTitleDataResult& result) {
            if (result.data) {
                auto entry = result.data->find(key);
                if (entry != result.data->end()) {
                    answer->Resolve(entry->second);
                    return;
                }
            }
            answer->Reject(Failure("Empty response"));
        },
        [answer](const PlayFabError& error) { answer->Reject(Failure(error.errorName)); });
    return answer;
}

Promises::IPromisePtr<> PlayfabAuthManager::LinkNewCustomId(std::string newId) {
    auto answer = Promise<>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        answer->Reject(Failure("No back-end client"));
        return answer;
    }
    Engine::PlayFab::LinkCustomIDRequest request;
    request.customId = newId;
    const LifeToken::Watch alive = life_.Watcher();
    client->LinkCustomID(
        request,
        [this, alive, answer, newId](const Engine::PlayFab::LinkCustomIDResult&) {
            // The remembered id changes only after the back-end has accepted the link; a failed
            // call keeps the old one. The caller is answered even if the manager is gone.
            if (alive) loggedInCustomId_ = newId;
            answer->Resolve();
        },
        [answer](const PlayFabError& error) { answer->Reject(Failure(error.errorMessage)); });
    return answer;
}

Promises::IPromisePtr<Engine::PlayFab::PlayerProfileModel> PlayfabAuthManager::GetProfile(
    std::string playFabId) {
    auto answer = Promise<Engine::PlayFab::PlayerProfileModel>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        answer->Reject(Failure("No back-end client"));
        return answer;
    }
    Engine::PlayFab::GetPlayerProfileRequest request;
    request.playFabId = playFabId;
    client->GetPlayerProfile(
        request,
        [answer](const Engine::PlayFab::GetPlayerProfileResult& result) {
            // An answer without a profile resolves with an empty model instead of rejecting, so
            // callers have to check its fields.
            answer->Resolve(result.playerProfile.value_or(Engine::PlayFab::PlayerProfileModel{}));
        },
        [answer](const PlayFabError& error) { answer->Reject(Failure(error.errorMessage)); });
    return answer;
}

}  // namespace Brevanto::Playfab
