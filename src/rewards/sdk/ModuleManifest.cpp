#include "rewards/sdk/ModuleManifest.h"

#include "core/interfaces/IAdsLogger.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/IAnalyticsManager.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/IInstallReferrerProvider.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/INetworkManager.h"
#include "core/interfaces/INotificationsManager.h"
#include "core/interfaces/IOfferWall.h"
#include "core/interfaces/IOfferWallReceiver.h"
#include "core/interfaces/IPrivacyPolicyProvider.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IRateUsManager.h"
#include "core/interfaces/IResourcesManager.h"
#include "core/interfaces/IRoutineManager.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/ITimer.h"
#include "core/interfaces/IWalletManager.h"
#include "core/interfaces/IWindowsManager.h"

namespace QuarvexSDK {

namespace Core = Brevanto::Core;

void ModuleManifest::DeclareModuleFields(ModuleFields& fields) {
    fields.Add<Core::IProgressTracker>("progress", progress);
    fields.Add<Core::ICloudAuthentication>("auth", auth);
    fields.Add<Core::IWalletManager>("wallet", wallet);
    fields.Add<Core::ICloudScriptManager>("script", script);
    fields.Add<Core::ICloudConfigManager>("cloudConfig", cloudConfig);
    fields.Add<Core::IPrivacyPolicyProvider>("privacy", privacy);
    fields.Add<Core::IAdsManager>("ads", ads);
    fields.Add<Core::IAnalyticsManager>("analytics", analytics);
    fields.Add<Core::INotificationsManager>("notifications", notifications);
    fields.Add<Core::IInstallReferrerProvider>("installReferrer", installReferrer);
    fields.Add<Core::IRateUsManager>("rateUs", rateUs);
    fields.Add<Core::IOfferWall>("offerWall", offerWall);
    fields.Add<Core::IOfferWallReceiver>("offerWallReceiver", offerWallReceiver);
    fields.Add<Core::IAdsLogger>("adsLogger", adsLogger);
    fields.Add<Core::ICustomOfferWall>("customOfferWall", customOfferWall);
    fields.Add<Core::ISerializator>("serializator", serializator);
    fields.Add<Core::IResourcesManager>("resourcesManager", resourcesManager);
    fields.Add<Core::ILocalizationManager>("local", local);
    fields.Add<Core::IServerTime>("serverTime", serverTime);
    fields.Add<Core::INetworkManager>("net", net);
    fields.Add<Core::IRoutineManager>("routines", routines);
    fields.Add<Core::IWindowsManager>("windowsManager", windowsManager);
    fields.Add<Core::ITimer>("timer", timer);
}

}  // namespace QuarvexSDK
