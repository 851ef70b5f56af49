#pragma once
// The logged-in player as the back-end knows them.

#include <memory>
#include <optional>
#include <string>

#include "core/shared/FacebookProfile.h"
#include "core/shared/LeaderboardImages.h"

namespace Brevanto::Core {

class ICloudProfile {
public:
    virtual ~ICloudProfile() = default;

    // The back-end player id; none without one.
    virtual std::optional<std::string> Id() const = 0;
    virtual std::optional<std::string> DisplayName() const = 0;
    // The linked Facebook profile, or null.
    virtual std::shared_ptr<FacebookProfile> GetFacebookProfile() = 0;
    virtual AvatarPromise Avatar() const = 0;
    virtual void UnlinkFacebookProfile() = 0;
    virtual bool LinkedToFacebook() const = 0;
    virtual void LinkFacebookProfile(std::shared_ptr<FacebookProfile> facebookProfile) = 0;
};

}  // namespace Brevanto::Core
