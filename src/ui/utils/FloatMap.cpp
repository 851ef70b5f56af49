/*
 * Turns a parameter into a point on a line, by direct interpolation or through the Remap helper.
 */
#include "ui/utils/FloatMap.h"

#include <algorithm>

#include "core/ExtentionMethods.h"

namespace Brevanto::Utils {

float FloatMap::Evaluate(float t) const {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // From 10 to 30, t = 0.25 gives 15 and t = 2 gives 30.
    return from + (to - from) * clamped;
}

float FloatMap2::Evaluate(float t) const {
    if (to1 == from1) return from2;
    return Core::ExtentionMethods::Remap(t, from1, to1, from2, to2);
}

}  // namespace Brevanto::Utils
