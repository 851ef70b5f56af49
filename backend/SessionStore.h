#pragma once
// Session tickets: 256 random bits each, issued at every login and held in memory only, so a
// restart of the back-end ends every session. A ticket names one player.

#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace LocalBackend {

class SessionStore {
public:
    std::string Issue(const std::string& playerId);
    std::optional<std::string> PlayerFor(std::string_view ticket) const;
    void Clear();

private:
    mutable std::shared_mutex lock_;
    std::unordered_map<std::string, std::string> players_;
};

}  // namespace LocalBackend
