#pragma once
// A root canvas of the windows.

namespace Engine::UI {
class Canvas;
}

namespace Brevanto::Core {

class IRootCanvas {
public:
    virtual ~IRootCanvas() = default;

    virtual Engine::UI::Canvas* Canvas() = 0;
};

}  // namespace Brevanto::Core
