#include "platform/ui/Canvas.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/EventSystem.h"

namespace Engine::UI {

namespace {
// Canvases ask up their hierarchy every frame: by family, not by a type test per component.
Canvas* CanvasOn(const Engine::GameObject* object) {
    return static_cast<Canvas*>(object->FirstOfFamily(FAMILY_CANVAS));
}
}  // namespace

// Its bases' destructors no longer count it as one (as a type test would not).
Canvas::~Canvas() {
    SetFamily(0);
}

bool Canvas::IsRootCanvas() const {
    const Engine::GameObject* owner = Owner();
    if (owner == nullptr) return true;
    for (const Engine::GameObject* o = owner->Parent(); o != nullptr; o = o->Parent())
        if (CanvasOn(o) != nullptr) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    const Engine::GameObject* owner = Owner();
    if (owner == nullptr) return root;
    for (const Engine::GameObject* o = owner->Parent(); o != nullptr; o = o->Parent())
        if (Canvas* c = CanvasOn(o)) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (root->renderMode_ == RenderMode::WorldSpace) return 1.0f;
    const Engine::GameObject* owner = root->Owner();
    const CanvasScaler* scaler =
        owner != nullptr ? static_cast<const CanvasScaler*>(owner->FirstOfFamily(FAMILY_CANVAS_SCALER))
                         : nullptr;
    if (scaler == nullptr || !scaler->Enabled()) return 1.0f;
    return scaler->ComputeScaleFactor(
        {static_cast<float>(Device::Screen::Width()), static_cast<float>(Device::Screen::Height())});
}

UI::Rect Canvas::PixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(Device::Screen::Width()),
            static_cast<float>(Device::Screen::Height())};
}

int Canvas::EffectiveSortingOrder() {
    if (IsRootCanvas() || overrideSorting_) return sortingOrder_;
    const Engine::GameObject* owner = Owner();
    for (const Engine::GameObject* o = owner->Parent(); o != nullptr; o = o->Parent()) {
        Canvas* c = CanvasOn(o);
        if (c != nullptr && (c->overrideSorting_ || c->IsRootCanvas())) return c->sortingOrder_;
    }
    return sortingOrder_;
}

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    CanvasUpdate::Register(this);
    EventSystem::EnsureInstalled();
}

void Canvas::OnDisable() {
    UIBehaviour::OnDisable();
}

void Canvas::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("renderMode", renderMode_);
    v.Field("sortingOrder", sortingOrder_);
    v.Field("overrideSorting", overrideSorting_);
    SetDirty(CanvasUpdate::Change::Structure);
}

void Canvas::DeclareType(Reflect::TypeBuilder<Canvas>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
