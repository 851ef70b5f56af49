#pragma once
// The configuration asset of one leaderboard: one player statistic on the back-end.

#include <cstdint>
#include <string>

#include "core/LinkTo.h"
#include "core/SpriteLink.h"
#include "platform/assets/ScriptableAsset.h"

namespace Brevanto::Playfab {

class PlayfabLeaderboardConfig : public Engine::Assets::ScriptableAsset {
public:
    static constexpr int32_t MAX_ROWS = 100;

    // Shown next to every score of this board.
    Core::SpriteLink valueIcon;
    // Localization key of the board's title.
    std::string titleKey;
    // The statistic's name on the back-end.
    std::string id;
    // Rows asked for by a list fetch, at most MAX_ROWS.
    int32_t maxResultsCount = MAX_ROWS;
    // Least seconds of game time between two periodic posts of this board.
    int32_t scorePostFrequency = 60;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override {
        visitor.Field("valueIcon", valueIcon);
        visitor.Field("titleKey", titleKey);
        visitor.Field("id", id);
        visitor.Field("maxResultsCount", maxResultsCount);
        visitor.Field("scorePostFrequency", scorePostFrequency);
    }
};

class PlayfabLeaderboardConfigLink : public Core::LinkTo<PlayfabLeaderboardConfig> {
public:
    using Core::LinkTo<PlayfabLeaderboardConfig>::LinkTo;
};

}  // namespace Brevanto::Playfab
