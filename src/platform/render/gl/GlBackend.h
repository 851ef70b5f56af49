#pragma once
// GlBackend: draws with OpenGL 3.3 core, keeping to the subset OpenGL ES 3.0 also has (vertex
// array objects, no fixed function, no geometry shaders, R8 textures for glyph pages). It needs
// a current context when made and when used; meshes and textures go to the GPU on first use
// and are dropped when unused for a while. EndFrame leaves the frame in the back buffer: the
// window shows it, and ReadPixels may read it first.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/IRenderBackend.h"

namespace Engine::Render::Gl {

class GlBackend : public IRenderBackend {
public:
    // Null (with the reason in `error`) when the context lacks what is needed.
    static std::unique_ptr<GlBackend> Create(std::string* error = nullptr);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    const char* Name() const override { return "gl33"; }
    bool BeginFrame(int width, int height) override;
    void BeginView(const ViewState& view, const LightState& light) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawWorldQuads(const WorldQuadsDraw& draw) override;
    void BeginOverlay() override;
    void DrawOverlay(const OverlayBatch& batch) override;
    void EndFrame() override;
    bool ReadPixels(PixelImage& out) override;

    // The context's renderer and version strings.
    const std::string& RendererName() const { return rendererName_; }
    int UploadedTextureCount() const;
    int UploadedMeshCount() const;

private:
    struct Impl;
    explicit GlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    std::string rendererName_;
};

}  // namespace Engine::Render::Gl
