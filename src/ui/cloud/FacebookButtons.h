#pragma once
// The player's Facebook state on two clickable components. FacebookLoginButton logs in to
// Facebook or out again through the SDK wrapper (IFacebookProfile); LinkFacebookButton links the
// back-end account to Facebook or unlinks it (IFacebookCloudAuthentication). Each finds its
// module once the application has started, at its first enabling after that; without one the
// login button keeps its template look and ignores clicks, the link button hides itself.
// A Facebook name is shown once its promise resolves, unless the button's look changed since
// (a logout, an unlink): a late name never overwrites a newer look. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/interfaces/IFacebookCloudAuthentication.h"
#include "core/interfaces/IFacebookProfile.h"
#include "core/shared/FacebookProfile.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Connection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Text.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

// Shows a profile's name in a label once it resolves, unless the label's look moved on.
class FacebookNameLabel {
public:
    void Show(Engine::UI::Text* label, const std::shared_ptr<Core::FacebookProfile>& profile);
    void Clear(Engine::UI::Text* label);

private:
    std::shared_ptr<std::uint64_t> look_ = std::make_shared<std::uint64_t>(0);
};

class FacebookLoginButton : public Engine::Behaviour, public Engine::UI::IPointerClickHandler {
public:
    static constexpr const char* LOGIN_KEY = "#login";
    static constexpr const char* LOGOUT_KEY = "#logout";

    void SetParts(Engine::UI::Text* statusText, Engine::GameObject* statusCheckmark,
                  Engine::UI::Text* nameText) {
        statusText_ = statusText;
        statusCheckmark_ = statusCheckmark;
        nameText_ = nameText;
    }

    void OnEnable() override;
    void OnDestroy() override { login_.Disconnect(); }
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

    void UpdateProfile(const std::shared_ptr<Core::FacebookProfile>& profile);
    void SetLoggedOut();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<FacebookLoginButton>& type);

private:
    void SetUp();
    void Facebook_OnLogin(std::shared_ptr<Core::FacebookProfile> profile) { UpdateProfile(profile); }

    Engine::WeakHandle<Engine::UI::Text> statusText_;
    Engine::WeakHandle<Engine::GameObject> statusCheckmark_;
    Engine::WeakHandle<Engine::UI::Text> nameText_;
    Core::IFacebookProfile* facebook_ = nullptr;
    Engine::Connection login_;
    FacebookNameLabel name_;
};

class LinkFacebookButton : public Engine::Behaviour, public Engine::UI::IPointerClickHandler {
public:
    static constexpr const char* LINK_KEY = "#link_account";
    static constexpr const char* UNLINK_KEY = "#unlink_account";

    struct Parts {
        Engine::UI::Text* statusText = nullptr;
        Engine::GameObject* loadingIcon = nullptr;
        Engine::GameObject* statusCheckmark = nullptr;
        Engine::GameObject* contentRoot = nullptr;
        Engine::UI::Text* nameText = nullptr;
    };
    void SetParts(const Parts& parts);

    void OnEnable() override;
    void OnDestroy() override { login_.Disconnect(); }
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

    void SetLoading(bool loading);
    void SetLinked(const std::shared_ptr<Core::FacebookProfile>& profile);
    void SetUnlinked();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<LinkFacebookButton>& type);

private:
    void SetUp();
    void CloudManager_OnLogin();
    void Failed(const std::exception_ptr& error);
    void ShowError(const std::string& errorKey);

    Engine::WeakHandle<Engine::UI::Text> statusText_;
    Engine::WeakHandle<Engine::GameObject> loadingIcon_;
    Engine::WeakHandle<Engine::GameObject> statusCheckmark_;
    Engine::WeakHandle<Engine::GameObject> contentRoot_;
    Engine::WeakHandle<Engine::UI::Text> nameText_;
    Core::IFacebookCloudAuthentication* facebook_ = nullptr;
    Engine::Connection login_;
    FacebookNameLabel name_;
};

}  // namespace Brevanto::Utils::UI
