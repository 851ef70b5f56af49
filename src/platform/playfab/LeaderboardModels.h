#pragma once
// Player statistics and the leaderboards built on them.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/playfab/ModelJson.h"
#include "platform/playfab/PlayerModels.h"

namespace Engine::PlayFab {

enum class ExternalFriendSources { None = 0, Steam = 1, Facebook = 2, Xbox = 3, Psn = 4, All = 5 };

template <>
struct EnumNames<ExternalFriendSources> {
    static constexpr std::pair<ExternalFriendSources, const char*> NAMES[] = {
        {ExternalFriendSources::None, "None"},         {ExternalFriendSources::Steam, "Steam"},
        {ExternalFriendSources::Facebook, "Facebook"}, {ExternalFriendSources::Xbox, "Xbox"},
        {ExternalFriendSources::Psn, "Psn"},           {ExternalFriendSources::All, "All"},
    };
};

struct StatisticUpdate {
    std::string statisticName;
    int32_t value = 0;
    std::optional<uint32_t> version;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("StatisticName", s.statisticName);
        v("Value", s.value);
        v("Version", s.version);
    }
};

struct UpdatePlayerStatisticsRequest {
    std::vector<StatisticUpdate> statistics;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Statistics", s.statistics);
    }
};

struct UpdatePlayerStatisticsResult : EmptyRecord {};

struct GetLeaderboardRequest {
    std::optional<int32_t> maxResultsCount;
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    int32_t startPosition = 0;
    std::string statisticName;
    std::optional<bool> useSpecificVersion;
    std::optional<int32_t> version;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("MaxResultsCount", s.maxResultsCount);
        v("ProfileConstraints", s.profileConstraints);
        v("StartPosition", s.startPosition);
        v("StatisticName", s.statisticName);
        v("UseSpecificVersion", s.useSpecificVersion);
        v("Version", s.version);
    }
};

struct GetFriendLeaderboardRequest {
    std::optional<ExternalFriendSources> externalPlatformFriends;
    std::optional<int32_t> maxResultsCount;
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    int32_t startPosition = 0;
    std::string statisticName;
    std::optional<bool> useSpecificVersion;
    std::optional<int32_t> version;
    std::optional<std::string> xboxToken;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("ExternalPlatformFriends", s.externalPlatformFriends);
        v("MaxResultsCount", s.maxResultsCount);
        v("ProfileConstraints", s.profileConstraints);
        v("StartPosition", s.startPosition);
        v("StatisticName", s.statisticName);
        v("UseSpecificVersion", s.useSpecificVersion);
        v("Version", s.version);
        v("XboxToken", s.xboxToken);
    }
};

struct GetLeaderboardAroundPlayerRequest {
    std::optional<int32_t> maxResultsCount;
    std::optional<std::string> playFabId;  // absent: the logged-in player
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    std::string statisticName;
    std::optional<bool> useSpecificVersion;
    std::optional<int32_t> version;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("MaxResultsCount", s.maxResultsCount);
        v("PlayFabId", s.playFabId);
        v("ProfileConstraints", s.profileConstraints);
        v("StatisticName", s.statisticName);
        v("UseSpecificVersion", s.useSpecificVersion);
        v("Version", s.version);
    }
};

// One row; Position counts from 0.
struct PlayerLeaderboardEntry {
    std::optional<std::string> displayName;
    std::optional<std::string> playFabId;
    int32_t position = 0;
    std::optional<PlayerProfileModel> profile;
    int32_t statValue = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DisplayName", s.displayName);
        v("PlayFabId", s.playFabId);
        v("Position", s.position);
        v("Profile", s.profile);
        v("StatValue", s.statValue);
    }
};

struct GetLeaderboardResult {
    std::optional<std::vector<PlayerLeaderboardEntry>> leaderboard;
    std::optional<std::string> nextReset;
    int32_t version = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Leaderboard", s.leaderboard);
        v("NextReset", s.nextReset);
        v("Version", s.version);
    }
};

struct GetLeaderboardAroundPlayerResult {
    std::optional<std::vector<PlayerLeaderboardEntry>> leaderboard;
    std::optional<std::string> nextReset;
    int32_t version = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Leaderboard", s.leaderboard);
        v("NextReset", s.nextReset);
        v("Version", s.version);
    }
};

}  // namespace Engine::PlayFab
