#include "ui/windows/RootCanvas.h"

#include <cmath>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Brevanto::Windows {

RootCanvas::Container::Container(const char* name, Engine::Transform* parent) {
    Engine::GameObject* object =
        Engine::GameObject::Create(name, parent != nullptr ? parent->GameObject() : nullptr);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    canvasGroup = object->AddComponent<Engine::UI::CanvasGroup>();
    // Stretched over its parent, so windows anchored to the canvas keep their size inside it.
    rect->SetAnchorMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Engine::Vector2(1.0f, 1.0f));
    rect->SetSizeDelta(Engine::Vector2(0.0f, 0.0f));
    rect->SetLocalScale(Engine::Vector3(1.0f));
    rect->SetLocalPosition(Engine::Vector3(0.0f));
    rectTransform = rect;
}

Engine::UI::Canvas* RootCanvas::Canvas() {
    if (Engine::UI::Canvas* cached = canvas_.Get()) return cached;
    Engine::UI::Canvas* found = GetComponent<Engine::UI::Canvas>();
    canvas_ = found;
    return found;
}

Engine::UI::RectTransform* RootCanvas::RectTransform() {
    if (Engine::UI::RectTransform* safe = safeAreaRect_.Get()) return safe;
    if (Engine::UI::RectTransform* cached = rectTransform_.Get()) return cached;
    Engine::UI::RectTransform* own = Engine::UI::RectTransformOf(this);
    rectTransform_ = own;
    return own;
}

RootCanvas::Container& RootCanvas::Ensure(Container& container, const char* name) {
    if (container.rectTransform.Get() == nullptr || container.canvasGroup.Get() == nullptr)
        container = Container(name, RectTransform());
    return container;
}

RootCanvas::Container& RootCanvas::ShowContainer() {
    return Ensure(showContainer_, "showContainer");
}

RootCanvas::Container& RootCanvas::HideContainer() {
    return Ensure(hideContainer_, "hideContainer");
}

void RootCanvas::ApplySafeArea() {
    Engine::UI::RectTransform* safe = safeAreaRect_.Get();
    if (safe == nullptr) return;
    const Engine::Device::ScreenRect area = Engine::Device::Screen::SafeArea();
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height))
        return;
    Engine::UI::Canvas* canvas = Canvas();
    if (canvas == nullptr) return;
    const Engine::UI::Rect pixels = canvas->PixelRect();
    const float w = pixels.width;
    const float h = pixels.height;
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    safe->SetAnchorMin(Engine::Vector2(area.x / w, area.y / h));
    safe->SetAnchorMax(Engine::Vector2((area.x + area.width) / w, (area.y + area.height) / h));
}

void RootCanvas::VisitFields(Engine::Reflect::FieldVisitor& v) {
    v.Field("type", type_);
    v.Field("safeAreaRect", safeAreaRect_);
}

void RootCanvas::DeclareType(Engine::Reflect::TypeBuilder<RootCanvas>& type) {
    type.template Base<Engine::Behaviour>().template Implements<Core::IRootCanvas>();
}

}  // namespace Brevanto::Windows
