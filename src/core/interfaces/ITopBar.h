#pragma once
// The top bar shared by the full-screen windows.

namespace Engine::UI {
class RectTransform;
}

namespace Brevanto::Core {

class ITopBar {
public:
    virtual ~ITopBar() = default;

    virtual void Init() = 0;
    virtual bool IsShown() const = 0;
    virtual void SetIsShown(bool shown) = 0;
    virtual Engine::UI::RectTransform* RectTransform() = 0;
};

}  // namespace Brevanto::Core
