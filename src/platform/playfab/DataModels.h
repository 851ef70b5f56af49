#pragma once
// Title data (read-only settings of the game, per key) and user data (texts per player, per key).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/playfab/ModelJson.h"
#include "platform/playfab/PlayerModels.h"

namespace Engine::PlayFab {

struct GetTitleDataRequest {
    std::optional<std::vector<std::string>> keys;  // absent: every key
    std::optional<std::string> overrideLabel;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Keys", s.keys);
        v("OverrideLabel", s.overrideLabel);
    }
};

struct GetTitleDataResult {
    std::optional<std::map<std::string, std::string>> data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Data", s.data);
    }
};

struct GetUserDataRequest {
    std::optional<uint32_t> ifChangedFromDataVersion;
    std::optional<std::vector<std::string>> keys;
    std::optional<std::string> playFabId;  // absent: the logged-in player

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("IfChangedFromDataVersion", s.ifChangedFromDataVersion);
        v("Keys", s.keys);
        v("PlayFabId", s.playFabId);
    }
};

struct GetUserDataResult {
    std::optional<std::map<std::string, UserDataRecord>> data;
    uint32_t dataVersion = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Data", s.data);
        v("DataVersion", s.dataVersion);
    }
};

struct UpdateUserDataRequest {
    std::optional<std::map<std::string, std::string>> data;
    std::optional<std::vector<std::string>> keysToRemove;
    std::optional<UserDataPermission> permission;  // the service takes Private when absent

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Data", s.data);
        v("KeysToRemove", s.keysToRemove);
        v("Permission", s.permission);
    }
};

struct UpdateUserDataResult {
    uint32_t dataVersion = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DataVersion", s.dataVersion);
    }
};

}  // namespace Engine::PlayFab
