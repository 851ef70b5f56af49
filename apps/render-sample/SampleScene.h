#pragma once
// The sample's scene: a lit, textured cube turning over a floor, a painted sphere, a looping
// particle burst, and an interface canvas with labels in four scripts, a radial progress ring,
// two buttons and a clipped scroll list.

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/ui/Rect.h"

namespace RenderSample {

// A named screen area that a caller may want to look at in a screenshot.
struct Probe {
    std::string name;
    Engine::UI::Rect rect;  // screen pixels, origin at the bottom-left corner
};

void BuildScene(Engine::Scene& scene);
// Areas of interest as laid out now (after at least one frame).
std::vector<Probe> Probes();

}  // namespace RenderSample
