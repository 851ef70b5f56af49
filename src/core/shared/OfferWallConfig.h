#pragma once
// An editor-side list of partner offers (the back-end's title data holds the live catalogue;
// no code reads this one).

#include <vector>

#include "core/shared/Offer.h"
#include "platform/assets/ScriptableAsset.h"

namespace Brevanto::SharedData {

class OfferWallConfig : public Engine::Assets::ScriptableAsset {
public:
    std::vector<Offer> offers;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override { visitor.Field("offers", offers); }
};

}  // namespace Brevanto::SharedData
