#pragma once
// StarElement: one star of a StarBar; its lit look is shown exactly when bound to true.

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "ui/elements/ElementFor.h"

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Brevanto::Utils::UI {

class StarElement : public ElementFor<bool> {
public:
    void SetActiveStar(Engine::GameObject* star) { activeStar_ = star; }
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<StarElement>& type);

protected:
    void OnClicked() override {}
    void OnSetUp(const bool& lit) override;

private:
    Engine::WeakHandle<Engine::GameObject> activeStar_;
};

}  // namespace Brevanto::Utils::UI
