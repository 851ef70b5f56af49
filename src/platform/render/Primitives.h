#pragma once
// Procedural meshes in the engine's usual sizes: a unit cube, a sphere of diameter 1, a
// cylinder of diameter 1 and height 2, a 10 x 10 plane facing up and a unit quad facing -Z (a
// camera looking along +Z sees its front). All centred on the origin, with normals and texture
// coordinates.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace Engine {
class GameObject;
}

namespace Engine::Render {

enum class PrimitiveType { Sphere = 0, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// "Sphere", "Cylinder", "Cube", "Plane", "Quad".
const char* PrimitiveTypeName(PrimitiveType type);
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);

namespace Primitives {

// Flat-shaded box: 4 vertices and 2 triangles per face.
std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));
// Latitude-longitude sphere: (longitude + 1) x (latitude + 1) vertices, no degenerate
// triangles at the poles.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
// Side of `segments` quads plus two capped discs.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Grid in the XZ plane with `subdivisions` cells a side, normal +Y.
std::shared_ptr<Mesh> Plane(float size = 10.0f, int subdivisions = 10);
std::shared_ptr<Mesh> Quad(float size = 1.0f);

// One shared mesh per type, made on first use (what CreatePrimitive and scene files use).
std::shared_ptr<Mesh> Shared(PrimitiveType type);

}  // namespace Primitives

// A new object in the active scene with a MeshFilter holding the shared mesh and a
// MeshRenderer with the default lit material.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = {});

}  // namespace Engine::Render
