#include "platform/image/ShapePainter.h"

#include <cmath>

namespace Engine::Imaging {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float RoundedBoxDistance(float x, float y, float hx, float hy, float r) {
    const float qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // A segment of no length is its one point.
    const float t =
        lengthSquared > 0.0f ? std::clamp(((x - ax) * dx + (y - ay) * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(x - ax - t * dx, y - ay - t * dy);
}

bool InsidePolygon(float x, float y, const float* cornersX, const float* cornersY, int count) {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
        if ((cornersY[i] > y) != (cornersY[j] > y) &&
            x < (cornersX[j] - cornersX[i]) * (y - cornersY[i]) / (cornersY[j] - cornersY[i]) + cornersX[i])
            inside = !inside;
    return inside;
}

Shade Mix(const Shade& a, const Shade& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Engine::Imaging
