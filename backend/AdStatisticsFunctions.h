#pragma once
// "ReportRewardedAdRequest": the client's counts of rewarded-ad load requests and of those still
// unanswered after 10, 20, 30 and 60 seconds since its last accepted report.
//
//   <- {"requests", "timeout10Sec", "timeout20Sec", "timeout30Sec", "timeout60Sec", "buildNumber"}
//   -> {"code": 200} and the player's running totals in "totals"
//
// Each accepted report is kept per player (report kind "ReportRewardedAdRequest") and added to
// the player's totals. A parameter that is not such a record of whole numbers from 0 up answers
// 400 with "error" and changes nothing.

namespace LocalBackend {

class CloudScriptRegistry;

void RegisterAdStatisticsFunctions(CloudScriptRegistry& registry);

}  // namespace LocalBackend
