#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/FieldTraits.h"

namespace Engine::Render {

void ViewportRect::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("x", x);
    visitor.Field("y", y);
    visitor.Field("width", width);
    visitor.Field("height", height);
}

// Its bases' destructors no longer count it as one (as a type test would not).
Camera::~Camera() {
    SetFamily(0);
}

Camera* Camera::Main() {
    for (Camera* camera : AllCameras())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = Mathf::Clamp(degrees, 1e-5f, 179.0f);
}

int Camera::TargetWidth() const {
    return targetWidth_ > 0 ? targetWidth_ : Device::Screen::Width();
}
int Camera::TargetHeight() const {
    return targetHeight_ > 0 ? targetHeight_ : Device::Screen::Height();
}

int Camera::PixelWidth() const {
    return std::max(
        1, static_cast<int>(std::lround(static_cast<float>(TargetWidth()) * Mathf::Clamp01(rect_.width))));
}
int Camera::PixelHeight() const {
    return std::max(
        1, static_cast<int>(std::lround(static_cast<float>(TargetHeight()) * Mathf::Clamp01(rect_.height))));
}

void Camera::SetTargetSize(int width, int height) {
    targetWidth_ = std::max(0, width);
    targetHeight_ = std::max(0, height);
}

float Camera::Aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

void Camera::SetAspect(float aspect) {
    if (std::isfinite(aspect) && aspect > 0.0f) aspect_ = aspect;
}
void Camera::ResetAspect() {
    aspect_ = 0.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Engine::Transform* t = Transform();
    const Matrix4x4 pose = t ? Matrices::TRS(t->Position(), t->Rotation(), Vector3(1.0f)) : Matrix4x4(1.0f);
    // The engine looks along +Z in a left-handed space; GL's view space looks along -Z.
    return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return glm::perspective(fieldOfView_ * Mathf::Deg2Rad, Aspect(), nearClip_, farClip_);
}

Matrix4x4 Camera::ProjectionMatrixFor(float targetAspect) const {
    const float aspect = aspect_ > 0.0f ? aspect_ : (targetAspect > 0.0f ? targetAspect : Aspect());
    return glm::perspective(fieldOfView_ * Mathf::Deg2Rad, aspect, nearClip_, farClip_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    if (clip.w == 0.0f) return {0.5f, 0.5f, -view.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const float left = rect_.x * static_cast<float>(TargetWidth());
    const float bottom = rect_.y * static_cast<float>(TargetHeight());
    return {left + viewport.x * static_cast<float>(PixelWidth()),
            bottom + viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const float left = rect_.x * static_cast<float>(TargetWidth());
    const float bottom = rect_.y * static_cast<float>(TargetHeight());
    return {(screen.x - left) / static_cast<float>(PixelWidth()),
            (screen.y - bottom) / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float distance = viewport.z;
    const Vector4 view((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * distance,
                       (viewport.y * 2.0f - 1.0f) * tanHalf * distance, -distance, 1.0f);
    return Vector3(glm::inverse(WorldToCameraMatrix()) * view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClip_});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClip_ + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("fieldOfView", fieldOfView_);
    visitor.Field("nearClipPlane", nearClip_);
    visitor.Field("farClipPlane", farClip_);
    visitor.Field("depth", depth_);
    visitor.Field("clearFlags", clearFlags_);
    visitor.Field("backgroundColor", background_);
    visitor.Field("rect", rect_);
}

}  // namespace Engine::Render
