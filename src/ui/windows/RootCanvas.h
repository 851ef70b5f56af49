#pragma once
// RootCanvas: a canvas of the window manager's object on which windows of one CanvasType live.
// With a safe-area rectangle the windows live inside it, fitted to the screen's safe area each
// time the canvas becomes active. It lends the animation its two containers, made on first use
// and kept: each carries a group opacity so one alpha fades everything moved into it.

#include "core/interfaces/CanvasType.h"
#include "core/interfaces/IRootCanvas.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Brevanto::Windows {

class RootCanvas : public Engine::Behaviour, public Core::IRootCanvas {
public:
    struct Container {
        Engine::WeakHandle<Engine::UI::RectTransform> rectTransform;
        Engine::WeakHandle<Engine::UI::CanvasGroup> canvasGroup;

        Container() = default;
        // A new object `name` with a rectangle and a group opacity, under `parent` at its origin.
        Container(const char* name, Engine::Transform* parent);
    };

    Core::CanvasType Type() const { return type_; }
    void SetType(Core::CanvasType type) { type_ = type; }
    Engine::UI::RectTransform* SafeAreaRect() const { return safeAreaRect_.Get(); }
    void SetSafeAreaRect(Engine::UI::RectTransform* rect) { safeAreaRect_ = rect; }

    Engine::UI::Canvas* Canvas() override;
    // Where windows and containers go: the safe-area rectangle when set, else the canvas's own.
    Engine::UI::RectTransform* RectTransform();
    Container& ShowContainer();
    Container& HideContainer();

    // Fits the safe-area rectangle's anchors to the screen's safe area; a safe area that is not
    // finite (or a canvas without size) keeps the previous anchors.
    void ApplySafeArea();

    void OnEnable() override { ApplySafeArea(); }
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<RootCanvas>& type);

private:
    Container& Ensure(Container& container, const char* name);

    Core::CanvasType type_ = Core::CanvasType::Window;
    Engine::WeakHandle<Engine::UI::RectTransform> safeAreaRect_;
    Engine::WeakHandle<Engine::UI::Canvas> canvas_;
    Container showContainer_;
    Container hideContainer_;
    Engine::WeakHandle<Engine::UI::RectTransform> rectTransform_;
};

}  // namespace Brevanto::Windows
