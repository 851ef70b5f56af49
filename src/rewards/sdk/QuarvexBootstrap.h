#pragma once
// The scene component that starts the SDK when its scene loads. Its own object and the Fortune
// object stay hidden until the start-up succeeds; from then on both are shown exactly while
// Quarvex::IsLive() holds. A failed start-up leaves both hidden and writes an error line.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"

namespace QuarvexSDK {

class QuarvexBootstrap : public Engine::Behaviour {
public:
    // The second object hidden and shown with this one (set in the scene). Held weakly: a
    // destroyed object is simply skipped.
    Engine::WeakHandle<Engine::GameObject> Fortune;

    void Awake() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    static void SetShown(Engine::WeakHandle<Engine::GameObject> self,
                         Engine::WeakHandle<Engine::GameObject> fortune, bool shown);
};

}  // namespace QuarvexSDK
