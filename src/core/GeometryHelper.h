#pragma once
// Angles on the 2D plane.

#include "platform/engine/MathTypes.h"

namespace Brevanto::Helpers {

class GeometryHelper {
public:
    // offset + the angle in degrees of the vector from `to` to `from`.
    static float LookRotation2D(const Engine::Vector2& from, const Engine::Vector2& to,
                                float offset = -90.0f);
};

}  // namespace Brevanto::Helpers
