#include "services/backend/PlayfabFacebookManager.h"

#include <stdexcept>

#include "core/IApp.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/INetworkManager.h"
#include "platform/device/Application.h"
#include "platform/device/Identity.h"
#include "platform/device/SystemInfo.h"
#include "platform/log/Log.h"
#include "platform/playfab/ClientApi.h"
#include "platform/playfab/ModelJson.h"
#include "promise/ExceptionMessage.h"

namespace Brevanto::Playfab {

using Core::CloudActionResult;
using Engine::PlayFab::ClientApi;
using Engine::PlayFab::PlayFabError;
using Promises::Promise;

namespace {

using Promises::Failure;

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

Engine::PlayFab::GetPlayerCombinedInfoRequestParams InfoRequestParameters() {
    Engine::PlayFab::GetPlayerCombinedInfoRequestParams parameters;
    parameters.getPlayerProfile = true;
    parameters.getUserAccountInfo = true;
    return parameters;
}

}  // namespace

PlayfabFacebookManager::PlayfabFacebookManager(Core::ModuleConfigLink configLink)
    : Module(std::move(configLink)) {}

PlayfabFacebookManager::~PlayfabFacebookManager() = default;

void PlayfabFacebookManager::DeclareType(Engine::Reflect::TypeBuilder<PlayfabFacebookManager>& type) {
    type.Base<Core::Module>()
        .Implements<Core::IFacebookCloudAuthentication>()
        .Trait<Core::IFacebookProfile, Core::ICloudAuthentication, Core::INetworkManager>(
            Core::ModuleTraits::DEPENDS_ON_MODULES)
        .Trait<PlayfabConfig>(Core::ModuleTraits::CONFIGURABLE)
        .Constructor<Core::ModuleConfigLink>();
}

Promises::IPromisePtr<> PlayfabFacebookManager::GetInitPromise() {
    if (App() != nullptr) {
        auth_ = App()->GetModule<Core::ICloudAuthentication>();
        facebook_ = App()->GetModule<Core::IFacebookProfile>();
    }
    config_ = GetModuleConfig<PlayfabConfig>();
    if (!config_) config_ = std::make_shared<PlayfabConfig>();
    return Promise<>::Resolved();
}

std::shared_ptr<Core::FacebookProfile> PlayfabFacebookManager::Profile() {
    if (auth_ == nullptr || auth_->Profile() == nullptr) return nullptr;
    return auth_->Profile()->GetFacebookProfile();
}

bool PlayfabFacebookManager::IsLinked() {
    if (auth_ == nullptr || !auth_->LoggedIn() || auth_->Profile() == nullptr) return false;
    return auth_->Profile()->LinkedToFacebook();
}

// ---- login ------------------------------------------------------------------------------------

Promises::IPromisePtr<CloudActionResult> PlayfabFacebookManager::Login() {
    if (facebook_ == nullptr) {
        LogError("Cannot use Facebook. IFacebookProfile Module not found");
        return Promise<CloudActionResult>::Resolved(CloudActionResult::UnknownError);
    }
    auto answer = Promise<CloudActionResult>::Create();
    LoginWithFacebook(answer, nullptr);
    return answer;
}

void PlayfabFacebookManager::LoginWithFacebook(Promises::PromisePtr<CloudActionResult> promise,
                                               FacebookProfilePtr profile) {
    if (!profile) profile = facebook_->Profile();
    const LifeToken::Watch alive = life_.Watcher();
    if (!profile) {
        Log("Facebook profile not found. Logging in...");
        auto login = facebook_->Login();
        login->Done([this, alive, promise](const Core::FacebookAuthResult& result) {
            if (!alive) {
                promise->Resolve(CloudActionResult::UnknownError);
                return;
            }
            if (result.Profile()) {
                Log("Logged in to Facebook. Proceeding...");
                // The login's own profile goes on, so a Facebook module that does not keep it
                // cannot send this round again.
                LoginWithFacebook(promise, result.Profile());
                return;
            }
            Log("Logging to Facebook failed: " + result.Error());
            promise->Resolve(CloudActionResult::UnknownError);
        });
        login->Catch([this, alive, promise](const std::exception_ptr& error) {
            if (alive) Log("Logging to Facebook failed: " + Promises::ExceptionMessage(error));
            promise->Resolve(CloudActionResult::UnknownError);
        });
        return;
    }

    ClientApi* client = ClientApi::Instance();
    if (client == nullptr || auth_ == nullptr) {
        promise->Resolve(CloudActionResult::UnknownError);
        return;
    }
    Log("Logging to Facebook using access token...");
    Engine::PlayFab::LoginWithFacebookRequest request;
    request.accessToken = profile->AccessToken();
    request.titleId = config_ && config_->HasTitleId() ? config_->TitleId() : std::string();
    request.infoRequestParameters = InfoRequestParameters();
    client->LoginWithFacebook(
        request,
        [this, alive, promise](const Engine::PlayFab::LoginResult& result) {
            if (!alive) {
                promise->Resolve(CloudActionResult::UnknownError);
                return;
            }
            Log("Logged to Facebook. Getting player info...");
            std::any payload;
            if (result.infoResultPayload) payload = *result.infoResultPayload;
            auth_->ProcessExternalLogin(payload, promise);
            try {
                onLogin_.Raise();
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
            LinkDevice();
        },
        [this, alive, promise](const PlayFabError& error) {
            if (alive) Log("Logging to Facebook using access token failed! " + error.errorMessage);
            promise->Resolve(CloudActionResult::AccountNotFound);
        });
}

Promises::IPromisePtr<> PlayfabFacebookManager::LinkDevice() {
    auto answer = Promise<>::Create();
    const Engine::Device::RuntimePlatform platform = Engine::Device::Application::Platform();
    ClientApi* client = ClientApi::Instance();
    const bool phone = platform == Engine::Device::RuntimePlatform::IOS ||
                       platform == Engine::Device::RuntimePlatform::Android;
    if (!phone || client == nullptr) {
        answer->Reject(std::make_exception_ptr(
            NotSupportedError(std::string("PLAYFAB: ") + Engine::Device::RuntimePlatformName(platform) +
                              " platform not supported for linking device id.")));
        return answer;
    }
    const LifeToken::Watch alive = life_.Watcher();
    auto failed = [this, alive, answer](const char* line, const PlayFabError& error) {
        if (alive) Log(std::string(line) + error.errorName);
        answer->Reject(Failure(error.errorName));
    };
    if (platform == Engine::Device::RuntimePlatform::IOS) {
        Engine::PlayFab::LinkIOSDeviceIDRequest request;
        request.deviceId = client->DeviceUniqueIdentifier();
        request.deviceModel = Engine::Device::SystemInfo::DeviceModel();
        request.os = Engine::Device::SystemInfo::OperatingSystem();
        client->LinkIOSDeviceID(
            request,
            [this, alive, answer](const Engine::PlayFab::LinkIOSDeviceIDResult& result) {
                if (alive) Log("IOS device linked: " + Engine::PlayFab::ToJson(result));
                answer->Resolve();
            },
            [failed](const PlayFabError& error) { failed("IOS device linking failed: ", error); });
    } else {
        Engine::PlayFab::LinkAndroidDeviceIDRequest request;
        request.androidDevice = Engine::Device::SystemInfo::DeviceModel();
        request.androidDeviceId = Engine::Device::Identity::DeviceUniqueIdentifier();
        request.os = Engine::Device::SystemInfo::OperatingSystem();
        client->LinkAndroidDeviceID(
            request,
            [this, alive, answer](const Engine::PlayFab::LinkAndroidDeviceIDResult& result) {
                if (alive) Log("Android device linked: " + Engine::PlayFab::ToJson(result));
                answer->Resolve();
            },
            [failed](const PlayFabError& error) { failed("Android device linking failed: ", error); });
    }
    return answer;
}

// ---- link and unlink --------------------------------------------------------------------------

Promises::IPromisePtr<std::shared_ptr<Core::FacebookProfile>> PlayfabFacebookManager::LinkAccount() {
    using Result = Promise<FacebookProfilePtr>;
    if (facebook_ == nullptr) {
        LogError("Cannot use Facebook. IFacebookProfile Module not found");
        return Result::Rejected(std::make_exception_ptr(NotImplementedError(NO_FACEBOOK_MESSAGE)));
    }
    Log("Trying to link Facebook account...");
    auto answer = Result::Create();
    LinkFacebookAccount(answer, nullptr);
    return answer;
}

void PlayfabFacebookManager::LinkFacebookAccount(Promises::PromisePtr<FacebookProfilePtr> promise,
                                                 FacebookProfilePtr profile) {
    if (!profile) profile = facebook_->Profile();
    const LifeToken::Watch alive = life_.Watcher();
    if (!profile) {
        auto login = facebook_->Login();
        login->Done([this, alive, promise](const Core::FacebookAuthResult& result) {
            if (alive && result.Success() && result.Profile()) {
                LinkFacebookAccount(promise, result.Profile());
                return;
            }
            promise->Reject(Failure(""));
        });
        login->Catch([promise](const std::exception_ptr& error) { promise->Reject(error); });
        return;
    }
    if (auth_ == nullptr) {
        promise->Reject(Failure("No login module"));
        return;
    }
    auto link = [this, alive, promise, profile] {
        if (!alive) {
            promise->Reject(Failure("The Facebook module is gone"));
            return;
        }
        ClientApi* client = ClientApi::Instance();
        if (client == nullptr) {
            promise->Reject(Failure("No back-end client"));
            return;
        }
        // The current Facebook login, read when the link is sent.
        FacebookProfilePtr current = facebook_->Profile() ? facebook_->Profile() : profile;
        Engine::PlayFab::LinkFacebookAccountRequest request;
        request.accessToken = current->AccessToken();
        client->LinkFacebookAccount(
            request,
            [this, alive, promise, current](const Engine::PlayFab::LinkFacebookAccountResult& result) {
                if (alive) {
                    Log("Facebook account linked: " + Engine::PlayFab::ToJson(result));
                    if (auth_->Profile() != nullptr) auth_->Profile()->LinkFacebookProfile(current);
                }
                promise->Resolve(current);
            },
            [this, alive, promise](const PlayFabError& error) {
                if (alive) Log("Facebook account linking failed: " + error.errorMessage);
                promise->Reject(Failure(error.errorMessage));
            });
    };
    auth_->CheckLoginThen(link, [promise](const std::exception_ptr& error) { promise->Reject(error); });
}

Promises::IPromisePtr<> PlayfabFacebookManager::UnlinkAccount() {
    if (facebook_ == nullptr) {
        LogError("Cannot use Facebook. IFacebookProfile Module not found");
        return Promise<>::Rejected(std::make_exception_ptr(NotImplementedError(NO_FACEBOOK_MESSAGE)));
    }
    if (auth_ == nullptr || !auth_->Connected().Value()) {
        return Promise<>::Rejected(Failure("Cannot unlink facebook account! Not connected!"));
    }
    if (!IsLinked()) return Promise<>::Rejected(Failure("Facebook account not linked!"));
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) return Promise<>::Rejected(Failure("No back-end client"));

    Log("Trying to unlink Facebook account...");
    auto answer = Promise<>::Create();
    const LifeToken::Watch alive = life_.Watcher();
    client->UnlinkFacebookAccount(
        Engine::PlayFab::UnlinkFacebookAccountRequest{},
        [this, alive, answer](const Engine::PlayFab::UnlinkFacebookAccountResult&) {
            if (alive) {
                if (auth_->Profile() != nullptr) auth_->Profile()->UnlinkFacebookProfile();
                facebook_->Logout();
            }
            answer->Resolve();
            if (alive) Log("Facebook account unlinked!");
        },
        [this, alive, answer](const PlayFabError& error) {
            answer->Reject(Failure(error.errorMessage));
            if (alive) Log("Error trying to unlink Facebook account! " + error.errorMessage);
        });
    return answer;
}

}  // namespace Brevanto::Playfab
