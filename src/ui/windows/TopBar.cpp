/*
 * Shows and hides the bar by switching its own canvas, so the object itself stays active. Init
 * looks up canvas and rectangle first, then waits for the application's start promise before
 * OnInit runs. Both are held weakly and looked up again once a handle is empty.
 */
#include "ui/windows/TopBar.h"

#include "core/AppBase.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Brevanto::Windows {

void TopBar::Init() {
    GetCanvas();
    RectTransform();
    // The callback holds the bar weakly: a bar destroyed before the application starts is skipped.
    Core::App<>::InitPromise()->Done([self = WeakAs<TopBar>()] {
        if (TopBar* bar = self.Get()) bar->OnInit();
    });
}

void TopBar::SetIsShown(bool shown) {
    shown_ = shown;
    if (shown)
        Show();
    else
        Hide();
}

Engine::UI::RectTransform* TopBar::RectTransform() {
    if (Engine::UI::RectTransform* cached = rectTransform_.Get()) return cached;
    Engine::UI::RectTransform* found = Engine::UI::RectTransformOf(this);
    rectTransform_ = found;
    return found;
}

void TopBar::Hide() {
    if (Engine::UI::Canvas* canvas = GetCanvas()) canvas->SetEnabled(false);
}

void TopBar::Show() {
    if (Engine::UI::Canvas* canvas = GetCanvas()) canvas->SetEnabled(true);
}

Engine::UI::Canvas* TopBar::GetCanvas() {
    if (Engine::UI::Canvas* cached = canvas_.Get()) return cached;
    Engine::UI::Canvas* found = GetComponent<Engine::UI::Canvas>();
    // A missing canvas is logged on each call, because an empty handle never counts as a cached
    // answer.
    if (found == nullptr) Engine::Log::Error("Top bar " + Name() + " has no canvas of its own");
    canvas_ = found;
    return found;
}

void TopBar::DeclareType(Engine::Reflect::TypeBuilder<TopBar>& type) {
    type.template Base<Engine::Behaviour>().template Implements<Core::ITopBar>();
}

}  // namespace Brevanto::Windows
