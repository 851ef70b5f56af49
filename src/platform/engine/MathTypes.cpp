#include "platform/engine/MathTypes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Mathf.h"

namespace Engine {

namespace {
float Wrap360(float degrees) {
    float v = std::fmod(degrees, 360.0f);
    if (v < 0.0f) v += 360.0f;
    // Round-off just under a full turn reads as 0, so a full turn never shows as 360.
    if (v >= 360.0f - 1e-4f) v = 0.0f;
    return v;
}
}  // namespace

namespace Quaternions {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float length = glm::length(axis);
    if (length == 0.0f) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / length);
}

Quaternion Euler(float x, float y, float z) {
    // Applied about Z first, then X, then Y.
    return glm::normalize(AngleAxis(y, Vectors::Up) * AngleAxis(x, Vectors::Right) *
                          AngleAxis(z, Vectors::Forward));
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // R = Ry(y) Rx(x) Rz(z); glm matrices are column-major: m[column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; keep it all in Y.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return Identity();
    Vector3 f = forward / length;
    Vector3 u = up;
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::fabs(f.y) < 0.9f ? Vectors::Up : Vectors::Forward;
    // Columns: right = up x forward, up' = forward x right, forward.
    Vector3 right = glm::normalize(glm::cross(u, f));
    Vector3 realUp = glm::cross(f, right);
    glm::mat3 m(right, realUp, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 keeps small angles precise where acos of a dot product near 1 does not.
    Quaternion r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    float s = glm::length(Vector3(r.x, r.y, r.z));
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

}  // namespace Quaternions

namespace Matrices {

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), position);
    m = m * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    Vector4 v = m * Vector4(point, 1.0f);
    return v.w != 0.0f && v.w != 1.0f ? Vector3(v) / v.w : Vector3(v);
}

Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction) {
    return Vector3(m * Vector4(direction, 0.0f));
}

}  // namespace Matrices
}  // namespace Engine
