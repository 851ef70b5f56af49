#pragma once
// The application's module manifest: the 23 module links, in creation order, each serving its
// interface. Its asset ("Configs/ModuleManifest") is named by the boot configuration.

#include "core/BaseModuleManifest.h"
#include "core/ModuleLink.h"

namespace QuarvexSDK {

class ModuleManifest : public Brevanto::Core::BaseModuleManifest {
protected:
    void DeclareModuleFields(ModuleFields& fields) override;

private:
    using ModuleLink = Brevanto::Core::ModuleLink;

    ModuleLink progress;
    ModuleLink auth;
    ModuleLink wallet;
    ModuleLink script;
    ModuleLink cloudConfig;
    ModuleLink privacy;
    ModuleLink ads;
    ModuleLink analytics;
    ModuleLink notifications;
    ModuleLink installReferrer;
    ModuleLink rateUs;
    ModuleLink offerWall;
    ModuleLink offerWallReceiver;
    ModuleLink adsLogger;
    ModuleLink customOfferWall;
    ModuleLink serializator;
    ModuleLink resourcesManager;
    ModuleLink local;
    ModuleLink serverTime;
    ModuleLink net;
    ModuleLink routines;
    ModuleLink windowsManager;
    ModuleLink timer;
};

}  // namespace QuarvexSDK
