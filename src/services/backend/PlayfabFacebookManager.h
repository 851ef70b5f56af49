#pragma once
// Ties a Facebook account to the player's back-end account: logs in to the back-end with a
// Facebook login's access token, links and unlinks the Facebook account, and after each
// Facebook login links the device's id to the account reached. The Facebook side comes from the
// IFacebookProfile module; the login state and the profile stay with the login module.

#include <memory>

#include "core/Module.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IFacebookCloudAuthentication.h"
#include "core/interfaces/IFacebookProfile.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/backend/LifeToken.h"
#include "services/backend/PlayfabConfig.h"

namespace Brevanto::Playfab {

class PlayfabFacebookManager : public Core::Module, public Core::IFacebookCloudAuthentication {
public:
    static constexpr const char* NO_FACEBOOK_MESSAGE = "IFacebookProfile Module not found";

    explicit PlayfabFacebookManager(Core::ModuleConfigLink configLink = {});
    ~PlayfabFacebookManager() override;

    std::shared_ptr<Core::FacebookProfile> Profile() override;
    Promises::IPromisePtr<std::shared_ptr<Core::FacebookProfile>> LinkAccount() override;
    Promises::IPromisePtr<> UnlinkAccount() override;
    Promises::IPromisePtr<Core::CloudActionResult> Login() override;
    bool IsLinked() override;
    Engine::Event<>& OnLogin() override { return onLogin_; }

    // Links this device's id to the logged-in account (Android and iOS only).
    Promises::IPromisePtr<> LinkDevice();

    static void DeclareType(Engine::Reflect::TypeBuilder<PlayfabFacebookManager>& type);

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    using FacebookProfilePtr = std::shared_ptr<Core::FacebookProfile>;

    // `profile`: the Facebook login to use, or null to ask the Facebook module for one.
    void LoginWithFacebook(Promises::PromisePtr<Core::CloudActionResult> promise, FacebookProfilePtr profile);
    void LinkFacebookAccount(Promises::PromisePtr<FacebookProfilePtr> promise, FacebookProfilePtr profile);

    Core::IFacebookProfile* facebook_ = nullptr;
    Core::ICloudAuthentication* auth_ = nullptr;
    std::shared_ptr<PlayfabConfig> config_;
    Engine::Event<> onLogin_;
    LifeToken life_;
};

}  // namespace Brevanto::Playfab
