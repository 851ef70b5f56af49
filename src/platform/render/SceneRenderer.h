#pragma once
// SceneRenderer: one frame of the loaded scenes through a back-end: every enabled camera by
// depth (opaque meshes, then transparent meshes and particles back to front), then the
// interface canvases on top. Main thread only.

#include <cstdint>
#include <memory>

#include "platform/render/IRenderBackend.h"

namespace Engine {
class Transform;
}

namespace Engine::Render {

class CanvasRenderer;
class Camera;
class Light;
class ParticleSystem;

struct RenderStats {
    int cameras = 0;
    int meshes = 0;
    int particleSystems = 0;
    int particles = 0;
    int overlayBatches = 0;
    int overlayTriangles = 0;
};

class SceneRenderer {
public:
    explicit SceneRenderer(IRenderBackend& backend);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws a frame of this size in pixels; false when the back-end skipped it.
    bool Render(int width, int height);
    const RenderStats& Stats() const { return stats_; }
    IRenderBackend& Backend() { return backend_; }
    CanvasRenderer& Canvases() { return *canvas_; }

    // The drawable components of the loaded scenes, in scene order (cameras by depth).
    struct Collected;

private:
    struct Blended;
    struct Scratch;

    const Collected& Collect();
    static LightState LightOf(const Light* sceneLight);
    void BeginCameraView(const Camera& camera, int width, int height, const LightState& light);
    void DrawCameraView(const Camera& camera, const Collected& scene);
    void DrawParticles(const ParticleSystem& system, const Engine::Transform& eye);
    void DrawOverlay(int width, int height);

    IRenderBackend& backend_;
    std::unique_ptr<CanvasRenderer> canvas_;
    RenderStats stats_;
    std::unique_ptr<Collected> drawables_;  // every drawable, as of drawablesVersion_
    std::uint64_t drawablesVersion_ = 0;    // no scene structure has this one
    std::unique_ptr<Collected> frame_;      // the enabled ones of this frame
    std::unique_ptr<Scratch> scratch_;      // buffers reused by every frame
};

}  // namespace Engine::Render
