#include "core/CoreTypes.h"

#include "core/AppBoot.h"
#include "core/AppListener.h"
#include "core/AudioClipLink.h"
#include "core/BaseModuleManifest.h"
#include "core/BehaviourModule.h"
#include "core/BehaviourModuleLink.h"
#include "core/BootConfig.h"
#include "core/BootConfigLink.h"
#include "core/CompositeModule.h"
#include "core/DummyModule.h"
#include "core/ILogger.h"
#include "core/Module.h"
#include "core/ModuleConfig.h"
#include "core/ModuleConfigLink.h"
#include "core/ModuleManifestLink.h"
#include "core/ModuleTraits.h"
#include "core/SceneLink.h"
#include "core/SceneObjectLink.h"
#include "core/SpriteLink.h"
#include "core/Texture2DLink.h"
#include "core/interfaces/IAdsLogger.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/IAnalyticsManager.h"
#include "core/interfaces/ICameraController.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "core/interfaces/ICloudLeaderboards.h"
#include "core/interfaces/ICloudSave.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/ICloudStorage.h"
#include "core/interfaces/IConfigManager.h"
#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/IEventManager.h"
#include "core/interfaces/IFacebookCloudAuthentication.h"
#include "core/interfaces/IFacebookProfile.h"
#include "core/interfaces/IFirebase.h"
#include "core/interfaces/IInAppPurchaseManager.h"
#include "core/interfaces/IInstallReferrerProvider.h"
#include "core/interfaces/ILoadingScreen.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/INetworkManager.h"
#include "core/interfaces/INotificationsManager.h"
#include "core/interfaces/IOfferWall.h"
#include "core/interfaces/IOfferWallReceiver.h"
#include "core/interfaces/IPrivacyPolicyProvider.h"
#include "core/interfaces/IProgressRestoreHandler.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IRateUsManager.h"
#include "core/interfaces/IResourcesManager.h"
#include "core/interfaces/IRootCanvas.h"
#include "core/interfaces/IRoutineManager.h"
#include "core/interfaces/ISecurePrefs.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/ISoundManager.h"
#include "core/interfaces/ITimer.h"
#include "core/interfaces/ITopBar.h"
#include "core/interfaces/IViewFactory.h"
#include "core/interfaces/IWalletManager.h"
#include "core/interfaces/IWindow.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/assets/AssetTypes.h"
#include "platform/reflect/EngineTypes.h"

namespace Brevanto::Core {

namespace {

using Engine::Reflect::Registry;

template <class I>
void ModuleInterface(Registry& registry, const char* name, const char* group = nullptr) {
    auto type = registry.RegisterInterface<I>(name);
    type.template Implements<IModule>();
    if (group != nullptr) type.TraitText(ModuleTraits::MODULE_GROUP, group);
}

}  // namespace

void RegisterCoreTypes(Registry& registry) {
    Engine::Reflect::RegisterEngineTypes(registry);
    Engine::Assets::RegisterAssetTypes(registry);

    registry.RegisterInterface<IModule>("Brevanto.Core.IModule");
    registry.RegisterInterface<ILogger>("Brevanto.Core.ILogger");
    registry.RegisterInterface<IBoot>("Brevanto.Core.IBoot");
    registry.RegisterInterface<ILoadingScreen>("Brevanto.Core.ILoadingScreen");
    registry.RegisterInterface<ILink>("Brevanto.Core.ILink");

    // The module interfaces; the nine core services carry their group.
    const char* core = ModuleGroups::Core;
    ModuleInterface<IRoutineManager>(registry, "Brevanto.Core.IRoutineManager", core);
    ModuleInterface<INetworkManager>(registry, "Brevanto.Core.INetworkManager", core);
    ModuleInterface<IResourcesManager>(registry, "Brevanto.Core.IResourcesManager", core);
    ModuleInterface<IEventManager>(registry, "Brevanto.Core.IEventManager", core);
    ModuleInterface<ILocalizationManager>(registry, "Brevanto.Core.ILocalizationManager", core);
    ModuleInterface<ISerializator>(registry, "Brevanto.Core.ISerializator", core);
    ModuleInterface<ITimer>(registry, "Brevanto.Core.ITimer", core);
    ModuleInterface<IWindowsManager>(registry, "Brevanto.Core.IWindowsManager", core);
    ModuleInterface<IServerTime>(registry, "Brevanto.Core.IServerTime", core);
    ModuleInterface<ICloudAuthentication>(registry, "Brevanto.Core.ICloudAuthentication");
    ModuleInterface<ICloudScriptManager>(registry, "Brevanto.Core.ICloudScriptManager");
    ModuleInterface<ICloudConfigManager>(registry, "Brevanto.Core.ICloudConfigManager");
    ModuleInterface<IFacebookCloudAuthentication>(registry, "Brevanto.Core.IFacebookCloudAuthentication");
    ModuleInterface<ICloudLeaderboards>(registry, "Brevanto.Core.ICloudLeaderboards");
    ModuleInterface<IWalletManager>(registry, "Brevanto.Core.IWalletManager");
    ModuleInterface<IRateUsManager>(registry, "Brevanto.Core.IRateUsManager");
    ModuleInterface<IAdsManager>(registry, "Brevanto.Core.IAdsManager");
    ModuleInterface<IAnalyticsManager>(registry, "Brevanto.Core.IAnalyticsManager");
    ModuleInterface<IInstallReferrerProvider>(registry, "Brevanto.Core.IInstallReferrerProvider");
    ModuleInterface<IPrivacyPolicyProvider>(registry, "Brevanto.Core.IPrivacyPolicyProvider");
    ModuleInterface<IProgressTracker>(registry, "Brevanto.Core.IProgressTracker");
    ModuleInterface<ICustomOfferWall>(registry, "Brevanto.Core.ICustomOfferWall");
    ModuleInterface<IOfferWallReceiver>(registry, "Brevanto.Core.IOfferWallReceiver");
    ModuleInterface<IAdsLogger>(registry, "Brevanto.Core.IAdsLogger");
    ModuleInterface<INotificationsManager>(registry, "Brevanto.Core.INotificationsManager");
    ModuleInterface<IOfferWall>(registry, "Brevanto.Core.IOfferWall");
    ModuleInterface<IFacebookProfile>(registry, "Brevanto.Core.IFacebookProfile");
    ModuleInterface<ISoundManager>(registry, "Brevanto.Core.ISoundManager");
    ModuleInterface<IViewFactory>(registry, "Brevanto.Core.IViewFactory");
    ModuleInterface<ICloudStorage>(registry, "Brevanto.Core.ICloudStorage");
    ModuleInterface<IConfigManager>(registry, "Brevanto.Core.IConfigManager");
    ModuleInterface<ICameraController>(registry, "Brevanto.Core.ICameraController");
    ModuleInterface<IInAppPurchaseManager>(registry, "Brevanto.Core.IInAppPurchaseManager");
    ModuleInterface<ISecurePrefs>(registry, "Brevanto.Core.ISecurePrefs");
    ModuleInterface<IFirebase>(registry, "Brevanto.Core.IFirebase");

    // The interfaces beside them that are no modules.
    registry.RegisterInterface<ICloudSave>("Brevanto.Core.ICloudSave");
    registry.RegisterInterface<IProgressRestoreHandler>("Brevanto.Core.IProgressRestoreHandler");
    registry.RegisterInterface<ICloudProfile>("Brevanto.Core.ICloudProfile");
    registry.RegisterInterface<ILeaderboard>("Brevanto.Core.ILeaderboard");
    registry.RegisterInterface<IWindow>("Brevanto.Core.IWindow");
    registry.RegisterInterface<ITopBar>("Brevanto.Core.ITopBar");
    registry.RegisterInterface<IRootCanvas>("Brevanto.Core.IRootCanvas");
    registry.RegisterInterface<IPhysics2DClick>("Brevanto.Core.IPhysics2DClick");

    // Module bases. They serve IModule for the interface a concrete class declares, so they are
    // not registered as modules themselves.
    registry.Register<Module>("Brevanto.Core.Module").Method("SetConfig", &Module::SetConfig);
    registry.Register<BehaviourModule>("Brevanto.Core.BehaviourModule")
        .Base<Engine::Behaviour>()
        .Method("SetConfig", &BehaviourModule::SetConfig);
    registry.Register<CompositeModule>("Brevanto.Core.CompositeModule").Base<BehaviourModule>();
    registry.Register<DummyModule>("Brevanto.Core.DummyModule").Implements<IModule>();

    // Configuration assets.
    registry.Register<ModuleConfig>("Brevanto.Core.ModuleConfig").Base<Engine::Assets::ScriptableAsset>();
    registry.Register<BaseModuleManifest>("Brevanto.Core.BaseModuleManifest")
        .Base<Engine::Assets::ScriptableAsset>();
    registry.Register<BootConfig>("Brevanto.Core.BootConfig").Base<Engine::Assets::ScriptableAsset>();

    // The boot and the listener base.
    registry.Register<AppBoot<>>("Brevanto.Core.AppBoot").Base<Engine::Behaviour>().Implements<IBoot>();
    registry.Register<AppListener>("Brevanto.Core.AppListener").Base<Engine::Behaviour>();

    // Resource links.
    registry.Register<Link>("Brevanto.Core.Link").Implements<ILink>();
    registry.Register<SceneLink>("Brevanto.Core.SceneLink").Base<Link>();
    registry.Register<SpriteLink>("Brevanto.Core.SpriteLink").Base<Link>();
    registry.Register<Texture2DLink>("Brevanto.Core.Texture2DLink").Base<Link>();
    registry.Register<AudioClipLink>("Brevanto.Core.AudioClipLink").Base<Link>();
    registry.Register<SceneObjectLink>("Brevanto.Core.SceneObjectLink").Base<Link>();
    registry.Register<BehaviourModuleLink>("Brevanto.Core.BehaviourModuleLink").Base<Link>();
    registry.Register<ModuleConfigLink>("Brevanto.Core.ModuleConfigLink").Base<Link>();
    registry.Register<ModuleManifestLink>("Brevanto.Core.ModuleManifestLink")
        .Base<Link>()
        .TraitText(Link::LINK_FOLDER_TRAIT, "Configs");
    registry.Register<BootConfigLink>("Brevanto.Core.BootConfigLink")
        .Base<Link>()
        .TraitText(Link::LINK_FOLDER_TRAIT, "Configs");
}

}  // namespace Brevanto::Core
