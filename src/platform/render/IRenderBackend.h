#pragma once
// A drawing back-end. A frame is BeginFrame, then per camera BeginView and its draws, then
// BeginOverlay and the overlay batches, then EndFrame. Main thread only.

#include "platform/render/DrawCommands.h"
#include "platform/render/PixelImage.h"

namespace Engine::Render {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    virtual const char* Name() const = 0;
    // False when nothing can be drawn this frame (the frame is skipped).
    virtual bool BeginFrame(int width, int height) = 0;
    virtual void BeginView(const ViewState& view, const LightState& light) = 0;
    virtual void DrawMesh(const MeshDraw& draw) = 0;
    virtual void DrawWorldQuads(const WorldQuadsDraw& draw) = 0;
    virtual void BeginOverlay() = 0;
    virtual void DrawOverlay(const OverlayBatch& batch) = 0;
    virtual void EndFrame() = 0;
    // The pixels of the frame drawn last, rows from the top; false when the back-end has none.
    virtual bool ReadPixels(PixelImage& out) = 0;
};

}  // namespace Engine::Render
