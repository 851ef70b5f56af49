#pragma once
// The families of the drawing components (Engine::Component::Family), by which the scene
// renderer sorts them without type tests. Below 32; the interface toolkit has 32 and up.

#include <cstdint>

namespace Engine::Render {

enum ComponentFamily : std::uint8_t {
    FAMILY_NONE = 0,
    FAMILY_MESH_RENDERER,
    FAMILY_PARTICLE_SYSTEM,
    FAMILY_SPRITE_RENDERER,
    FAMILY_CAMERA,
    FAMILY_LIGHT,
    FAMILY_MESH_FILTER,
};

}  // namespace Engine::Render
