#pragma once
// The scene button that opens an outside offer wall. Once the application's modules have
// started it looks for an IOfferWall module: without one (this system ships none) it hides its
// own object; with one it shows `loadingState` while no offer is available and `readyState`
// while one is, and a click on `openOfferButton` opens the wall when an offer is ready.

#include <cstdint>
#include <memory>

#include "core/interfaces/IOfferWall.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"

namespace Brevanto::FyberManager {

class OpenOfferWallButton : public Engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

    void SetParts(Engine::GameObject* loadingState, Engine::GameObject* readyState,
                  Engine::UI::Button* button);

private:
    void OnModulesInitialized();
    void Apply(bool available);
    void OnClick();

    Engine::WeakHandle<Engine::GameObject> loadingState_;
    Engine::WeakHandle<Engine::GameObject> readyState_;
    Engine::WeakHandle<Engine::UI::Button> openOfferButton_;
    Core::IOfferWall* offerWall_ = nullptr;
    std::uint64_t generation_ = 0;
    // Lets the start-up callback find out that the button is gone.
    std::shared_ptr<OpenOfferWallButton*> self_ = std::make_shared<OpenOfferWallButton*>(this);
};

}  // namespace Brevanto::FyberManager
