/*
 * Runs two clickable components, one that logs in to Facebook or out, and one that links an
 * account or unlinks it. Both wait in OnEnable for the application's start, look up their module
 * in SetUp, subscribe to its login event and show the current state. A click asks the module for
 * its present state, starts the opposite action and lets the answer set the look. Answers come
 * through weak handles, so they may arrive after the component is gone. Both use
 * FacebookNameLabel, whose counter keeps a late name from replacing a newer look.
 */
#include "ui/cloud/FacebookButtons.h"

#include "core/AppBase.h"
#include "core/IApp.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/ExceptionMessage.h"
#include "ui/stock/LocalizedLabel.h"
#include "ui/stock/PopUpWindow.h"

namespace Brevanto::Utils::UI {

namespace {

// Gives null both when no application is running and when the application has no such module, so
// callers need a single check.
template <class M>
M* FindModule() {
    Core::IApp* app = Core::App<>::Core();
    return app != nullptr ? app->GetModule<M>() : nullptr;
}

void SetActive(const Engine::WeakHandle<Engine::GameObject>& handle, bool active) {
    if (Engine::GameObject* object = handle.Get()) object->SetActive(active);
}

}  // namespace

void FacebookNameLabel::Show(Engine::UI::Text* label, const std::shared_ptr<Core::FacebookProfile>& profile) {
    // Counted before the checks below, so a name still on its way is outdated even if there is no
    // label or profile now. For example, Show takes look 1, a logout's Clear makes it 2, and the
    // name arriving with 1 is dropped.
    const std::uint64_t look = ++*look_;
    if (label == nullptr) return;
    // Stays as the text when there is no profile or no name promise, and until the name resolves.
    label->SetText("...");
    if (profile == nullptr || !profile->Name()) return;
    // The callback holds no pointer to this object, just weak references to the counter and the
    // label. If the owning button is destroyed first, the counter can't be locked and the name is
    // dropped.
    profile->Name()->Done([held = Engine::WeakHandle<Engine::UI::Text>(label), look,
                           current = std::weak_ptr(look_)](const std::string& name) {
        auto now = current.lock();
        Engine::UI::Text* text = held.Get();
        if (now != nullptr && *now == look && text != nullptr) text->SetText(name);
    });
}

void FacebookNameLabel::Clear(Engine::UI::Text* label) {
    // Without this step a name requested earlier would fill the emptied label again.
    ++*look_;
    if (label != nullptr) label->SetText("");
}

// ---- login button ----

void FacebookLoginButton::OnEnable() {
    // While no module has been found, every enabling queues another SetUp, so enabling twice
    // before the start leaves two callbacks waiting. SetUp's own check lets the second one return
    // without subscribing again.
    if (facebook_ != nullptr) return;
    Core::App<>::InitPromise()->Done([self = WeakAs<FacebookLoginButton>()] {
        if (FacebookLoginButton* button = self.Get()) button->SetUp();
    });
}

void FacebookLoginButton::SetUp() {
    if (facebook_ != nullptr) return;
    facebook_ = FindModule<Core::IFacebookProfile>();
    if (facebook_ == nullptr) return;
    login_ = facebook_->OnLogin().Subscribe(this, &FacebookLoginButton::Facebook_OnLogin);
    // A login may have happened before this subscription, so the present profile is read once
    // instead of waiting for the event.
    if (auto profile = facebook_->Profile())
        UpdateProfile(profile);
    else
        SetLoggedOut();
}

// Reached from the login event as well as from a click's answer. A repeated call starts the name
// over, and the counter lets just the latest request write.
void FacebookLoginButton::UpdateProfile(const std::shared_ptr<Core::FacebookProfile>& profile) {
    SetActive(statusCheckmark_, true);
    SetLocalizedText(statusText_.Get(), LOGOUT_KEY);
    name_.Show(nameText_.Get(), profile);
}

void FacebookLoginButton::SetLoggedOut() {
    name_.Clear(nameText_.Get());
    SetLocalizedText(statusText_.Get(), LOGIN_KEY);
    SetActive(statusCheckmark_, false);
}

void FacebookLoginButton::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
    if (facebook_ == nullptr) return;
    // Having a profile is what counts as logged in here, not what the button currently shows.
    if (facebook_->Profile() != nullptr) {
        facebook_->Logout();
        SetLoggedOut();
        return;
    }
    auto self = WeakAs<FacebookLoginButton>();
    facebook_->Login()->Then(
        [self](const Core::FacebookAuthResult& result) {
            FacebookLoginButton* button = self.Get();
            if (button == nullptr) return;
            // A login that resolves without success isn't logged; a rejected one is, in the
            // handler below. Both end in the logged-out look.
            if (result.Success())
                button->UpdateProfile(result.Profile());
            else
                button->SetLoggedOut();
        },
        [self](const std::exception_ptr& error) {
            Engine::Log::Exception(error);
            if (FacebookLoginButton* button = self.Get()) button->SetLoggedOut();
        });
}

void FacebookLoginButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("statusText", statusText_);
    visitor.Field("statusCheckmark", statusCheckmark_);
    visitor.Field("nameText", nameText_);
}

void FacebookLoginButton::DeclareType(Engine::Reflect::TypeBuilder<FacebookLoginButton>& type) {
    type.template Base<Engine::Behaviour>();
}

// ---- link button ----

void LinkFacebookButton::SetParts(const Parts& parts) {
    statusText_ = parts.statusText;
    loadingIcon_ = parts.loadingIcon;
    statusCheckmark_ = parts.statusCheckmark;
    contentRoot_ = parts.contentRoot;
    nameText_ = parts.nameText;
}

void LinkFacebookButton::OnEnable() {
    if (facebook_ != nullptr) return;
    Core::App<>::InitPromise()->Done([self = WeakAs<LinkFacebookButton>()] {
        if (LinkFacebookButton* button = self.Get()) button->SetUp();
    });
}

void LinkFacebookButton::SetUp() {
    if (facebook_ != nullptr) return;
    facebook_ = FindModule<Core::IFacebookCloudAuthentication>();
    if (facebook_ == nullptr) {
        // Unlike the login button, which keeps its look, this one disappears. If something enables
        // it again, OnEnable repeats the search, since facebook_ is still null.
        GameObject()->SetActive(false);
        return;
    }
    login_ = facebook_->OnLogin().Subscribe(this, &LinkFacebookButton::CloudManager_OnLogin);
    // Called directly once, to show the state that existed before the subscription.
    CloudManager_OnLogin();
}

// Takes nothing from the event and asks the module again, so it serves both for the first look and
// for later logins. It also ends a loading look that is still showing.
void LinkFacebookButton::CloudManager_OnLogin() {
    SetLoading(false);
    if (facebook_ != nullptr && facebook_->IsLinked())
        SetLinked(facebook_->Profile());
    else
        SetUnlinked();
}

// Icon and content are always set to opposite states. The icon's own active state also serves as
// the busy mark that OnPointerClick reads; there is no separate flag.
void LinkFacebookButton::SetLoading(bool loading) {
    SetActive(loadingIcon_, loading);
    SetActive(contentRoot_, !loading);
}

void LinkFacebookButton::SetLinked(const std::shared_ptr<Core::FacebookProfile>& profile) {
    SetLoading(false);
    SetActive(statusCheckmark_, true);
    SetLocalizedText(statusText_.Get(), UNLINK_KEY);
    name_.Show(nameText_.Get(), profile);
}

void LinkFacebookButton::SetUnlinked() {
    SetLoading(false);
    name_.Clear(nameText_.Get());
    SetLocalizedText(statusText_.Get(), LINK_KEY);
    SetActive(statusCheckmark_, false);
}

void LinkFacebookButton::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
    // With no loading icon assigned there is no busy mark, and a click goes straight on to the
    // module.
    if (Engine::GameObject* icon = loadingIcon_.Get(); icon != nullptr && icon->ActiveSelf()) {
        // A second click while an operation runs only hides the indicator; the answer still lands.
        SetLoading(false);
        return;
    }
    if (facebook_ == nullptr) return;
    // Set before the module is called, so that an answer arriving within that call still has the
    // last word on the look.
    SetLoading(true);
    auto self = WeakAs<LinkFacebookButton>();
    auto failed = [self](const std::exception_ptr& error) {
        if (LinkFacebookButton* button = self.Get()) button->Failed(error);
    };
    // Read at the time of the click, so a link made or removed elsewhere since the last look is
    // taken into account.
    if (facebook_->IsLinked()) {
        facebook_->UnlinkAccount()->Then(
            [self] {
                if (LinkFacebookButton* button = self.Get()) button->SetUnlinked();
            },
            failed);
    } else {
        facebook_->LinkAccount()->Then(
            [self](const std::shared_ptr<Core::FacebookProfile>& profile) {
                if (LinkFacebookButton* button = self.Get()) button->SetLinked(profile);
            },
            failed);
    }
}

void LinkFacebookButton::Failed(const std::exception_ptr& error) {
    // Ends just the loading look; checkmark, text and name stay as they were before the click,
    // because the failed action sets no new state.
    SetLoading(false);
    // The exception's message itself is handed to the pop-up as its key, so it is what decides the
    // text the player gets.
    ShowError(Promises::ExceptionMessage(error));
    Engine::Log::Exception(error);
}

void LinkFacebookButton::ShowError(const std::string& errorKey) {
    ShowPopUp(errorKey);
}

void LinkFacebookButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    // These names match the members of Parts, so a template and SetParts fill the same five
    // handles.
    visitor.Field("statusText", statusText_);
    visitor.Field("loadingIcon", loadingIcon_);
    visitor.Field("statusCheckmark", statusCheckmark_);
    visitor.Field("contentRoot", contentRoot_);
    visitor.Field("nameText", nameText_);
}

void LinkFacebookButton::DeclareType(Engine::Reflect::TypeBuilder<LinkFacebookButton>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
