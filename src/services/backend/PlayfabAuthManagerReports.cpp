// The display name, the web-site link and the reports to the back-end of the login module.

#include <stdexcept>

#include "core/BootConfig.h"
#include "core/IApp.h"
#include "core/SecurityUtil.h"
#include "core/interfaces/IInstallReferrerProvider.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/playfab/ClientApi.h"
#include "platform/playfab/ModelJson.h"
#include "services/backend/MainThreadHop.h"
#include "services/backend/PlayfabAuthManager.h"

namespace Brevanto::Playfab {

using Engine::PlayFab::ClientApi;
using Engine::PlayFab::PlayFabError;
using Promises::Promise;

namespace {

// Filled by position in Ads_OnInterstitialWatched, so the order of the members has to match the
// braces there. userId and advertisementId are both strings: swapping them would compile and send
// each under the other's name.
struct InterstitialReport {
    std::string userId;
    // Gets loggedInCustomId_, whichever identifier the login used. When the login fell back to the
    // device identifier, that is what is sent here.
    std::string advertisementId;
    int32_t buildNumber = 0;
    // The quoted names are the keys of the sent record, and the back-end reads them. Renaming a
    // member is harmless; changing a quoted name changes the message.
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("userId", userId);
        v.Field("advertisementId", advertisementId);
        v.Field("buildNumber", buildNumber);
    }
};

// Also filled by position, with placement second, between the two ids.
struct RewardedReport {
    std::string userId;
    std::string placement;
    std::string advertisementId;
    int32_t buildNumber = 0;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("userId", userId);
        v.Field("placement", placement);
        v.Field("advertisementId", advertisementId);
        v.Field("buildNumber", buildNumber);
    }
};

// Names no player, so it can be built without a profile; the two ad reports need one.
struct ReferrerReport {
    std::string referrer;
    int32_t buildNumber = 0;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("referrer", referrer);
        v.Field("buildNumber", buildNumber);
    }
};

// The reports' replies are not read.
void Send(Core::ICloudScriptManager& script, const char* function, Core::CloudScriptArgs args) {
    // The three reports share this call and therefore its options. Since the reply is dropped, a
    // report that fails is not noticed or repeated here.
    script.Execute(function, std::move(args), {}, true, false);
}

}  // namespace

// ---- display name -----------------------------------------------------------------------------

Promises::IPromisePtr<Core::SetDisplayNameResult> PlayfabAuthManager::SetDisplayName(std::string name) {
    // Being disconnected is the one case that rejects. Later failures resolve with UnknownError,
    // so a caller needs both Done and Catch to see every outcome.
    if (!connected_.Value()) {
        return Promise<Core::SetDisplayNameResult>::Rejected(
            std::make_exception_ptr(std::runtime_error("Not connected")));
    }
    auto answer = Promise<Core::SetDisplayNameResult>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        answer->Resolve(Core::SetDisplayNameResult::UnknownError);
        return answer;
    }
    Engine::PlayFab::UpdateUserTitleDisplayNameRequest request;
    request.displayName = name;
    // The reply can arrive after this object is gone. The callbacks touch members only while alive
    // holds, but they resolve the answer in either case, or the caller would wait for ever.
    const LifeToken::Watch alive = life_.Watcher();
    client->UpdateUserTitleDisplayName(
        request,
        [this, alive, answer, name](const Engine::PlayFab::UpdateUserTitleDisplayNameResult& result) {
            if (alive) {
                Log("DisplayName changed: " + Engine::PlayFab::ToJson(result));
                // The profile may have been dropped while the request was under way. The name is
                // then stored nowhere here, but the answer is still Success, because the back-end
                // took it.
                if (profile_) {
                    // The back-end's form of the name wins; the requested one is used when the
                    // reply carries none. It is set before the event, so handlers already read the
                    // new name.
                    profile_->SetName(result.displayName.value_or(name));
                    RaiseSafely<Core::ICloudProfile*>(onProfileChanged_, profile_.get());
                }
            }
            // Comes after the profile change and its event, so whoever waits for Success finds
            // both done.
            answer->Resolve(Core::SetDisplayNameResult::Success);
        },
        [this, alive, answer](const PlayFabError& error) {
            // The error's name goes to the log alone: a name that is taken and a server that is
            // down look the same to the caller.
            if (alive) Log("Error trying to set DisplayName: " + error.errorName);
            answer->Resolve(Core::SetDisplayNameResult::UnknownError);
        });
    return answer;
}

// ---- web-site link ----------------------------------------------------------------------------

std::string PlayfabAuthManager::WebInterfaceMessage() const {
    return "You are about to leave the game to <b>" + host_ + "</b>. If you agree, press 'Okay' to proceed.";
}

// Three outcomes: the plain address with just the platform when no custom id is known, the full
// link with the ciphered id, or an empty text when the id cannot be ciphered. OpenWebSite takes
// empty as "open nothing".
std::string PlayfabAuthManager::WebInterfaceAddress() const {
    // Whatever is not iOS counts as "android", other platforms included.
    const char* platform =
        Engine::Device::Application::Platform() == Engine::Device::RuntimePlatform::IOS ? "ios" : "android";
    // Tested before the cipher, so the site can be opened without a login even if no cipher is
    // configured.
    if (loggedInCustomId_.empty()) return host_ + "/user?platform=" + platform;
    if (!Core::SecurityUtil::IsConfigured()) {
        Engine::Log::Error("PLAYFAB: Cannot make the web-site link: the link cipher is not configured");
        return {};
    }
    std::string cipher;
    // A failure to cipher ends in the log and an empty address. The raw id is not put into the
    // link as a fallback.
    try {
        cipher = Core::SecurityUtil::Encrypt(loggedInCustomId_);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
        return {};
    }
    // An invalid configuration does not stop the link: it then holds "&titleId=&platform=" with
    // nothing between.
    std::string titleId = IsConfigValid() ? config_->TitleId() : std::string();
    return host_ + "/user?id=" + cipher + "&titleId=" + titleId + "&platform=" + platform;
}

void PlayfabAuthManager::OpenWebInterface() {
    WebConfirmation prompt = WebConfirmationHook();
    if (!prompt) {
        Engine::Log::Error("PLAYFAB: Cannot open the web site: no confirmation pop-up");
        return;
    }
    // The player may answer the pop-up long after this call, when the module could be gone. The
    // address is built on okay, not now, so a login made in between is taken into account.
    const LifeToken::Watch alive = life_.Watcher();
    prompt(WebInterfaceMessage(), [this, alive] {
        if (alive) OpenWebSite();
    });
}

void PlayfabAuthManager::OpenWebSite() {
    const std::string address = WebInterfaceAddress();
    if (address.empty()) return;
    Engine::Device::Application::OpenUrl(address);
    // Raised after the address was handed over, and not at all when there was none, so handlers
    // can count real openings.
    RaiseSafely(onUserOpenedWebInterface_);
}

// ---- reports ----------------------------------------------------------------------------------

void PlayfabAuthManager::HookUpReports() {
    if (App() == nullptr) return;
    ads_ = App()->GetModule<Core::IAdsManager>();
    // May be null without stopping the subscriptions below; the two ad handlers test it each time
    // they run.
    cloudScript_ = App()->GetModule<Core::ICloudScriptManager>();
    if (ads_ == nullptr) return;
    rewardedConnection_ =
        ads_->OnRewardedSuccessfully().Subscribe(this, &PlayfabAuthManager::Ads_OnRewardedSuccessfully);
    interstitialConnection_ =
        ads_->OnInterstitialWatched().Subscribe(this, &PlayfabAuthManager::Ads_OnInterstitialWatched);
}

void PlayfabAuthManager::Ads_OnInterstitialWatched() {
    // An ad watched before there is a profile is dropped, not kept for later.
    if (cloudScript_ == nullptr || !profile_) return;
    InterstitialReport report{profile_->Id().value_or(""), loggedInCustomId_,
                              Core::BootConfig::BuildNumber()};
    Send(*cloudScript_, "ReportInterstitialAd", Core::CloudScriptArgs::Record(report));
}

void PlayfabAuthManager::Ads_OnRewardedSuccessfully(std::string placement) {
    if (cloudScript_ == nullptr || !profile_) return;
    // The placement is taken by value, so it can be moved into the record without a copy.
    RewardedReport report{profile_->Id().value_or(""), std::move(placement), loggedInCustomId_,
                          Core::BootConfig::BuildNumber()};
    Send(*cloudScript_, "ReportRewardedAd", Core::CloudScriptArgs::Record(report));
}

void PlayfabAuthManager::ReportInstallReferrer() {
    if (App() == nullptr) return;
    auto* provider = App()->GetModule<Core::IInstallReferrerProvider>();
    if (provider == nullptr) return;
    const LifeToken::Watch alive = life_.Watcher();
    auto referrer = provider->GetReferrer();
    // Only Done is attached: a provider that fails leads to no report.
    referrer->Done([this, alive](const Core::InstallReferrer& answer) {
        // The work is moved to the main thread, and the text is copied into it, because the answer
        // is passed by reference and may not outlast this callback.
        OnMainThread([this, alive, text = answer.referrer] {
            // Tested here, at the moment of use: the module may have gone while the work was
            // waiting.
            if (!alive || App() == nullptr) return;
            auto* script = App()->GetModule<Core::ICloudScriptManager>();
            if (script == nullptr) return;
            Send(*script, "ReportInstallReferrer",
                 Core::CloudScriptArgs::Record(ReferrerReport{text, Core::BootConfig::BuildNumber()}));
        });
    });
}

}  // namespace Brevanto::Playfab
