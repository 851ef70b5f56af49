#pragma once
// NullBackend: draws nothing and records what it was asked to draw in the last frame, for
// headless runs and tests.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/render/IRenderBackend.h"

namespace Engine::Render {

struct DrawRecord {
    enum class Kind { View, Mesh, WorldQuads, Overlay };
    Kind kind = Kind::Mesh;
    // Mesh and world quads: the material as it was at the draw.
    std::string shader;
    std::string materialName;
    Color color = Color::White();
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::uint64_t meshId = 0;
    int vertexCount = 0;
    Matrix4x4 model{1.0f};
    TextureRef texture;
    std::vector<WorldVertex> worldVertices;
    std::vector<OverlayVertex> overlayVertices;
    ViewState view;
    LightState light;
};

class NullBackend : public IRenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool BeginFrame(int width, int height) override;
    void BeginView(const ViewState& view, const LightState& light) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawWorldQuads(const WorldQuadsDraw& draw) override;
    void BeginOverlay() override;
    void DrawOverlay(const OverlayBatch& batch) override;
    void EndFrame() override;
    bool ReadPixels(PixelImage& out) override;

    // What the last frame drew, in order.
    const std::vector<DrawRecord>& Records() const { return records_; }
    std::vector<const DrawRecord*> RecordsOf(DrawRecord::Kind kind) const;
    int FrameCount() const { return frames_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool InOverlay() const { return overlay_; }

private:
    std::vector<DrawRecord> records_;
    int frames_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool overlay_ = false;
};

}  // namespace Engine::Render
