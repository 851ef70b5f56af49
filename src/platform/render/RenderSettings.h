#pragma once
// Scene-wide drawing settings: the ambient colour that lit surfaces receive besides the light.

#include "platform/engine/Color.h"

namespace Engine::Render {

class RenderSettings {
public:
    static Color AmbientLight();
    static void SetAmbientLight(const Color& color);
    // Back to the start-up values (tests).
    static void Reset();
};

}  // namespace Engine::Render
