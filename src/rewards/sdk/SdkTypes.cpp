/*
 * Fills a type registry by passing it to the registration function of each module and then adding
 * the SDK's own types. The names given here are strings by which the types can be looked up, so
 * renaming a C++ class leaves them alone, while changing a string breaks whatever refers to it.
 */
#include "rewards/sdk/SdkTypes.h"

#include "core/CoreTypes.h"
#include "integrations/ads/AdsTypes.h"
#include "integrations/analytics/AnalyticsTypes.h"
#include "integrations/privacy/PrivacyTypes.h"
#include "integrations/referrer/ReferrerTypes.h"
#include "platform/engine/Behaviour.h"
#include "rewards/fortunewheel/FortuneWheelTypes.h"
#include "rewards/offerwall/OfferWallTypes.h"
#include "rewards/progress/ProgressTypes.h"
#include "rewards/progresswindow/ProgressWindowTypes.h"
#include "rewards/rateus/RateUsWindow.h"
#include "rewards/sdk/ModuleManifest.h"
#include "rewards/sdk/QuarvexAppBoot.h"
#include "rewards/sdk/QuarvexBootstrap.h"
#include "rewards/sdk/QuarvexConfig.h"
#include "services/backend/BackendTypes.h"
#include "services/localization/LocalizationTypes.h"
#include "services/network/NetworkTypes.h"
#include "services/notifications/NotificationTypes.h"
#include "services/rateus/RateUsTypes.h"
#include "services/resources/ResourcesTypes.h"
#include "services/routines/RoutineTypes.h"
#include "services/servertime/ServerTimeTypes.h"
#include "services/storage/StorageTypes.h"
#include "services/timer/TimerTypes.h"
#include "services/wallet/WalletTypes.h"
#include "ui/cloud/CloudTypes.h"
#include "ui/stock/StockTypes.h"

namespace QuarvexSDK {

// The registry is handed on to every call, so passing another one fills that one and leaves the
// global registry to whatever the callees do with it. Test set-ups call this again for each test
// on the same global registry, so registering a type twice under one name has to stay harmless.
void RegisterSdkTypes(Engine::Reflect::Registry& registry) {
    Brevanto::Core::RegisterCoreTypes(registry);
    // Every module the shipped manifest can name, with its configuration assets and records.
    Brevanto::FrameTimer::RegisterTimerTypes(registry);
    Brevanto::LocalCacheManager::RegisterStorageTypes(registry);
    Brevanto::ServerTime::RegisterServerTimeTypes(registry);
    Brevanto::Network::RegisterNetworkTypes(registry);
    Brevanto::Localization::RegisterLocalizationTypes(registry);
    Brevanto::ResourcesManager::RegisterResourcesTypes(registry);
    Brevanto::RoutineManager::RegisterRoutineTypes(registry);
    Brevanto::RateUsManager::RegisterRateUsTypes(registry);
    // The window has a registration of its own beside the manager's; both are needed to resolve
    // the whole feature by name.
    Brevanto::RateUsManager::RegisterRateUsWindowTypes(registry);
    Brevanto::Utils::UI::RegisterStockWindowTypes(registry);
    Brevanto::Utils::UI::RegisterCloudTypes(registry);
    Brevanto::Notifications::RegisterNotificationTypes(registry);
    Brevanto::Playfab::RegisterBackendTypes(registry);
    Brevanto::WalletManager::RegisterWalletTypes(registry);
    Brevanto::ProgressTracker::RegisterProgressTypes(registry);
    Brevanto::AdsMediator::RegisterAdsTypes(registry);
    Brevanto::AnalyticsHub::RegisterAnalyticsTypes(registry);
    Brevanto::AndroidReferrerProvider::RegisterReferrerTypes(registry);
    Brevanto::Privacy::RegisterPrivacyTypes(registry);
    FortuneWheel::RegisterFortuneWheelTypes(registry);
    // Separate from RegisterProgressTypes above in the same way: that call covers the tracker,
    // this one its window.
    Brevanto::ProgressTracker::UI::RegisterProgressWindowTypes(registry);
    Brevanto::Quarvex::RegisterOfferWallTypes(registry);

    // The middle link of a chain: QuarvexAppBoot names this instantiation as its base, and this
    // one names AppBoot<>. Without the entry the reflected chain would have a gap between the two.
    registry.Register<Brevanto::Core::AppBoot<QuarvexApp>>("Brevanto.Core.AppBoot<QuarvexSDK.QuarvexApp>")
        .Base<Brevanto::Core::AppBoot<>>();
    registry.Register<QuarvexAppBoot>("QuarvexSDK.QuarvexAppBoot")
        .Base<Brevanto::Core::AppBoot<QuarvexApp>>();
    registry.Register<ModuleManifest>("QuarvexSDK.ModuleManifest").Base<Brevanto::Core::BaseModuleManifest>();
    // The plus sign stands for nesting, as InterstitialsConfig is declared inside QuarvexConfig.
    // It is a plain record, hence no Base.
    registry.Register<QuarvexConfig::InterstitialsConfig>("QuarvexSDK.QuarvexConfig+InterstitialsConfig");
    registry.Register<QuarvexConfig>("QuarvexSDK.QuarvexConfig").Base<Engine::Assets::ScriptableAsset>();
    registry.Register<QuarvexBootstrap>("QuarvexSDK.QuarvexBootstrap").Base<Engine::Behaviour>();
}

}  // namespace QuarvexSDK
