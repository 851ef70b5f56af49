#include "platform/render/Mesh.h"

#include <atomic>
#include <limits>

#include "platform/log/Log.h"

namespace Engine::Render {

namespace {
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
Mesh::Mesh(std::string name) : id_(NextMeshId()), name_(std::move(name)) {}

Mesh::Mesh(const Mesh& other)
    : Assets::Asset(),
      id_(NextMeshId()),
      name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      triangles_(other.triangles_),
      bounds_(other.bounds_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    uvs_ = other.uvs_;
    triangles_ = other.triangles_;
    bounds_ = other.bounds_;
    Touch();
    return *this;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uvs_.size() != vertices_.size()) uvs_.clear();
    RecalculateBounds();
    Touch();
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        Log::Error("Mesh '" + name_ + "': " + std::to_string(normals.size()) + " normals for " +
                   std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    normals_ = std::move(normals);
    Touch();
    return true;
}

bool Mesh::SetUvs(std::vector<Vector2> uvs) {
    if (!uvs.empty() && uvs.size() != vertices_.size()) {
        Log::Error("Mesh '" + name_ + "': " + std::to_string(uvs.size()) + " texture coordinates for " +
                   std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    uvs_ = std::move(uvs);
    Touch();
    return true;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + name_ + "': index count " + std::to_string(triangles.size()) +
                   " is not a multiple of 3");
        return false;
    }
    for (std::uint32_t index : triangles) {
        if (index >= vertices_.size()) {
            Log::Error("Mesh '" + name_ + "': index " + std::to_string(index) + " out of range");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    Touch();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3(0.0f));
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Vector3& a = vertices_[triangles_[t]];
        const Vector3& b = vertices_[triangles_[t + 1]];
        const Vector3& c = vertices_[triangles_[t + 2]];
        // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out.
        Vector3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[triangles_[t + k]] += n;
    }
    for (Vector3& n : normals) {
        float length = glm::length(n);
        n = length > 0.0f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

bool Mesh::IsDrawable() const {
    if (vertices_.empty() || triangles_.empty()) return false;
    if (!normals_.empty() && normals_.size() != vertices_.size()) return false;
    if (!uvs_.empty() && uvs_.size() != vertices_.size()) return false;
    for (std::uint32_t index : triangles_)
        if (index >= vertices_.size()) return false;
    return true;
}

}  // namespace Engine::Render
