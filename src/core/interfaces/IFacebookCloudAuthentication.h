#pragma once
// Facebook login and account linking on the back-end.

#include <memory>

#include "core/IModule.h"
#include "core/interfaces/CloudActionResult.h"
#include "core/shared/FacebookProfile.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class IFacebookCloudAuthentication : public virtual IModule {
public:
    virtual std::shared_ptr<FacebookProfile> Profile() = 0;
    virtual Promises::IPromisePtr<std::shared_ptr<FacebookProfile>> LinkAccount() = 0;
    virtual Promises::IPromisePtr<> UnlinkAccount() = 0;
    virtual Promises::IPromisePtr<CloudActionResult> Login() = 0;
    virtual bool IsLinked() = 0;
    // Raised after each successful back-end login with Facebook.
    virtual Engine::Event<>& OnLogin() = 0;
};

}  // namespace Brevanto::Core
