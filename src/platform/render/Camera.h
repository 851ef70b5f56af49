#pragma once
// Camera: a perspective view of the scene from its object's transform, looking along the
// transform's forward (+Z) with its up (+Y). The field of view is vertical, in degrees; the
// aspect ratio is the camera's pixel width over its pixel height unless set. Screen points are
// pixels from the bottom-left corner; viewport points run 0..1; the z of both is the distance
// in front of the camera in world units.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/ComponentFamily.h"

namespace Engine::Render {

enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

struct Ray {
    Vector3 origin{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Normalised rectangle of the screen a camera draws into.
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    void VisitFields(Reflect::FieldVisitor& visitor);
};

class Camera : public Behaviour {
public:
    Camera() { SetFamily(FAMILY_CAMERA); }
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" on an active object, else null.
    static Camera* Main();
    // Enabled cameras on active objects, by depth (then hierarchy order).
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return fieldOfView_; }
    // Clamped to 1e-5..179 degrees.
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float distance) { nearClip_ = distance; }
    float FarClipPlane() const { return farClip_; }
    void SetFarClipPlane(float distance) { farClip_ = distance; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Engine::Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Engine::Color& color) { background_ = color; }
    const ViewportRect& Rect() const { return rect_; }
    void SetRect(const ViewportRect& rect) { rect_ = rect; }

    // The size it draws at: its rectangle of the target (the screen unless set).
    int PixelWidth() const;
    int PixelHeight() const;
    // Draws into a target of this size instead of the screen (0 x 0: the screen again).
    void SetTargetSize(int width, int height);

    float Aspect() const;
    // Fixes the aspect ratio; ResetAspect goes back to following the pixel size.
    void SetAspect(float aspect);
    void ResetAspect();

    // View space of the GL convention (right-handed, looking along -Z).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    // The projection for a target of this aspect ratio (a set aspect ratio wins).
    Matrix4x4 ProjectionMatrixFor(float targetAspect) const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    int TargetWidth() const;
    int TargetHeight() const;

    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Engine::Color background_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    ViewportRect rect_;
    float aspect_ = 0.0f;  // 0: follow the pixel size
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

}  // namespace Engine::Render
