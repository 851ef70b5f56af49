#pragma once
// The back-end login and connection: logs the player in with an identity of the device after
// the privacy consent, keeps the player's profile (also on the device) and the connection state,
// and carries the user data and cloud save, the display name, the web-site link and the reports
// of watched ads and of the install referrer.
//
// Threads: every answer of the back-end client arrives on the main thread, so the profile, the
// record store and Connected are only ever touched there; answers of other modules that might
// come from elsewhere (consent, advertising id, install referrer) are handed to the main thread
// before they are used. Log lines are written through the timer's main-thread queue.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Module.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "platform/engine/Connection.h"
#include "platform/log/Log.h"
#include "platform/playfab/PlayFabError.h"
#include "platform/playfab/PlayerModels.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/StatefulEvent.h"
#include "services/backend/LifeToken.h"
#include "services/backend/PlayfabConfig.h"
#include "services/backend/PlayfabProfile.h"

namespace Brevanto::Playfab {

class PlayfabAuthManager : public Core::Module, public Core::ICloudAuthentication {
public:
    static constexpr const char* SaveDataKey = "save_data";
    static constexpr const char* PROFILE_RECORD_KEY = "PlayfabProfile";
    // Real seconds a device login waits for the advertising identifier, and for the back-end.
    static constexpr float ADVERTISING_ID_TIME_LIMIT = 5.0f;
    static constexpr float LOGIN_TIME_LIMIT = 5.0f;
    // The rejection of a device login asked for without the privacy consent.
    static constexpr const char* NO_CONSENT_MESSAGE =
        "The privacy policy is not accepted: the device does not log in to the back-end";

    // Shows the confirmation before the web site opens: `message` for the user, `onOkay` to run
    // when they agree (nothing when they cancel). The interface toolkit installs one that shows
    // its pop-up; without one the web site is never opened.
    using WebConfirmation = std::function<void(const std::string& message, std::function<void()> onOkay)>;
    static void SetWebConfirmation(WebConfirmation confirmation);

    explicit PlayfabAuthManager(Core::ModuleConfigLink configLink = {});
    ~PlayfabAuthManager() override;

    std::string Host() const override { return host_; }
    Engine::Event<>& OnLogin() override { return onLogin_; }
    Engine::Event<>& OnLoginAttempt() override { return onLoginAttempt_; }
    Engine::Event<>& OnLogout() override { return onLogout_; }
    Engine::Event<>& OnUserOpenedWebInterface() override { return onUserOpenedWebInterface_; }
    Engine::Event<Core::ICloudProfile*>& OnProfileChanged() override { return onProfileChanged_; }
    bool LoggedIn() const override { return profile_ != nullptr; }
    Core::IStatefulEvent<bool>& Connected() override { return connected_; }
    Promises::IPromisePtr<Core::SetDisplayNameResult> SetDisplayName(std::string name) override;
    Core::ICloudProfile* Profile() override { return profile_.get(); }
    Promises::IPromisePtr<Core::CloudActionResult> Login() override;
    Promises::IPromisePtr<Core::CloudActionResult> LoginWithDeviceId() override;
    Promises::IPromisePtr<> UploadData(std::string key, std::string data) override;
    Promises::IPromisePtr<std::string> GetData(std::string key) override;
    Promises::IPromisePtr<SaveRecord> DownloadSaveRecord(const Engine::Reflect::TypeInfo* type) override;
    Promises::IPromisePtr<> UploadSaveRecord(const Engine::Reflect::RecordRef& data) override;
    Promises::IPromisePtr<SaveRecord> GetSaveData(const Engine::Reflect::TypeInfo& type,
                                                  std::function<SaveRecord()> defaultSaveData) override;
    void CheckLoginThen(std::function<void()> callback,
                        std::function<void(const std::exception_ptr&)> reject) override;
    void Logout() override;
    void ProcessExternalLogin(const std::any& payload,
                              Promises::PromisePtr<Core::CloudActionResult> promise) override;
    void NotifyAboutDisconnect() override;
    void OpenWebInterface() override;
    std::string LoggedInCustomId() const override { return loggedInCustomId_; }
    std::string TitleId() const override;

    // The back-end's title data of one key: the value; "Empty response" without the key; the
    // error code's name on an error.
    Promises::IPromisePtr<std::string> GetTitleData(std::string key);
    // Links another custom id to the logged-in account; it becomes LoggedInCustomId.
    Promises::IPromisePtr<> LinkNewCustomId(std::string newId);
    // The back-end's profile of any player.
    Promises::IPromisePtr<Engine::PlayFab::PlayerProfileModel> GetProfile(std::string playFabId);

    static Core::CloudActionResult GetLoginResultFromCode(int32_t code);
    // The text written in place of a custom id in log lines: its last four characters only.
    static std::string MaskId(const std::string& id);

    // What the web site is opened with (no pop-up); empty when no link can be made.
    std::string WebInterfaceAddress() const;
    // The message the confirmation shows.
    std::string WebInterfaceMessage() const;

    static void DeclareType(Engine::Reflect::TypeBuilder<PlayfabAuthManager>& type);

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

    // "PLAYFAB: " + message in the module's log, written from the timer's main-thread queue.
    void Log(const std::string& message);

private:
    using Info = Engine::PlayFab::GetPlayerCombinedInfoResultPayload;

    Promises::IPromisePtr<Core::CloudActionResult> LoginWithCustomId(const std::string& id,
                                                                     bool createAccount);
    // playFabId: the login answer's player id, which the profile then carries.
    void ProcessProfile(bool newlyCreated, const std::optional<Info>& info,
                        Promises::PromisePtr<Core::CloudActionResult> promise,
                        const std::string& playFabId = "");
    Promises::IPromisePtr<std::string> GetAdvertisingId();
    std::string GetDeviceId() const;
    bool IsConfigValid() const;
    void RestoreProfile();
    void StoreProfile();

    void HookUpReports();
    void Ads_OnInterstitialWatched();
    void Ads_OnRewardedSuccessfully(std::string placement);
    void ReportInstallReferrer();
    void OpenWebSite();
    static WebConfirmation& WebConfirmationHook();

    // Raises without letting a throwing handler end the caller's work; the exception is logged.
    template <class... A>
    static void RaiseSafely(Engine::Event<A...>& event, A... args) {
        try {
            event.Raise(args...);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    void SetConnected(bool connected);

    std::shared_ptr<PlayfabConfig> config_;
    std::shared_ptr<PlayfabProfile> profile_;
    Core::StatefulEvent<bool> connected_{false};
    std::string loggedInCustomId_;
    std::string host_;
    Engine::Event<> onLogin_;
    Engine::Event<> onLoginAttempt_;
    Engine::Event<> onLogout_;
    Engine::Event<> onUserOpenedWebInterface_;
    Engine::Event<Core::ICloudProfile*> onProfileChanged_;

    // A device login that Login() started and that has not answered yet: later calls join it.
    Promises::IPromisePtr<Core::CloudActionResult> pendingLogin_;
    // Set once the privacy consent answered true (or there is no consent module): no device
    // login is sent before, whoever asks for one.
    bool consentGiven_ = false;

    Core::IAdsManager* ads_ = nullptr;
    Core::ICloudScriptManager* cloudScript_ = nullptr;
    Engine::Connection rewardedConnection_;
    Engine::Connection interstitialConnection_;

    LifeToken life_;
};

}  // namespace Brevanto::Playfab
