#pragma once
// Addresses that come from other players (avatar addresses on profiles and leaderboard rows)
// reach the downloader only when they are absolute http or https URLs.

#include <string_view>

namespace Brevanto::Playfab {

bool IsWebAddress(std::string_view url);

}  // namespace Brevanto::Playfab
