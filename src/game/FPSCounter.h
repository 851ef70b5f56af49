#pragma once
// Debugging aid: shows the frame rate in the text label on its own object, or "Pause" while
// the game's time scale is not 1.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"

namespace Engine::UI {
class Text;
}

class FPSCounter : public Engine::Behaviour {
public:
    // "FPS :" and the rate rounded to the nearest whole number, halves to the even one.
    static std::string FormatRate(float framesPerSecond);

    void Start() override;

    // The last rate measured.
    float count = 0.0f;

private:
    Engine::Routine RefreshLoop();

    Engine::WeakHandle<Engine::UI::Text> text;
};
