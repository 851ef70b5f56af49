#pragma once
// The cloud-script functions every title gets: the wallet ("GetWallet", "SpendGlimmets"), the
// live-version check ("GetVersion") and the reports ("ReportInterstitialAd", "ReportRewardedAd",
// "ReportInstallReferrer"). Replies carry "code" 200 on success and 400/402/403 with "error"
// when the function refuses.

namespace LocalBackend {

class CloudScriptRegistry;
class TitleData;

// "GetVersion" reads the title-data entry "LiveVersions": {"<bundle id>": "<live version>", ...}.
void RegisterCoreFunctions(CloudScriptRegistry& registry, const TitleData& titleData);

}  // namespace LocalBackend
