#pragma once
// What the scene and canvas passes hand a back-end: views, meshes, camera-facing quads and
// screen-space triangles. Pointers in a command are valid for the call only.

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/Camera.h"

namespace Engine::Assets {
class Texture2D;
}

namespace Engine::Render {

class Mesh;
class Material;
namespace Text {
struct AtlasPage;
}

// An image texture, or a glyph atlas page (coverage only: drawn as the vertex colour with the
// page's value as alpha), or nothing (white).
struct TextureRef {
    const Assets::Texture2D* image = nullptr;
    const Text::AtlasPage* glyphs = nullptr;
    bool operator==(const TextureRef&) const = default;
};

struct ViewState {
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 cameraPosition{0.0f, 0.0f, 0.0f};
    // Pixels, from the bottom-left corner of the frame.
    int x = 0, y = 0, width = 0, height = 0;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background = Color::Black();
};

struct LightState {
    bool enabled = false;
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color = Color::White();          // intensity included
    Color ambient{0.35f, 0.36f, 0.4f, 1.0f};
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model{1.0f};
};

// Texture coordinates of world quads and overlay vertices are in the texture as stored: u
// right, v down from the first (top) row.
struct WorldVertex {
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector2 uv{0.0f, 0.0f};
    Color color = Color::White();
};

// Triangles (three vertices each) in world space, blended, not culled.
struct WorldQuadsDraw {
    const Material* material = nullptr;
    TextureRef texture;
    std::vector<WorldVertex> vertices;
};

struct OverlayVertex {
    Vector2 position{0.0f, 0.0f};  // pixels from the bottom-left corner
    Vector2 uv{0.0f, 0.0f};
    Color color = Color::White();
};

// Triangles (three vertices each) on top of the frame, blended, in order.
struct OverlayBatch {
    TextureRef texture;
    std::vector<OverlayVertex> vertices;
};

}  // namespace Engine::Render
