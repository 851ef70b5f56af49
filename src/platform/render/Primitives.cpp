#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Engine::Render {

const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Cube";
}

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Cube,
                               PrimitiveType::Plane, PrimitiveType::Quad})
        if (name == PrimitiveTypeName(type)) return type;
    return std::nullopt;
}

namespace Primitives {

namespace {

struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Corners in clockwise order seen from the front.
    void QuadCw(std::uint32_t tl, std::uint32_t tr, std::uint32_t br, std::uint32_t bl) {
        indices.insert(indices.end(), {tl, tr, br, tl, br, bl});
    }
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size) {
    Builder b;
    const Vector3 half = size * 0.5f;
    struct Face {
        Vector3 normal;
        Vector3 up;
    };
    const std::array<Face, 6> faces{{{{1, 0, 0}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 1, 0}},
                                     {{0, 1, 0}, {0, 0, 1}},
                                     {{0, -1, 0}, {0, 0, -1}},
                                     {{0, 0, 1}, {0, 1, 0}},
                                     {{0, 0, -1}, {0, 1, 0}}}};
    for (const Face& f : faces) {
        // Seen from the front (looking along -normal), screen right is up x normal.
        const Vector3 right = glm::cross(f.normal, f.up);
        auto corner = [&](float r, float u) { return (f.normal + right * r + f.up * u) * half; };
        std::uint32_t tl = b.Add(corner(-1, 1), f.normal, {0, 1});
        std::uint32_t tr = b.Add(corner(1, 1), f.normal, {1, 1});
        std::uint32_t br = b.Add(corner(1, -1), f.normal, {1, 0});
        std::uint32_t bl = b.Add(corner(-1, -1), f.normal, {0, 0});
        b.QuadCw(tl, tr, br, bl);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Sphere(float radius, int longitude, int latitude) {
    longitude = std::max(3, longitude);
    latitude = std::max(2, latitude);
    Builder b;
    for (int i = 0; i <= latitude; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(latitude);
        for (int j = 0; j <= longitude; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(longitude);
            Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            b.Add(n * radius, n,
                  {static_cast<float>(j) / static_cast<float>(longitude),
                   1.0f - static_cast<float>(i) / static_cast<float>(latitude)});
        }
    }
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(i * (longitude + 1) + j); };
    for (int i = 0; i < latitude; ++i) {
        for (int j = 0; j < longitude; ++j) {
            const std::uint32_t tl = at(i, j), tr = at(i, j + 1), br = at(i + 1, j + 1), bl = at(i + 1, j);
            // The pole rows meet in one point: only one of the quad's triangles has area.
            if (i != 0) b.indices.insert(b.indices.end(), {tl, tr, br});
            if (i != latitude - 1) b.indices.insert(b.indices.end(), {tl, br, bl});
        }
    }
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    const float top = height * 0.5f;
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const Vector3 n(std::cos(phi), 0.0f, std::sin(phi));
        const float u = static_cast<float>(j) / static_cast<float>(segments);
        b.Add({n.x * radius, top, n.z * radius}, n, {u, 1.0f});
        b.Add({n.x * radius, -top, n.z * radius}, n, {u, 0.0f});
    }
    for (int j = 0; j < segments; ++j) {
        const auto t0 = static_cast<std::uint32_t>(2 * j), b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        b.QuadCw(t0, t1, b1, b0);
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? top : -top;
        const Vector3 n(0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f);
        const std::uint32_t centre = b.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            b.Add({c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t p0 = centre + 1 + static_cast<std::uint32_t>(j), p1 = p0 + 1;
            // Walking the rim with growing angle turns clockwise seen from below.
            if (cap == 0)
                b.indices.insert(b.indices.end(), {centre, p1, p0});
            else
                b.indices.insert(b.indices.end(), {centre, p0, p1});
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Plane(float size, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Builder b;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    for (int k = 0; k <= subdivisions; ++k) {
        for (int i = 0; i <= subdivisions; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(k) / static_cast<float>(subdivisions);
            b.Add({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, up, {u, v});
        }
    }
    const auto at = [&](int i, int k) { return static_cast<std::uint32_t>(k * (subdivisions + 1) + i); };
    for (int k = 0; k < subdivisions; ++k)
        for (int i = 0; i < subdivisions; ++i)
            b.QuadCw(at(i, k + 1), at(i + 1, k + 1), at(i + 1, k), at(i, k));
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad(float size) {
    Builder b;
    const Vector3 n(0.0f, 0.0f, -1.0f);
    const float h = size * 0.5f;
    const std::uint32_t tl = b.Add({-h, h, 0}, n, {0, 1});
    const std::uint32_t tr = b.Add({h, h, 0}, n, {1, 1});
    const std::uint32_t br = b.Add({h, -h, 0}, n, {1, 0});
    const std::uint32_t bl = b.Add({-h, -h, 0}, n, {0, 0});
    b.QuadCw(tl, tr, br, bl);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Shared(PrimitiveType type) {
    static std::shared_ptr<Mesh> meshes[6];
    auto& slot = meshes[static_cast<int>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Sphere:
                slot = Sphere();
                break;
            case PrimitiveType::Cylinder:
                slot = Cylinder();
                break;
            case PrimitiveType::Cube:
                slot = Box();
                break;
            case PrimitiveType::Plane:
                slot = Plane();
                break;
            case PrimitiveType::Quad:
                slot = Quad();
                break;
        }
    }
    return slot;
}

}  // namespace Primitives

GameObject* CreatePrimitive(PrimitiveType type, std::string name) {
    if (name.empty()) name = PrimitiveTypeName(type);
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Shared(type));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Default());
    return object;
}

}  // namespace Engine::Render
