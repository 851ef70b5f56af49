#pragma once
// SceneRenderer: one frame of the loaded scenes through a back-end: every enabled camera by
// depth (opaque meshes, then transparent meshes and particles back to front), then the
// interface canvases on top. Main thread only.

#include <memory>

#include "platform/render/IRenderBackend.h"

namespace Engine::Render {

class CanvasRenderer;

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

private:
    IRenderBackend& backend_;
    std::unique_ptr<CanvasRenderer> canvas_;
    RenderStats stats_;
};

}  // namespace Engine::Render
