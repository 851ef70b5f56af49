#pragma once
// The Facebook side of the player. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include <memory>

#include "core/IModule.h"
#include "core/shared/FacebookAuthResult.h"
#include "core/shared/FacebookProfile.h"
#include "platform/engine/Event.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class IFacebookProfile : public virtual IModule {
public:
    virtual Engine::Event<std::shared_ptr<FacebookProfile>>& OnLogin() = 0;
    // The current Facebook login's profile; null when logged out.
    virtual std::shared_ptr<FacebookProfile> Profile() = 0;
    virtual Promises::IPromisePtr<FacebookAuthResult> Login() = 0;
    virtual void Logout() = 0;
};

}  // namespace Brevanto::Core
