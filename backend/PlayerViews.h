#pragma once
// The service's records about a player, built from the store: account info, player profile,
// leaderboard rows and the combined info a login answers with. A view of another player
// never carries that player's login identities (custom and device ids are credentials).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "backend/Store.h"

namespace LocalBackend {

class TitleData;

// "2024-05-01T10:20:30.123Z"
std::string FormatTime(int64_t unixMs);

class PlayerViews {
public:
    PlayerViews(Store& store, const TitleData& titleData, std::string titleId)
        : store_(store), titleData_(titleData), titleId_(std::move(titleId)) {}

    nlohmann::json AccountInfo(const PlayerRecord& player, bool self) const;
    // constraints: the request's PlayerProfileViewConstraints or null (display name only).
    nlohmann::json PlayerProfile(const PlayerRecord& player, const nlohmann::json& constraints,
                                 bool self) const;
    nlohmann::json LeaderboardEntry(const LeaderboardRow& row) const;
    // params: GetPlayerCombinedInfoRequestParams (flags absent count as false). withProfile false:
    // no PlayerProfile even when asked for (a player the same call made has none yet).
    nlohmann::json CombinedInfo(const PlayerRecord& player, const nlohmann::json& params, bool self,
                                bool withProfile = true) const;
    nlohmann::json UserDataRecord(const UserDataEntry& entry) const;

private:
    Store& store_;
    const TitleData& titleData_;
    std::string titleId_;
};

}  // namespace LocalBackend
