#pragma once
// PhysicsWorld: the one 3D physics world, stepped on the engine's fixed step (so it stands
// still while the time scale is 0). Each step: colliders that changed join again, kinematic
// colliders move to their transforms, forces apply, Bullet steps, dynamic bodies write their
// poses back, and contacts that began in this step are delivered to the objects'
// IContactListener behaviours. Main thread only.

#include <cstdint>

#include "platform/engine/MathTypes.h"

namespace Engine::Physics {

class Collider;

class PhysicsWorld {
public:
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // Called by colliders as they are enabled and disabled.
    static void Add(Collider* collider);
    static void Remove(Collider* collider);

    // One step of `seconds` now (the fixed step calls this; tests may too).
    static void Step(float seconds);

    // Colliders in the world and contacts delivered since start-up (for tests and benches).
    static int ColliderCount();
    static std::uint64_t ContactsDelivered();
};

}  // namespace Engine::Physics
