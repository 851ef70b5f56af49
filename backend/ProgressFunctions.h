#pragma once
// The cloud-script functions of quests and achievements. The back-end keeps one progress record
// per player (the arrays "achievements" and "quests", as the client writes them) with its own
// checksum and total-progress score, and it alone pays rewards, from the title-data entry
// "ProgressTrackerConfig".
//
//   "GetProgressSummary"      -> {"totalProgress", "md5"} of the kept record (0 and "" for none)
//   "GetProgress"             -> {"achievements", "quests", "totalProgress", "md5", "bundle", "version"}
//   "UploadProgress"          <- the same record; -> {"code"}
//   "ClaimQuestReward"        <- {"data": quest, "version", "bundle"}; -> {"code", "quest", "wallet"}
//   "ClaimAchievementReward"  <- {"data": achievement, "version", "bundle"};
//                             -> {"code", "achievement", "wallet"}
//
// Progress is counted on the device and taken as uploaded, but never past the pace the title data
// allows ("maxProgressPerHour" since the account was made), and a claim is paid only for progress
// within it. What was claimed is the back-end's: an upload never clears or drops a claim, a
// cooldown, a completion count or a step the kept record holds, so a reward cannot be paid twice
// by sending an older or an empty record. Refusals answer "code" with "error":
//   400 unreadable parameter, 404 no such item in the configuration, 409 already claimed,
//   412 not completed, 423 on cooldown.

#include <nlohmann/json.hpp>

#include <string>

namespace LocalBackend {

class CloudScriptRegistry;
class TitleData;

inline constexpr int PROGRESS_BAD_REQUEST = 400;
inline constexpr int PROGRESS_UNKNOWN_ITEM = 404;
inline constexpr int PROGRESS_ALREADY_CLAIMED = 409;
inline constexpr int PROGRESS_NOT_COMPLETED = 412;
inline constexpr int PROGRESS_ON_COOLDOWN = 423;

// The pace of progress an upload or a claim may show when the title data names none: one step a
// second since the account was made ("maxProgressPerHour" of an item, or of the whole
// configuration; 0 or less: no bound).
inline constexpr int DEFAULT_MAX_PROGRESS_PER_HOUR = 3600;

void RegisterProgressFunctions(CloudScriptRegistry& registry, const TitleData& titleData);

// The checksum the client computes for the same arrays: Base64 of the MD5 of
// {"achievements":[...],"quests":[...]} written compact with the fields in their order.
std::string ProgressChecksum(const nlohmann::ordered_json& achievements,
                             const nlohmann::ordered_json& quests);

}  // namespace LocalBackend
