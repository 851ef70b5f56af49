#pragma once
// TopBar: the bar shared by the full-screen windows (balance, back button...). The window manager
// shows and hides it with the full-screen windows that ask for it. It must carry its own canvas;
// it never adds one.

#include "core/interfaces/ITopBar.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Brevanto::Windows {

class TopBar : public Engine::Behaviour, public Core::ITopBar {
public:
    // Looks up the canvas and rectangle; OnInit follows once the application has started.
    void Init() override;
    bool IsShown() const override { return shown_; }
    // Shows or hides the canvas on every set, also when the value does not change.
    void SetIsShown(bool shown) override;
    Engine::UI::RectTransform* RectTransform() override;

    static void DeclareType(Engine::Reflect::TypeBuilder<TopBar>& type);

protected:
    virtual void Hide();
    virtual void Show();
    virtual void OnInit() {}
    Engine::UI::Canvas* GetCanvas();

private:
    Engine::WeakHandle<Engine::UI::Canvas> canvas_;
    bool shown_ = false;
    Engine::WeakHandle<Engine::UI::RectTransform> rectTransform_;
};

}  // namespace Brevanto::Windows
