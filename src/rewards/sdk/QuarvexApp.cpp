#include "rewards/sdk/QuarvexApp.h"

#include "core/interfaces/IAdsLogger.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/IAnalyticsManager.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/IInstallReferrerProvider.h"
#include "core/interfaces/INotificationsManager.h"
#include "core/interfaces/IOfferWall.h"
#include "core/interfaces/IOfferWallReceiver.h"
#include "core/interfaces/IPrivacyPolicyProvider.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IRateUsManager.h"
#include "core/interfaces/IWalletManager.h"

namespace QuarvexSDK {

namespace Core = Brevanto::Core;

Core::IProgressTracker* QuarvexApp::Progress() {
    return GetCachedModule(progressTracker_);
}
Core::ICloudAuthentication* QuarvexApp::Auth() {
    return GetCachedModule(auth_);
}
Core::IWalletManager* QuarvexApp::Wallet() {
    return GetCachedModule(wallet_);
}
Core::ICloudScriptManager* QuarvexApp::Script() {
    return GetCachedModule(script_);
}
Core::ICloudConfigManager* QuarvexApp::CloudConfig() {
    return GetCachedModule(cloudConfig_);
}
Core::IPrivacyPolicyProvider* QuarvexApp::Privacy() {
    return GetCachedModule(privacyPolicy_);
}
Core::IAdsManager* QuarvexApp::Ads() {
    return GetCachedModule(ads_);
}
Core::IAnalyticsManager* QuarvexApp::Analytics() {
    return GetCachedModule(analytics_);
}
Core::INotificationsManager* QuarvexApp::Notifications() {
    return GetCachedModule(notifications_);
}
Core::IInstallReferrerProvider* QuarvexApp::InstallReferrer() {
    return GetCachedModule(installReferrer_);
}
Core::IRateUsManager* QuarvexApp::RateUs() {
    return GetCachedModule(rateUsManager_);
}
Core::IOfferWall* QuarvexApp::OfferWall() {
    return GetCachedModule(offerWall_);
}
Core::IOfferWallReceiver* QuarvexApp::OfferWallReceiver() {
    return GetCachedModule(offerWallReceiver_);
}
Core::IAdsLogger* QuarvexApp::AdsLogger() {
    return GetCachedModule(adsLogger_);
}
Core::ICustomOfferWall* QuarvexApp::CustomOfferWall() {
    return GetCachedModule(customOfferWall_);
}

}  // namespace QuarvexSDK
