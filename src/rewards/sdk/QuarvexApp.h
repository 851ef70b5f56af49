#pragma once
// The reward SDK's application object: the framework's application with one typed getter per
// SDK module. A getter answers the first registered module of its interface (kept once found);
// without one it answers null after the framework's "Cannot get module" error, on every call.

#include "core/App.h"

namespace Brevanto::Core {
class IAdsLogger;
class IAdsManager;
class IAnalyticsManager;
class ICloudAuthentication;
class ICloudConfigManager;
class ICloudScriptManager;
class ICustomOfferWall;
class IInstallReferrerProvider;
class INotificationsManager;
class IOfferWall;
class IOfferWallReceiver;
class IPrivacyPolicyProvider;
class IProgressTracker;
class IRateUsManager;
class IWalletManager;
}  // namespace Brevanto::Core

namespace QuarvexSDK {

class QuarvexApp : public Brevanto::Core::App<QuarvexApp> {
public:
    Brevanto::Core::IProgressTracker* Progress();
    Brevanto::Core::ICloudAuthentication* Auth();
    Brevanto::Core::IWalletManager* Wallet();
    Brevanto::Core::ICloudScriptManager* Script();
    Brevanto::Core::ICloudConfigManager* CloudConfig();
    Brevanto::Core::IPrivacyPolicyProvider* Privacy();
    Brevanto::Core::IAdsManager* Ads();
    Brevanto::Core::IAnalyticsManager* Analytics();
    Brevanto::Core::INotificationsManager* Notifications();
    Brevanto::Core::IInstallReferrerProvider* InstallReferrer();
    Brevanto::Core::IRateUsManager* RateUs();
    Brevanto::Core::IOfferWall* OfferWall();
    Brevanto::Core::IOfferWallReceiver* OfferWallReceiver();
    Brevanto::Core::IAdsLogger* AdsLogger();
    Brevanto::Core::ICustomOfferWall* CustomOfferWall();

private:
    Brevanto::Core::IProgressTracker* progressTracker_ = nullptr;
    Brevanto::Core::ICloudAuthentication* auth_ = nullptr;
    Brevanto::Core::IWalletManager* wallet_ = nullptr;
    Brevanto::Core::ICloudScriptManager* script_ = nullptr;
    Brevanto::Core::ICloudConfigManager* cloudConfig_ = nullptr;
    Brevanto::Core::IPrivacyPolicyProvider* privacyPolicy_ = nullptr;
    Brevanto::Core::IAdsManager* ads_ = nullptr;
    Brevanto::Core::IAnalyticsManager* analytics_ = nullptr;
    Brevanto::Core::INotificationsManager* notifications_ = nullptr;
    Brevanto::Core::IInstallReferrerProvider* installReferrer_ = nullptr;
    Brevanto::Core::IRateUsManager* rateUsManager_ = nullptr;
    Brevanto::Core::IOfferWall* offerWall_ = nullptr;
    Brevanto::Core::IOfferWallReceiver* offerWallReceiver_ = nullptr;
    Brevanto::Core::IAdsLogger* adsLogger_ = nullptr;
    Brevanto::Core::ICustomOfferWall* customOfferWall_ = nullptr;
};

}  // namespace QuarvexSDK
