#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Primitives.h"

namespace Engine::Render {
namespace {

struct PrimitiveCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    int vertices;
    int indices;
    Vector3 extents;
};

class PrimitivesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitivesTest, CountsBoundsAndOutwardFrontFaces) {
    const PrimitiveCase& c = GetParam();
    std::shared_ptr<Mesh> mesh = c.make();
    ASSERT_TRUE(mesh->IsDrawable());
    EXPECT_EQ(mesh->VertexCount(), c.vertices);
    EXPECT_EQ(mesh->IndexCount(), c.indices);
    ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
    ASSERT_EQ(mesh->Uvs().size(), mesh->Vertices().size());
    EXPECT_NEAR(glm::length(mesh->Bounds().center), 0.0f, 1e-5f);
    EXPECT_NEAR(mesh->Bounds().extents.x, c.extents.x, 1e-4f);
    EXPECT_NEAR(mesh->Bounds().extents.y, c.extents.y, 1e-4f);
    EXPECT_NEAR(mesh->Bounds().extents.z, c.extents.z, 1e-4f);

    for (const Vector3& n : mesh->Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const Vector2& uv : mesh->Uvs()) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1.0f + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1.0f + 1e-5f);
    }
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& t = mesh->Triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        // Clockwise seen from the front: (b - a) x (c - a) agrees with the normals and has area.
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 normal = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        EXPECT_GT(glm::length(face), 1e-7f) << c.name << " triangle " << i / 3 << " has no area";
        EXPECT_GT(glm::dot(face, normal), 0.0f) << c.name << " triangle " << i / 3 << " faces inward";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitivesTest,
    ::testing::Values(
        PrimitiveCase{"Box", [] { return Primitives::Box(); }, 24, 36, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{"WideBox",
                      [] {
                          return Primitives::Box({2, 1, 4});
                      },
                      24,
                      36,
                      {1.0f, 0.5f, 2.0f}},
        // (24 + 1) x (16 + 1) vertices; 6 x 24 x (16 - 1) indices: the pole rows
        // keep one triangle per quad.
        PrimitiveCase{"Sphere", [] { return Primitives::Sphere(); }, 425, 2160, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{
            "CoarseSphere", [] { return Primitives::Sphere(0.5f, 4, 2); }, 15, 24, {0.5f, 0.5f, 0.5f}},
        // Side 2 x 25, caps 2 x 26; 6 x 24 side and 2 x 3 x 24 cap indices.
        PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(); }, 102, 288, {0.5f, 1.0f, 0.5f}},
        PrimitiveCase{"Plane", [] { return Primitives::Plane(); }, 121, 600, {5.0f, 0.0f, 5.0f}},
        PrimitiveCase{"Quad", [] { return Primitives::Quad(); }, 4, 6, {0.5f, 0.5f, 0.0f}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& caseInfo) { return caseInfo.param.name; });

TEST(PrimitiveNormals, PointAwayFromTheCentreOnCurvedShapesAndUpOnThePlane) {
    auto sphere = Primitives::Sphere();
    for (int i = 0; i < sphere->VertexCount(); ++i)
        EXPECT_NEAR(glm::dot(sphere->Normals()[i], glm::normalize(sphere->Vertices()[i])), 1.0f, 1e-4f);
    auto plane = Primitives::Plane();
    for (const Vector3& n : plane->Normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
    auto quad = Primitives::Quad();
    for (const Vector3& n : quad->Normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    auto box = Primitives::Box();
    for (int i = 0; i < box->VertexCount(); ++i) {
        // Each box vertex lies on the face its normal names.
        EXPECT_NEAR(glm::dot(box->Vertices()[i], box->Normals()[i]), 0.5f, 1e-5f);
    }
}

TEST(MeshTest, RecalculatedNormalsMatchTheBuiltOnesAndBadIndicesAreRefused) {
    Mesh mesh("tri");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.IsDrawable());
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    mesh.RecalculateNormals();
    // Clockwise seen from -Z: the normal faces -Z, towards a camera looking along +Z.
    for (const Vector3& n : mesh.Normals()) EXPECT_NEAR(n.z, -1.0f, 1e-6f);
    EXPECT_FALSE(mesh.SetNormals({{0, 0, 1}}));
    const auto before = mesh.Version();
    mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {2, 2, 0}});
    EXPECT_GT(mesh.Version(), before);
    EXPECT_TRUE(mesh.Normals().empty());  // normals of another length are dropped
    EXPECT_FLOAT_EQ(mesh.Bounds().extents.x, 1.0f);
    Mesh copy(mesh);
    EXPECT_NE(copy.Id(), mesh.Id());
}

TEST(PrimitiveNames, RoundTrip) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Cube,
                               PrimitiveType::Plane, PrimitiveType::Quad})
        EXPECT_EQ(ParsePrimitiveType(PrimitiveTypeName(type)), type);
    EXPECT_FALSE(ParsePrimitiveType("Capsule").has_value());
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Cube), Primitives::Shared(PrimitiveType::Cube));
}

}  // namespace
}  // namespace Engine::Render
