#pragma once
// The triangles a graphic draws, in its rectangle's local space. The renderer transforms them
// by the rectangle's local-to-world matrix, multiplies the vertex colour by the canvas groups'
// alpha and samples the graphic's texture at the uv (0..1, origin at the texture's bottom-left).

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"

namespace Engine::UI {

struct UIVertex {
    Vector2 position{0.0f, 0.0f};
    Vector2 uv{0.0f, 0.0f};
    Color color = Color::White();
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, three per entry

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(Vector2 position, Vector2 uv, Color color) {
        vertices.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
        uint32_t a = AddVertex(min, uvMin, color);
        uint32_t b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
        uint32_t c = AddVertex(max, uvMax, color);
        uint32_t d = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
        AddTriangle(a, b, c);
        AddTriangle(c, d, a);
    }
    // Total area of the triangles.
    float Area() const {
        float area = 0.0f;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                    c = vertices[indices[i + 2]].position;
            float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            area += cross < 0 ? -cross * 0.5f : cross * 0.5f;
        }
        return area;
    }
    // Whether a point lies inside one of the triangles.
    bool Covers(Vector2 p) const {
        auto side = [](Vector2 a, Vector2 b, Vector2 q) {
            return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        };
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                    c = vertices[indices[i + 2]].position;
            float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
            bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(hasNeg && hasPos)) return true;
        }
        return false;
    }
};

}  // namespace Engine::UI
