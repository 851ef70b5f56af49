#pragma once
// GLSL sources of the GL back-end. They keep to what OpenGL ES 3.0 shaders can also say: the
// version line is the only thing a phone build swaps ("#version 300 es").

namespace Engine::Render::Gl {

// Surfaces: position, normal, uv at locations 0, 1, 2.
extern const char* const MESH_VERTEX;
// Defines LIT and PAINT select the variant.
extern const char* const MESH_FRAGMENT;
// World-space quads (particles, sprites) and screen-space triangles: position, uv, colour.
extern const char* const QUAD_VERTEX;
extern const char* const QUAD_FRAGMENT;
extern const char* const OVERLAY_VERTEX;
extern const char* const OVERLAY_FRAGMENT;

}  // namespace Engine::Render::Gl
