#include "platform/ui/UIBehaviour.h"

#include <atomic>

#include "platform/engine/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

namespace {
std::atomic<uint64_t> g_epoch{1};
}  // namespace

UIBehaviour::UIBehaviour() {
    g_epoch.fetch_add(1, std::memory_order_relaxed);
}
UIBehaviour::~UIBehaviour() {
    g_epoch.fetch_add(1, std::memory_order_relaxed);
}

uint64_t UIBehaviour::Epoch() {
    return g_epoch.load(std::memory_order_relaxed);
}

UI::RectTransform* UIBehaviour::RectTransform() const {
    return RectTransformOf(this);
}

void UIBehaviour::Awake() {
    Engine::GameObject* owner = Owner();
    if (owner != nullptr && RectTransformOf(owner) == nullptr) owner->AddComponent<UI::RectTransform>();
}

void UIBehaviour::OnEnable() {
    SetDirty(CanvasUpdate::Change::Structure);
}

void UIBehaviour::OnDisable() {
    SetDirty(CanvasUpdate::Change::Structure);
}

void UIBehaviour::DeclareType(Reflect::TypeBuilder<UIBehaviour>& type) {
    type.Base<Behaviour>();
}

}  // namespace Engine::UI
