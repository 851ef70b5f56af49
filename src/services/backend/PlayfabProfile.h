#pragma once
// The logged-in player over the back-end's combined player info, as the login answered it (or
// as it was kept on the device). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "core/interfaces/ICloudProfile.h"
#include "core/interfaces/INetworkManager.h"
#include "platform/playfab/PlayerModels.h"
#include "platform/reflect/FieldVisitor.h"
#include "promise/Promise.h"

namespace Brevanto::Playfab {

class PlayfabProfile : public Core::ICloudProfile, public std::enable_shared_from_this<PlayfabProfile> {
public:
    using Info = Engine::PlayFab::GetPlayerCombinedInfoResultPayload;

    // A profile from a login answer: the avatar is downloaded through `net` when the player
    // profile carries a web address for it.
    static std::shared_ptr<PlayfabProfile> Create(Info info, Core::INetworkManager* net);
    // A profile rebuilt from the copy kept on the device: no download is started.
    static std::shared_ptr<PlayfabProfile> Restore(Info info);

    std::optional<std::string> Id() const override;
    std::optional<std::string> DisplayName() const override;
    std::shared_ptr<Core::FacebookProfile> GetFacebookProfile() override;
    Core::AvatarPromise Avatar() const override { return avatar_; }
    void UnlinkFacebookProfile() override;
    bool LinkedToFacebook() const override;
    void LinkFacebookProfile(std::shared_ptr<Core::FacebookProfile> facebookProfile) override;

    // Writes the display name into the info's player profile.
    void SetName(const std::string& displayName);
    const Info& GetInfo() const { return info_; }

    // The record the login module keeps on the device ("PlayfabProfile"): the info as JSON.
    struct Record {
        std::string info;
        void VisitFields(Engine::Reflect::FieldVisitor& visitor) { visitor.Field("info", info); }
    };
    Record ToRecord() const;
    // Null when the record's info cannot be read.
    static std::shared_ptr<PlayfabProfile> FromRecord(const Record& record, std::string* error = nullptr);

private:
    struct Token {};

public:
    PlayfabProfile(Token, Info info);

private:
    Info info_;
    Promises::PromisePtr<Core::AvatarImage> avatar_;
    std::shared_ptr<Core::FacebookProfile> facebookProfile_;
};

}  // namespace Brevanto::Playfab
