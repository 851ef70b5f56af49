#include "ui/cloud/CloudManagerWindow.h"

#include <chrono>

#include "core/AppBase.h"
#include "core/IApp.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/IServerTime.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/stock/EnterTextWindow.h"
#include "ui/stock/LocalizedLabel.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/utils/UIExtentions.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Utils::UI {

using Core::CloudActionResult;

// ---- account window ----

void CloudManagerWindow::Init(Windows::WindowsManager* manager) {
    WindowWithArgs::Init(manager);
    auto listen = [this](const Engine::WeakHandle<Engine::UI::Button>& handle,
                         void (CloudManagerWindow::*method)()) {
        if (Engine::UI::Button* button = handle.Get()) button->OnClick().AddListener(this, method);
    };
    listen(playNowButton_, &CloudManagerWindow::OnPlayNowClick);
    listen(loginToFacebookButton_, &CloudManagerWindow::OnLoginToFacebookButtonClick);
    listen(downloadCloudSaveButton_, &CloudManagerWindow::OnDownloadCloudSaveClick);
    listen(logoutButton_, &CloudManagerWindow::OnLogoutClick);
    listen(connectButton_, &CloudManagerWindow::OnConnectClick);
    listen(changeNameButton_, &CloudManagerWindow::OnChangeNameClick);
    SetLoading(false);
}

void CloudManagerWindow::SetActive(const Engine::WeakHandle<Engine::GameObject>& handle, bool active) {
    if (Engine::GameObject* object = handle.Get()) object->SetActive(active);
}

void CloudManagerWindow::SetLoading(bool loading) {
    SetActive(loadingPanel_, loading);
    for (auto& container : buttonsContainers_) SetActive(container, !loading);
}

bool CloudManagerWindow::Loading() const {
    Engine::GameObject* panel = loadingPanel_.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void CloudManagerWindow::OnStartShowing(const Args& arguments) {
    WindowWithArgs::OnStartShowing(arguments);
    SetLoading(false);
    const bool loggedIn = arguments.Manager != nullptr && arguments.Manager->LoggedIn();
    SetActive(profilePanel_, loggedIn);
    SetActive(loginPanel_, !loggedIn);
    if (loggedIn) FillProfileInfo();
}

void CloudManagerWindow::FillProfileInfo() {
    Core::ICloudAuthentication* cloud = Arguments().Manager;
    const bool loggedIn = cloud != nullptr && cloud->LoggedIn();
    Core::ICloudProfile* profile = cloud != nullptr ? cloud->Profile() : nullptr;
    if (Engine::UI::Text* name = profileNameText_.Get())
        name->SetText(profile != nullptr ? profile->DisplayName().value_or("") : std::string());
    if (Engine::UI::Text* status = connectionStatusText_.Get()) {
        SetLocalizedText(status, loggedIn ? ONLINE_KEY : OFFLINE_KEY);
        status->SetColor(loggedIn ? onlineStatusColor_ : offlineStatusColor_);
    }
    SetObjectActive(connectButton_, !loggedIn);
    SetObjectActive(linkFacebookButton_, loggedIn);
    SetObjectActive(downloadCloudSaveButton_, loggedIn);
}

void CloudManagerWindow::OnPlayNowClick() {
    Core::ICloudAuthentication* cloud = Arguments().Manager;
    if (cloud == nullptr) return;
    SetLoading(true);
    auto self = WeakAs<CloudManagerWindow>();
    cloud->LoginWithDeviceId()->Then(
        [self](const CloudActionResult&) {
            if (CloudManagerWindow* window = self.Get()) window->Hide();
        },
        [self](const std::exception_ptr& error) {
            Engine::Log::Exception(error);
            if (CloudManagerWindow* window = self.Get()) window->ShowError(CloudActionResult::UnknownError);
        });
}

void CloudManagerWindow::OnLoginToFacebookButtonClick() {
    Core::IFacebookCloudAuthentication* facebook = Arguments().Facebook;
    if (facebook == nullptr) {
        ShowError(CloudActionResult::UnknownError);
        return;
    }
    SetLoading(true);
    auto self = WeakAs<CloudManagerWindow>();
    facebook->Login()->Then(
        [self](const CloudActionResult& result) {
            CloudManagerWindow* window = self.Get();
            if (window == nullptr) return;
            if (result == CloudActionResult::Success)
                window->Hide();
            else
                window->ShowError(result);
        },
        [self](const std::exception_ptr& error) {
            Engine::Log::Exception(error);
            if (CloudManagerWindow* window = self.Get()) window->ShowError(CloudActionResult::UnknownError);
        });
}

void CloudManagerWindow::OnConnectClick() {
    Core::ICloudAuthentication* cloud = Arguments().Manager;
    if (cloud == nullptr) return;
    SetObjectActive(connectButton_, false);
    SetLoading(true);
    auto self = WeakAs<CloudManagerWindow>();
    // A login that ends logged out has no profile to fill: the window refills through its show hook.
    auto refill = [](CloudManagerWindow* window) {
        Core::ICloudAuthentication* manager = window->Arguments().Manager;
        if (manager != nullptr && manager->LoggedIn())
            window->FillProfileInfo();
        else
            window->Refresh();
    };
    cloud->Login()->Then(
        [self, refill](const CloudActionResult& result) {
            CloudManagerWindow* window = self.Get();
            if (window == nullptr) return;
            window->SetLoading(false);
            SetObjectActive(window->connectButton_, true);
            if (result != CloudActionResult::Success) window->ShowError(result);
            refill(window);
        },
        [self, refill](const std::exception_ptr& error) {
            Engine::Log::Exception(error);
            CloudManagerWindow* window = self.Get();
            if (window == nullptr) return;
            SetObjectActive(window->connectButton_, true);
            window->ShowError(CloudActionResult::UnknownError);
            window->SetLoading(false);
            refill(window);
        });
}

void CloudManagerWindow::OnLogoutClick() {
    if (Core::ICloudAuthentication* cloud = Arguments().Manager) cloud->Logout();
    Refresh();
}

void CloudManagerWindow::OnChangeNameClick() {
    Core::ICloudAuthentication* cloud = Arguments().Manager;
    if (cloud == nullptr || !cloud->Connected().Value()) return;
    Windows::WindowsManager* manager = Manager();
    if (manager == nullptr) return;
    EnterTextArgs args;
    args.titleKey = ENTER_NAME_KEY;
    args.characherLimit = 12;
    args.minCharsAmount = 3;
    if (Core::ICloudProfile* profile = cloud->Profile())
        args.originalText = profile->DisplayName().value_or("");
    auto self = WeakAs<CloudManagerWindow>();
    manager->Show<EnterTextWindow, EnterTextArgs, std::string>(args)->Then(
        [self](const std::string& name) {
            CloudManagerWindow* window = self.Get();
            if (window == nullptr || window->Arguments().Manager == nullptr) return;
            window->SetLoading(true);
            window->Arguments().Manager->SetDisplayName(name)->Then(
                [self](const Core::SetDisplayNameResult&) {
                    if (CloudManagerWindow* shown = self.Get()) shown->Refresh();
                },
                [self](const std::exception_ptr& error) {
                    Engine::Log::Exception(error);
                    if (CloudManagerWindow* shown = self.Get()) shown->Refresh();
                });
        },
        [](const std::exception_ptr&) {});  // closed without confirming: nothing changes
}

void CloudManagerWindow::OnDownloadCloudSaveClick() {
    Core::ICloudAuthentication* cloud = Arguments().Manager;
    if (cloud == nullptr) return;
    SetLoading(true);
    auto self = WeakAs<CloudManagerWindow>();
    cloud->DownloadSaveData(Arguments().CloudSaveType)
        ->Then(
            [self](const Core::ICloudAuthentication::SaveRecord& save) {
                CloudManagerWindow* window = self.Get();
                if (window == nullptr) return;
                window->ShowCloudSaveInfo(save);
                window->SetLoading(false);
            },
            [self](const std::exception_ptr& error) {
                Engine::Log::Exception(error);
                CloudManagerWindow* window = self.Get();
                if (window == nullptr) return;
                window->SetLoading(false);
                window->ShowError(CloudActionResult::UnknownError);
            });
}

void CloudManagerWindow::ShowCloudSaveInfo(std::shared_ptr<Core::ICloudSave> save) {
    Windows::WindowsManager* manager = Manager();
    if (manager == nullptr || save == nullptr) return;
    auto self = WeakAs<CloudManagerWindow>();
    // Closed by the back key or its close button the pop-up answers a rejection: nothing is adopted.
    manager->Show<SyncCloudSaveWindowPopUp, std::shared_ptr<Core::ICloudSave>, bool>(save)->Then(
        [self, save](const bool& sync) {
            CloudManagerWindow* window = self.Get();
            if (sync && window != nullptr && window->Arguments().OnSyncCloudSave)
                window->Arguments().OnSyncCloudSave(save);
        },
        [](const std::exception_ptr&) {});
}

void CloudManagerWindow::ShowError(CloudActionResult result) {
    SetLoading(false);
    if (Windows::WindowsManager* manager = Manager())
        manager->Show<PopUpWindow, std::string>(std::string("#") + Core::CloudActionResultName(result));
}

void CloudManagerWindow::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    WindowWithArgs::VisitFields(visitor);
    visitor.Field("loadingPanel", loadingPanel_);
    visitor.Field("loginPanel", loginPanel_);
    visitor.Field("profilePanel", profilePanel_);
    visitor.Field("buttonsContainers", buttonsContainers_);
    visitor.Field("playNowButton", playNowButton_);
    visitor.Field("logoutButton", logoutButton_);
    visitor.Field("loginToFacebookButton", loginToFacebookButton_);
    visitor.Field("downloadCloudSaveButton", downloadCloudSaveButton_);
    visitor.Field("connectButton", connectButton_);
    visitor.Field("changeNameButton", changeNameButton_);
    visitor.Field("linkFacebookButton", linkFacebookButton_);
    visitor.Field("connectionStatusText", connectionStatusText_);
    visitor.Field("profileNameText", profileNameText_);
    visitor.Field("onlineStatusColor", onlineStatusColor_);
    visitor.Field("offlineStatusColor", offlineStatusColor_);
}

// ---- value row ----

void CloudSaveValueDescription::OnSetUp(const std::pair<std::string, std::string>& value) {
    SetLocalizedText(nameText_.Get(), value.first);
    if (Engine::UI::Text* text = valueText_.Get()) text->SetText(value.second);
}

void CloudSaveValueDescription::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementFor::VisitFields(visitor);
    visitor.Field("nameText", nameText_);
    visitor.Field("valueText", valueText_);
}

void CloudSaveValueDescription::DeclareType(Engine::Reflect::TypeBuilder<CloudSaveValueDescription>& type) {
    type.template Base<ElementFor<std::pair<std::string, std::string>>>();
}

// ---- sync pop-up ----

void SyncCloudSaveWindowPopUp::Init(Windows::WindowsManager* manager) {
    Base::Init(manager);
    if (Engine::UI::Button* button = syncCloudSaveButton_.Get())
        button->OnClick().AddListener(this, &SyncCloudSaveWindowPopUp::OnSyncCloudSaveClick);
}

void SyncCloudSaveWindowPopUp::OnStartShowing(const std::shared_ptr<Core::ICloudSave>& save) {
    Base::OnStartShowing(save);
    if (save == nullptr) return;
    if (ElementSet* values = cloudSaveValues_.Get())
        values->SetUp<CloudSaveValueDescription>(save->GetValuesDescription());
    Core::IApp* app = Core::App<>::Core();
    Core::IServerTime* serverTime = app != nullptr ? app->GetModule<Core::IServerTime>() : nullptr;
    Core::ILocalizationManager* local =
        app != nullptr ? app->GetModule<Core::ILocalizationManager>() : nullptr;
    if (Engine::UI::Text* label = saveTimestampText_.Get()) {
        const std::int64_t now = serverTime != nullptr ? serverTime->Now().Value() : save->SaveTimestamp();
        const Core::TimeSpan age = std::chrono::seconds(now - save->SaveTimestamp());
        label->SetText(LocalizedString(SAVED_KEY, false) + " " + UIExtentions::ToTimeAgoString(age, local));
    }
}

void SyncCloudSaveWindowPopUp::OnSyncCloudSaveClick() {
    Resolve(true);
    Hide();
}

void SyncCloudSaveWindowPopUp::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Base::VisitFields(visitor);
    visitor.Field("syncCloudSaveButton", syncCloudSaveButton_);
    visitor.Field("cloudSaveValues", cloudSaveValues_);
    visitor.Field("saveTimestampText", saveTimestampText_);
}

// ---- web-site button ----

void CloudAuthButton::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
    Core::IApp* app = Core::App<>::Core();
    if (Core::ICloudAuthentication* cloud =
            app != nullptr ? app->GetModule<Core::ICloudAuthentication>() : nullptr)
        cloud->OpenWebInterface();
}

void CloudAuthButton::DeclareType(Engine::Reflect::TypeBuilder<CloudAuthButton>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
