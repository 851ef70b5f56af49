#pragma once
// A window as the rest of the system sees it. Show and Hide only ask the window manager, which
// decides what happens and when. The argument and result variants extend it virtually, so a
// window class derives from IWindow virtually as well.

#include "promise/IPromise.h"

namespace Engine::UI {
class RectTransform;
}

namespace Brevanto::Core {

class IWindow {
public:
    virtual ~IWindow() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsFullScreen() const = 0;
    virtual bool IsShown() const = 0;
    virtual Engine::UI::RectTransform* RectTransform() = 0;
    // Resolved by the next completed hide.
    virtual Promises::IPromisePtr<> HidePromise() = 0;
};

}  // namespace Brevanto::Core
