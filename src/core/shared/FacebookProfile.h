#pragma once
// A Facebook user. A profile built from the back-end's account data carries only Name, already
// resolved with the account's full name.

#include <string>

#include "core/shared/LeaderboardImages.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class FacebookProfile {
public:
    using TextPromise = Promises::Ref<Promises::IPromise<std::string>>;

    // The login token sent with the back-end's Facebook login. Never written to a log.
    const std::string& AccessToken() const { return accessToken_; }
    void SetAccessToken(std::string token) { accessToken_ = std::move(token); }
    const std::string& Id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    const TextPromise& Email() const { return email_; }
    void SetEmail(TextPromise email) { email_ = std::move(email); }
    const TextPromise& Name() const { return name_; }
    void SetName(TextPromise name) { name_ = std::move(name); }
    const AvatarPromise& Avatar() const { return avatar_; }
    void SetAvatar(AvatarPromise avatar) { avatar_ = std::move(avatar); }

private:
    std::string accessToken_;
    std::string id_;
    TextPromise email_;
    TextPromise name_;
    AvatarPromise avatar_;
};

}  // namespace Brevanto::Core
