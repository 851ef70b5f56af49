/*
 * Binds the C++ types of the offer walls to the text names, and where given the base types, by
 * which the registry knows them.
 */
#include "rewards/offerwall/OfferWallTypes.h"

#include "core/ModuleConfig.h"
#include "core/shared/OfferWallConfig.h"
#include "rewards/offerwall/FyberConfig.h"
#include "rewards/offerwall/OfferWallReceiver.h"
#include "rewards/offerwall/OpenOfferWallButton.h"
#include "rewards/offerwall/QuarvexOfferWall.h"

namespace Brevanto::Quarvex {

void RegisterOfferWallTypes(Engine::Reflect::Registry& registry) {
    registry.Register<SharedData::OfferWallConfig>("Brevanto.SharedData.OfferWallConfig")
        .Base<Engine::Assets::ScriptableAsset>();
    registry.Register<FyberManager::FyberConfig>("Brevanto.FyberManager.FyberConfig")
        .Base<Core::ModuleConfig>();
    // The two modules, this one and OfferWallReceiver, name no base here because their own
    // DeclareType states their base, interfaces and dependencies.
    registry.Register<QuarvexOfferWall>("Brevanto.Quarvex.QuarvexOfferWall");
    registry.Register<OfferWall::OfferWallReceiver::OfferWallCache>(
        "Brevanto.OfferWall.OfferWallReceiver+OfferWallCache");
    registry.Register<OfferWall::OfferWallReceiver>("Brevanto.OfferWall.OfferWallReceiver");
    registry.Register<FyberManager::OpenOfferWallButton>("Brevanto.FyberManager.OpenOfferWallButton")
        .Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Quarvex
