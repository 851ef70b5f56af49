#pragma once
// Component: a part of a scene object (GameObject), owned by it. Behaviour adds the life-cycle
// hooks; Transform is the part every object has. Main thread only.
//
// Inside classes derived from Component the member functions GameObject() and Transform()
// hide the type names: write Engine::GameObject / Engine::Transform there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/WeakHandle.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;
namespace Reflect {
class FieldVisitor;
}
namespace Detail {
struct World;
struct ComponentAccess;
}  // namespace Detail

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component belongs to (null only before it is added).
    Engine::GameObject* GameObject() const { return owner_; }
    Engine::GameObject* Owner() const { return owner_; }
    Engine::Transform* Transform() const;

    // The owner's name and tag.
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // Declares the serialized fields once, for JSON load/save, cloning and listeners.
    virtual void VisitFields(Reflect::FieldVisitor& visitor);

    WeakHandle<Component> Weak() const;
    template <class T>
    WeakHandle<T> WeakAs() const {
        T* cast = dynamic_cast<T*>(const_cast<Component*>(this));
        return WeakHandle<T>::FromParts(cast, Detail::FlagOf(this));
    }

    // True once destroyed (DestroyImmediate, or a deferred Destroy that has taken effect).
    bool IsDestroyed() const { return destroyed_; }

    // A small number that a family of classes sets in its constructor, so a walk that sorts
    // many components (the renderers' after every change of the scenes) reads one byte
    // instead of testing types. 0 for classes of no family.
    std::uint8_t Family() const { return family_; }

    // Lookups on the owner (see GameObject); defined in GameObject.h.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    void SetFamily(std::uint8_t family) { family_ = family; }

private:
    friend struct Detail::World;
    friend struct Detail::ComponentAccess;
    friend class Engine::GameObject;
    friend class Behaviour;
    friend Detail::WeakFlagRef Detail::FlagOf(const Component*);

    Engine::GameObject* owner_ = nullptr;
    mutable Detail::WeakFlagRef flag_;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;  // a deferred Destroy is queued
    bool dying_ = false;           // its destroy hooks are running
    bool behaviour_ = false;       // a Behaviour (set by its constructor): no type test needed
    std::uint8_t family_ = 0;
};

}  // namespace Engine
