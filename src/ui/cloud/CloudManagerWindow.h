#pragma once
// The account window and what it opens. CloudManagerWindow lets the player manage the back-end
// account: play as a guest, log in with Facebook, reconnect, log out, change the display name and
// fetch the cloud save. Every showing, and every refresh after an operation, rebuilds the panels
// from the authentication module's login state; no operation leaves the loading look behind,
// failed ones included. A fetched save opens SyncCloudSaveWindowPopUp, which lists its values and
// age and hands it to the opener's callback only when the player presses sync. CloudAuthButton
// opens the player's page of the web site. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/interfaces/CloudActionResult.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudSave.h"
#include "core/interfaces/IFacebookCloudAuthentication.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Text.h"
#include "ui/cloud/FacebookButtons.h"
#include "ui/elements/ElementFor.h"
#include "ui/elements/ElementSet.h"
#include "ui/windows/WindowWithArgs.h"
#include "ui/windows/WindowWithArgsAndResult.h"

namespace Brevanto::Utils::UI {

struct CloudManagerWindowArgs {
    Core::ICloudAuthentication* Manager = nullptr;
    Core::IFacebookCloudAuthentication* Facebook = nullptr;
    const Engine::Reflect::TypeInfo* CloudSaveType = nullptr;
    std::function<void(std::shared_ptr<Core::ICloudSave>)> OnSyncCloudSave;
};

class CloudManagerWindow : public Windows::WindowWithArgs<CloudManagerWindowArgs> {
public:
    using Args = CloudManagerWindowArgs;
    static constexpr const char* ONLINE_KEY = "#online";
    static constexpr const char* OFFLINE_KEY = "#offline";
    static constexpr const char* ENTER_NAME_KEY = "#enter_name";

    void Init(Windows::WindowsManager* manager) override;
    using WindowWithArgs::OnStartShowing;
    void OnStartShowing(const Args& arguments) override;

    void SetLoading(bool loading);
    void FillProfileInfo();
    void ShowCloudSaveInfo(std::shared_ptr<Core::ICloudSave> save);
    void ShowError(Core::CloudActionResult result);

    void OnPlayNowClick();
    void OnLoginToFacebookButtonClick();
    void OnConnectClick();
    void OnLogoutClick();
    void OnChangeNameClick();
    void OnDownloadCloudSaveClick();

    bool Loading() const;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    // Runs the show hook again with the same arguments (after logout, a name change, a failed login).
    void Refresh() { OnStartShowing(Arguments()); }
    static void SetActive(const Engine::WeakHandle<Engine::GameObject>& handle, bool active);
    template <class C>
    static void SetObjectActive(const Engine::WeakHandle<C>& handle, bool active) {
        if (C* component = handle.Get()) component->GameObject()->SetActive(active);
    }

    Engine::WeakHandle<Engine::GameObject> loadingPanel_;
    Engine::WeakHandle<Engine::GameObject> loginPanel_;
    Engine::WeakHandle<Engine::GameObject> profilePanel_;
    std::vector<Engine::WeakHandle<Engine::GameObject>> buttonsContainers_;
    Engine::WeakHandle<Engine::UI::Button> playNowButton_;
    Engine::WeakHandle<Engine::UI::Button> logoutButton_;
    Engine::WeakHandle<Engine::UI::Button> loginToFacebookButton_;
    Engine::WeakHandle<Engine::UI::Button> downloadCloudSaveButton_;
    Engine::WeakHandle<Engine::UI::Button> connectButton_;
    Engine::WeakHandle<Engine::UI::Button> changeNameButton_;
    Engine::WeakHandle<LinkFacebookButton> linkFacebookButton_;
    Engine::WeakHandle<Engine::UI::Text> connectionStatusText_;
    Engine::WeakHandle<Engine::UI::Text> profileNameText_;
    Engine::Color onlineStatusColor_{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color offlineStatusColor_{1.0f, 0.0f, 0.0f, 1.0f};
};

// One (key, value) row of a cloud save: the key's localized text and the value as it is.
class CloudSaveValueDescription : public ElementFor<std::pair<std::string, std::string>> {
public:
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<CloudSaveValueDescription>& type);

protected:
    void OnSetUp(const std::pair<std::string, std::string>& value) override;
    void OnClicked() override {}

private:
    Engine::WeakHandle<Engine::UI::Text> nameText_;
    Engine::WeakHandle<Engine::UI::Text> valueText_;
};

class SyncCloudSaveWindowPopUp
    : public Windows::WindowWithArgsAndResult<std::shared_ptr<Core::ICloudSave>, bool> {
public:
    using Base = Windows::WindowWithArgsAndResult<std::shared_ptr<Core::ICloudSave>, bool>;
    static constexpr const char* SAVED_KEY = "#saved";

    void Init(Windows::WindowsManager* manager) override;
    using Base::OnStartShowing;
    void OnStartShowing(const std::shared_ptr<Core::ICloudSave>& save) override;
    void OnSyncCloudSaveClick();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    Engine::WeakHandle<Engine::UI::Button> syncCloudSaveButton_;
    Engine::WeakHandle<ElementSet> cloudSaveValues_;
    Engine::WeakHandle<Engine::UI::Text> saveTimestampText_;
};

class CloudAuthButton : public Engine::Behaviour, public Engine::UI::IPointerClickHandler {
public:
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<CloudAuthButton>& type);
};

}  // namespace Brevanto::Utils::UI
