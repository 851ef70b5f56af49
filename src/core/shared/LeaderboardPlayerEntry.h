#pragma once
// One row of a leaderboard. Rows come from the leaderboard module's pool and are filled anew
// for every fetched row; a row going back to its pool lets go of its avatar.

#include <cstdint>
#include <string>

#include "core/BasePooled.h"
#include "core/BigNumber.h"
#include "core/shared/LeaderboardImages.h"

namespace Brevanto::Core {

class LeaderboardPlayerEntry : public Pooling::BasePooled {
public:
    // 1 for the first row.
    std::int64_t Position() const { return position_; }
    void SetPosition(std::int64_t position) { position_ = position; }
    const std::string& DisplayName() const { return displayName_; }
    void SetDisplayName(std::string name) { displayName_ = std::move(name); }
    const BigNumber& Score() const { return score_; }
    void SetScore(BigNumber score) { score_ = std::move(score); }
    // Absent when the player's profile has no avatar address.
    const AvatarPromise& Avatar() const { return avatar_; }
    void SetAvatar(AvatarPromise avatar) { avatar_ = std::move(avatar); }
    const IconSprite& ValueIcon() const { return valueIcon_; }
    void SetValueIcon(IconSprite icon) { valueIcon_ = std::move(icon); }

    // Lets go of the avatar: the row's hold on a delivered picture ends now, and one still
    // downloading is never held by the row at all. The picture itself lives on as long as its
    // other holders (the network module's cache) keep it.
    void Dispose() override;
    void OnReturnedToPool() override { Dispose(); }

private:
    std::int64_t position_ = 0;
    std::string displayName_;
    BigNumber score_;
    AvatarPromise avatar_;
    IconSprite valueIcon_;
};

}  // namespace Brevanto::Core
