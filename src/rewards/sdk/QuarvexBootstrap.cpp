#include "rewards/sdk/QuarvexBootstrap.h"

#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"
#include "rewards/sdk/Quarvex.h"

namespace QuarvexSDK {

void QuarvexBootstrap::Awake() {
    Engine::WeakHandle<Engine::GameObject> self(GameObject());
    Engine::WeakHandle<Engine::GameObject> fortune = Fortune;
    const void* key = this;
    SetShown(self, fortune, false);
    // The handlers hold only weak handles: a bootstrap destroyed (or a scene unloaded) before the
    // start-up ends leaves nothing dangling.
    Quarvex::Init(
        [self, fortune, key]() {
            Engine::Log::Message("Quarvex initialized");
            SetShown(self, fortune, Quarvex::IsLive().Value());
            Quarvex::SetBannerShown(true);
            Quarvex::IsLive().AddOnValueChanged(Brevanto::Core::ValueHanlder<bool>::Bind(
                key, [self, fortune](bool live) { SetShown(self, fortune, live); }));
        },
        [](const std::exception_ptr& error) {
            Engine::Log::Error("Quarvex initialization failed: " +
                               Brevanto::Promises::ExceptionMessage(error));
        });
}

void QuarvexBootstrap::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("Fortune", Fortune);
}

void QuarvexBootstrap::SetShown(Engine::WeakHandle<Engine::GameObject> self,
                                Engine::WeakHandle<Engine::GameObject> fortune, bool shown) {
    if (Engine::GameObject* object = self.Get()) object->SetActive(shown);
    if (Engine::GameObject* object = fortune.Get()) object->SetActive(shown);
}

}  // namespace QuarvexSDK
