/*
 * Mirrors the engine's colliders in one Bullet world and steps it on the engine's fixed step. A
 * collider joins as an Entry, whose Bullet shape and object are built at the next step and rebuilt
 * whenever it is dirty. A step pushes poses, velocities and forces into Bullet, simulates, writes
 * the dynamic bodies back, then compares touching pairs with those of the previous step and
 * reports the new ones. Handlers run last, when no loop over the entries is active, so they may
 * add, disable or destroy colliders.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Connection.h"
#include "platform/engine/FrameEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakHandle.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine::Physics {

namespace {

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// Quaternion's constructor takes w first, while Bullet's takes it last.
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// One collider in the Bullet world.
struct Entry {
    Collider* collider = nullptr;
    WeakHandle<Collider> weak;
    std::unique_ptr<btCollisionShape> shape;
    // Holds a raw pointer to the shape, so it must be destroyed before it; Unbuild resets the two
    // in that order.
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when dynamic
    // Also the mark of a dynamic entry: Step casts the object to btRigidBody only when this is
    // set.
    Rigidbody* body = nullptr;                  // dynamic bodies only
    // The collider's centre times the object's scale, not yet rotated. PoseOf adds it and the
    // write-back in Step subtracts it, so both must use the same value.
    Vector3 scaledCenter{0.0f};
    bool built = false;
    // Own position in World::entries, which lets Remove work without a search.
    std::size_t index = 0;
};

// A touching pair with the smaller id first, so that 7 meeting 3 and 3 meeting 7 are both {3, 7}.
struct Contact {
    std::uint64_t a, b;
    bool operator<(const Contact& o) const { return a < o.a || (a == o.a && b < o.b); }
    bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
};

// Weak handles, because a handler called for an earlier delivery may destroy either collider
// before this one's turn.
struct Delivery {
    WeakHandle<Collider> a, b;
    bool trigger;
};

// Bullet's default pools hold 4,096 contact manifolds and 4,096 collision algorithms (about 4.5
// MB, every page written when the world is made, before any body exists). Past a pool Bullet
// takes each further one from the heap, so a scene with more contacts simulates the same.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct World {
    // The order of these members matters: each one is built from those above it, and they are
    // destroyed in reverse, the dynamics world first.
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Entries are owned here and allocated one by one: Bullet user pointers and the colliders'
    // native handles hold their addresses, which must stay put when the vector grows.
    std::vector<Entry*> entries;
    // Both are sorted and free of duplicates once CollectContacts has filled them, as its binary
    // searches need.
    std::vector<Contact> previous, current;
    std::vector<Delivery> deliveries;
    Connection fixedStep;
    std::uint64_t delivered = 0;

    World() { world.setGravity(btVector3(0.0f, -9.81f, 0.0f)); }
    ~World() {
        for (Entry* e : entries) {
            Unbuild(*e);
            // The colliders may outlive the world; with the handle cleared, their own later Remove
            // does nothing.
            e->collider->SetNative(nullptr);
            delete e;
        }
    }

    void Unbuild(Entry& e) {
        if (e.object) {
            // Bullet keeps rigid bodies in a list of their own, so each kind leaves through its
            // matching call, and before its memory is freed.
            if (auto* rigid = btRigidBody::upcast(e.object.get()))
                world.removeRigidBody(rigid);
            else
                world.removeCollisionObject(e.object.get());
        }
        e.object.reset();
        e.shape.reset();
        e.body = nullptr;
        e.built = false;
    }

    // Bullet places a shape by its centre, the engine by the object's origin. A scaled centre of
    // (2, 0, 0) on an object at the origin turned 90 degrees about z puts the shape at (0, 2, 0).
    btTransform PoseOf(const Entry& e) const {
        const Engine::Transform* t = e.collider->Transform();
        const Quaternion rotation = t->Rotation();
        const Vector3 position = t->Position() + rotation * e.scaledCenter;
        return btTransform(ToBt(rotation), ToBt(position));
    }

    void Build(Entry& e) {
        Unbuild(e);
        Collider* c = e.collider;
        const Vector3 scale = c->Transform()->LossyScale();
        // Must be set before PoseOf is called below, which reads it.
        e.scaledCenter = c->Center() * scale;
        if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            // The lower limit keeps a collider of zero radius or zero scale from making an empty
            // shape.
            e.shape = std::make_unique<btSphereShape>(std::max(1e-4f, sphere->WorldRadius()));
        } else {
            // Every collider that is not a sphere becomes a box of its half extents.
            const Vector3 half = glm::max(c->WorldHalfExtents(), Vector3(1e-4f));
            e.shape = std::make_unique<btBoxShape>(ToBt(half));
        }
        Rigidbody* body = c->GetComponent<Rigidbody>();
        // A disabled or kinematic Rigidbody counts as none, which is why Rigidbody marks the
        // collider dirty when either changes.
        const bool dynamic = body != nullptr && body->IsActiveAndEnabled() && !body->IsKinematic();
        const btTransform pose = PoseOf(e);
        if (dynamic) {
            const float mass = std::max(1e-4f, body->Mass());
            btVector3 inertia(0, 0, 0);
            e.shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
            info.m_startWorldTransform = pose;
            auto rigid = std::make_unique<btRigidBody>(info);
            // A sleeping body would ignore a force or velocity given to it later, so bodies are
            // never put to sleep.
            rigid->setActivationState(DISABLE_DEACTIVATION);
            // The flag has to be set before addRigidBody, which otherwise hands the world's
            // gravity to the body; it also shields the body from later changes of the world's
            // gravity.
            if (!body->UseGravity()) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (body->ContinuousCollision()) {
                const Vector3 half = c->WorldHalfExtents();
                const float radius = std::min(half.x, std::min(half.y, half.z));
                // Bullet sweeps only when a step moves the body farther than the threshold. A ball
                // of radius 0.25 gets a threshold of 0.125 and a swept sphere of 0.225, slightly
                // smaller than the shape itself.
                rigid->setCcdMotionThreshold(radius * 0.5f);
                rigid->setCcdSweptSphereRadius(radius * 0.9f);
            }
            // Carries the last known velocity over, so a rebuild in mid-flight does not stop the
            // body.
            rigid->setLinearVelocity(ToBt(body->Velocity()));
            if (c->IsTrigger())
                rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
            rigid->setUserPointer(&e);
            world.addRigidBody(rigid.get());
            if (!body->UseGravity()) rigid->setGravity(btVector3(0, 0, 0));
            e.body = body;
            e.object = std::move(rigid);
        } else {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(e.shape.get());
            object->setWorldTransform(pose);
            int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            // Contacts are still found for a trigger, but they push nothing.
            if (c->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setCollisionFlags(flags);
            object->setUserPointer(&e);
            // Kinematic colliders never test against each other.
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            e.object = std::move(object);
        }
        e.built = true;
        c->ClearDirty();
    }

    void Step(float seconds) {
        // With no time to simulate, pending forces and set velocities stay stored for the next
        // real step.
        if (seconds <= 0.0f) return;
        for (Entry* e : entries) {
            // Comes first because the code below needs the object, and because a change of mass or
            // kinematic state decides which branch the entry takes.
            if (!e->built || e->collider->Dirty()) Build(*e);
            if (e->body) {
                auto* rigid = static_cast<btRigidBody*>(e->object.get());
                // Only a velocity set from outside is copied in; otherwise Bullet's own value,
                // with the effects of contacts, carries on.
                if (e->body->VelocitySet()) {
                    rigid->setLinearVelocity(ToBt(e->body->Velocity()));
                    e->body->ClearVelocitySet();
                }
                const Vector3 force = e->body->PendingForce();
                if (force != Vector3(0.0f)) rigid->applyCentralForce(ToBt(force));
                e->body->ClearPendingForce();
            } else {
                // Read again at every step, since a parent may have moved the object without
                // marking the collider dirty.
                const btTransform pose = PoseOf(*e);
                e->object->setWorldTransform(pose);
                e->object->setInterpolationWorldTransform(pose);
            }
        }
        // With zero substeps Bullet simulates exactly one step of the given length instead of
        // saving up time for its own fixed step.
        world.stepSimulation(seconds, 0, seconds);
        for (Entry* e : entries) {
            if (!e->body) continue;
            auto* rigid = static_cast<btRigidBody*>(e->object.get());
            const btTransform& pose = rigid->getWorldTransform();
            const Quaternion rotation = FromBt(pose.getRotation());
            e->collider->Transform()->SetPositionAndRotation(
                FromBt(pose.getOrigin()) - rotation * e->scaledCenter, rotation);
            // Stored before the contacts are delivered, so a velocity set by a handler is not
            // overwritten and acts in the next step.
            e->body->StoreState(FromBt(rigid->getLinearVelocity()), FromBt(rigid->getAngularVelocity()));
        }
        CollectContacts();
        Deliver();
    }

    void CollectContacts() {
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int p = 0; p < m->getNumContacts() && !touching; ++p)
                touching = m->getContactPoint(p).getDistance() < 0.001f;
            if (!touching) continue;
            auto* ea = static_cast<Entry*>(m->getBody0()->getUserPointer());
            auto* eb = static_cast<Entry*>(m->getBody1()->getUserPointer());
            if (!ea || !eb) continue;
            std::uint64_t a = ea->collider->Id(), b = eb->collider->Id();
            if (a > b) std::swap(a, b);
            current.push_back({a, b});
        }
        // Sorting is needed both for unique, which drops only neighbouring repeats, and for the
        // searches here and in the next step.
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end()), current.end());
        deliveries.clear();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            auto* ea = static_cast<Entry*>(m->getBody0()->getUserPointer());
            auto* eb = static_cast<Entry*>(m->getBody1()->getUserPointer());
            if (!ea || !eb) continue;
            std::uint64_t a = ea->collider->Id(), b = eb->collider->Id();
            if (a > b) std::swap(a, b);
            const Contact key{a, b};
            if (!std::binary_search(current.begin(), current.end(), key)) continue;
            // Already touching in the previous step. With pairs {1, 2} before and {1, 2}, {1, 3}
            // now, only {1, 3} is reported.
            if (std::binary_search(previous.begin(), previous.end(), key)) continue;
            const bool triggerA = ea->collider->IsTrigger(), triggerB = eb->collider->IsTrigger();
            // Two triggers do not report each other, though the pair stays in the contact list.
            if (triggerA && triggerB) continue;
            // A manifold can repeat a pair; deliver it once.
            bool seen = false;
            for (const Delivery& d : deliveries)
                if ((d.a.Get() == ea->collider && d.b.Get() == eb->collider) ||
                    (d.a.Get() == eb->collider && d.b.Get() == ea->collider))
                    seen = true;
            if (!seen) deliveries.push_back({ea->weak, eb->weak, triggerA || triggerB});
        }
        // The new list becomes the reference for the next step; the old one keeps its memory and
        // is cleared before it is filled again.
        std::swap(previous, current);
    }

    // Calls the listeners on self's object. The raw pointer to other is passed on only after its
    // weak handle has proved it alive in that same round of the loop.
    static void Tell(Collider* self, Collider* other, bool trigger) {
        const WeakHandle<Engine::GameObject> object = self->GameObject()->Weak();
        const WeakHandle<Collider> otherHandle = other->WeakAs<Collider>();
        // A handler may destroy either object: look again before every call.
        for (std::size_t i = 0; object.Get() && otherHandle.Get() && i < object.Get()->Components().size();
             ++i) {
            Component* component = object.Get()->Components()[i];
            auto* listener = dynamic_cast<IContactListener*>(component);
            if (!listener || component->IsDestroyed()) continue;
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
            if (trigger)
                listener->OnTriggerEnter(other);
            else
                listener->OnCollisionEnter(other);
        }
    }

    void Deliver() {
        // Handlers may disable or destroy colliders: every delivery checks both ends first.
        for (std::size_t i = 0; i < deliveries.size(); ++i) {
            Collider* a = deliveries[i].a.Get();
            Collider* b = deliveries[i].b.Get();
            if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
            const bool trigger = deliveries[i].trigger;
            // Counts the pair once, although both sides are told.
            ++delivered;
            Tell(a, b, trigger);
            // The handlers on a's side may have destroyed or disabled either collider, and the
            // handles must be checked before a and b are used again.
            if (deliveries[i].a.Get() && deliveries[i].b.Get() && a->IsActiveAndEnabled() &&
                b->IsActiveAndEnabled())
                Tell(b, a, trigger);
        }
        deliveries.clear();
    }
};

std::unique_ptr<World>& TheWorld() {
    static std::unique_ptr<World> world;
    return world;
}

// Kept apart from the world so that gravity can be set before the first collider creates it.
Vector3& GravitySetting() {
    static Vector3 gravity{0.0f, -9.81f, 0.0f};
    return gravity;
}

// Creates the world on first use and makes sure it listens to the fixed step. The connection is
// checked on every call, so a lost one is replaced the next time the world is needed.
World& ThePhysicsWorld() {
    auto& world = TheWorld();
    if (!world) {
        world = std::make_unique<World>();
        world->world.setGravity(ToBt(GravitySetting()));
    }
    if (!world->fixedStep.Connected())
        world->fixedStep = FrameEvents::FixedStep().Subscribe([] { PhysicsWorld::Step(Time::DeltaTime()); });
    return *world;
}

}  // namespace

Vector3 PhysicsWorld::Gravity() {
    return GravitySetting();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    GravitySetting() = gravity;
    if (TheWorld()) TheWorld()->world.setGravity(ToBt(gravity));
}

void PhysicsWorld::Add(Collider* collider) {
    // A non-null native handle means the collider is already in the world, so adding it twice
    // makes no second entry.
    if (!collider || collider->Native()) return;
    World& w = ThePhysicsWorld();
    auto* e = new Entry;
    e->collider = collider;
    e->weak = collider->WeakAs<Collider>();
    e->index = w.entries.size();
    w.entries.push_back(e);
    collider->SetNative(e);
}

void PhysicsWorld::Remove(Collider* collider) {
    if (!collider || !collider->Native() || !TheWorld()) return;
    World& w = *TheWorld();
    auto* e = static_cast<Entry*>(collider->Native());
    w.Unbuild(*e);
    const std::size_t index = e->index;
    // The last entry takes the freed place and learns its new index: removing A from A, B, C
    // leaves C, B. If the removed entry is itself the last, it is copied onto itself and then
    // popped.
    w.entries[index] = w.entries.back();
    w.entries[index]->index = index;
    w.entries.pop_back();
    collider->SetNative(nullptr);
    delete e;
}

void PhysicsWorld::Step(float seconds) {
    ThePhysicsWorld().Step(seconds);
}

int PhysicsWorld::ColliderCount() {
    return TheWorld() ? static_cast<int>(TheWorld()->entries.size()) : 0;
}

std::uint64_t PhysicsWorld::ContactsDelivered() {
    return TheWorld() ? TheWorld()->delivered : 0;
}

}  // namespace Engine::Physics
