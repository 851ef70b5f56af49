/*
 * Answers all profile questions from one combined player info, which is also the only thing a kept
 * record holds. Create and Restore both build the object, but only Create may start an avatar
 * download. A Facebook link lives in two places, the account part of the info and a cached profile
 * object; linking and unlinking have to change both, or the two would give different answers.
 */
#include "services/backend/PlayfabProfile.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"
#include "platform/playfab/ModelJson.h"
#include "services/backend/WebAddress.h"

namespace Brevanto::Playfab {

// The constructor is public only so that make_shared can reach it. Outside code cannot name the
// private Token, and shared ownership is what weak_from_this relies on.
PlayfabProfile::PlayfabProfile(Token, Info info)
    : info_(std::move(info)), avatar_(Promises::Promise<Core::AvatarImage>::Create()) {}

std::shared_ptr<PlayfabProfile> PlayfabProfile::Create(Info info, Core::INetworkManager* net) {
    auto profile = std::make_shared<PlayfabProfile>(Token{}, std::move(info));
    // Read from the stored info, because the parameter was moved from. If any condition below
    // fails, the avatar stays pending.
    const auto& player = profile->info_.playerProfile;
    if (net != nullptr && player && player->avatarUrl && IsWebAddress(*player->avatarUrl)) {
        // The promise is held by the download's callback, not the profile: a profile dropped
        // while its picture downloads is simply gone.
        auto avatar = profile->avatar_;
        auto download = net->DownloadImage(*player->avatarUrl);
        download->Done([avatar](const Core::AvatarImage& image) {
            if (avatar->CurrentState() == Promises::PromiseState::Pending) avatar->Resolve(image);
        });
        // A failed download ends the avatar with its reason, so whoever waits for the picture
        // (a loading icon, say) is told instead of waiting for ever.
        download->Catch([avatar](const std::exception_ptr& error) {
            if (avatar->CurrentState() == Promises::PromiseState::Pending) avatar->Reject(error);
        });
    }
    return profile;
}

std::shared_ptr<PlayfabProfile> PlayfabProfile::Restore(Info info) {
    return std::make_shared<PlayfabProfile>(Token{}, std::move(info));
}

std::optional<std::string> PlayfabProfile::Id() const {
    if (!info_.playerProfile) return std::nullopt;
    return info_.playerProfile->playerId;
}

std::optional<std::string> PlayfabProfile::DisplayName() const {
    if (!info_.playerProfile) return std::nullopt;
    return info_.playerProfile->displayName;
}

// A link known only from the info gets its object on the first call; later calls return that same
// object.
std::shared_ptr<Core::FacebookProfile> PlayfabProfile::GetFacebookProfile() {
    if (facebookProfile_) return facebookProfile_;
    if (!LinkedToFacebook()) return nullptr;
    auto profile = std::make_shared<Core::FacebookProfile>();
    // LinkedToFacebook has already proved both parts present, so they can be read directly. A
    // missing name becomes an empty text.
    profile->SetName(
        Promises::Promise<std::string>::Resolved(info_.accountInfo->facebookInfo->fullName.value_or("")));
    facebookProfile_ = profile;
    return facebookProfile_;
}

// Both copies must go: with either left, GetFacebookProfile would still return a profile.
void PlayfabProfile::UnlinkFacebookProfile() {
    if (info_.accountInfo) info_.accountInfo->facebookInfo.reset();
    facebookProfile_.reset();
}

// An empty id counts as no link.
bool PlayfabProfile::LinkedToFacebook() const {
    return info_.accountInfo && info_.accountInfo->facebookInfo &&
           info_.accountInfo->facebookInfo->facebookId &&
           !info_.accountInfo->facebookInfo->facebookId->empty();
}

void PlayfabProfile::LinkFacebookProfile(std::shared_ptr<Core::FacebookProfile> facebookProfile) {
    facebookProfile_ = facebookProfile;
    if (!facebookProfile) return;
    if (!info_.accountInfo) info_.accountInfo.emplace();
    // Starting from a fresh part drops the name of a formerly linked account.
    Engine::PlayFab::UserFacebookInfo part;
    part.facebookId = facebookProfile->Id();
    info_.accountInfo->facebookInfo = part;
    if (const auto& name = facebookProfile->Name()) {
        // The name may arrive late, and a weak pointer keeps the waiting callback from holding the
        // profile alive. The account may also be unlinked by then, hence the checks inside.
        std::weak_ptr<PlayfabProfile> self = weak_from_this();
        name->Done([self](const std::string& fullName) {
            auto profile = self.lock();
            if (!profile || !profile->info_.accountInfo || !profile->info_.accountInfo->facebookInfo) return;
            profile->info_.accountInfo->facebookInfo->fullName = fullName;
        });
    }
}

void PlayfabProfile::SetName(const std::string& displayName) {
    // The info may lack a player profile, so one is made to hold the name.
    if (!info_.playerProfile) info_.playerProfile.emplace();
    info_.playerProfile->displayName = displayName;
}

PlayfabProfile::Record PlayfabProfile::ToRecord() const {
    return Record{Engine::PlayFab::ToJson(info_)};
}

std::shared_ptr<PlayfabProfile> PlayfabProfile::FromRecord(const Record& record, std::string* error) {
    const nlohmann::json parsed = Engine::Json::TryParse(record.info);
    // Text that is no JSON is told apart from JSON of the wrong shape, for which FromJson fills in
    // the error.
    if (parsed.is_discarded()) {
        if (error) *error = "the kept profile is not JSON";
        return nullptr;
    }
    Info info;
    if (!Engine::PlayFab::FromJson(parsed, info, error)) return nullptr;
    return Restore(std::move(info));
}

}  // namespace Brevanto::Playfab
