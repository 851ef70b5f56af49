#pragma once
// Mesh: triangle geometry (positions, normals, texture coordinates, indices) shared by the
// renderers that draw it. Triangles are wound clockwise seen from their front, as our
// left-handed space has it. A mesh is an asset so that fields holding one are copied by
// reference when objects are cloned. Every mesh has an id that is never reused, and a version that
// grows with each change, so a GPU copy knows when it is stale.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/MathTypes.h"

namespace Engine::Render {

struct Bounds {
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 extents{0.0f, 0.0f, 0.0f};
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
};

class Mesh : public Assets::Asset {
public:
    Mesh();
    explicit Mesh(std::string name);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& Uvs() const { return uvs_; }
    const std::vector<std::uint32_t>& Triangles() const { return triangles_; }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount() const { return static_cast<int>(triangles_.size()); }

    // Setting vertices drops normals and coordinates of another length.
    void SetVertices(std::vector<Vector3> vertices);
    // Refused (logged) unless there is one per vertex.
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUvs(std::vector<Vector2> uvs);
    // Refused (logged) unless a multiple of three and every index names a vertex.
    bool SetTriangles(std::vector<std::uint32_t> triangles);
    void Clear();

    // Area-weighted normals of the triangles meeting at each vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    const Engine::Render::Bounds& Bounds() const { return bounds_; }

    // Normals and coordinates either absent or one per vertex, indices in range.
    bool IsDrawable() const;

private:
    void Touch() { ++version_; }

    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> triangles_;
    Engine::Render::Bounds bounds_;
};

}  // namespace Engine::Render
