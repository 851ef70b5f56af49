#pragma once
// GameObject: a scene object with a name, a tag, an active flag, a parent and ordered
// children, and ordered components (the first is always its Transform). Scene objects are
// owned by their scene (roots) or their parent; templates (CreateTemplate) belong to no scene
// and never run hooks: they are what prefab files load into and what clones are made from.
// Main thread only; the world is process-wide.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakHandle.h"

namespace Engine {

class Scene;

class GameObject {
public:
    // A new active root object in the active scene (or the scene being built).
    static GameObject* Create(std::string name = "GameObject");
    // A new active object under `parent` with an identity local pose; a template when the
    // parent is one; a root in the active scene when the parent is null.
    static GameObject* Create(std::string name, GameObject* parent);
    // A new inert template root.
    static GameObject* CreateTemplate(std::string name);

    // First active object with this name in the loaded scenes (hierarchy order, scenes in load
    // order, kept objects last); a name with '/' is a path from a root object.
    static GameObject* FindByName(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and all its ancestors, in a scene (always false for templates).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsTemplate() const { return template_; }
    // True once destroyed (DestroyImmediate, or a deferred Destroy that has taken effect).
    bool IsDestroyed() const { return destroyed_; }

    Engine::Transform* Transform() const { return transform_; }
    // The scene holding it; null for templates.
    Engine::Scene* Scene() const { return scene_; }

    // Adds a component; its Awake (and OnEnable) run inside the call when the object is
    // active in the hierarchy. Adding a Transform subclass replaces the transform, keeping
    // its local pose, and answers the new one.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    // Adds several at once; their hooks run after all are in place, in list order.
    void AddComponents(std::vector<std::unique_ptr<Component>> components);
    // Takes every component but the transform out, without hooks. Only for templates and
    // objects whose hooks are suspended (cloning); answers an empty list otherwise (logged).
    std::vector<std::unique_ptr<Component>> TakeComponents();

    // Lookups by class, base or interface (dynamic_cast), in component order.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first component of the family (Component::Family), or null: what GetComponent finds
    // for a class that sets the family, without a type test per component.
    Component* FirstOfFamily(std::uint8_t family) const;
    // This object, then its ancestors; inactive ones skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // Depth-first pre-order, this object first; inactive objects skipped unless
    // includeInactive (for templates "inactive" means an inactive flag on the chain).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<Component*>& Components() const { return components_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const;
    // Moves under `parent` (null: a root of its scene). worldPositionStays keeps the world
    // pose, else the local pose is kept. Refused (logged) for cycles and for mixing
    // templates with scene objects.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // A descendant by relative path "a/b/c" (inactive ones included); null when missing.
    GameObject* Find(std::string_view path) const;
    GameObject* Root() const;
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    WeakHandle<GameObject> Weak() const {
        return WeakHandle<GameObject>::FromParts(const_cast<GameObject*>(this), Detail::FlagOf(this));
    }

    // Every object of the subtree, pre-order, this one first.
    void ForEachInSubtree(const std::function<void(GameObject*)>& visit, bool includeInactive = true);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

private:
    friend struct Detail::World;
    friend class Engine::Transform;
    friend class Engine::Scene;
    friend Detail::WeakFlagRef Detail::FlagOf(const GameObject*);

    GameObject() = default;
    ~GameObject();
    Component* AddComponentImpl(std::unique_ptr<Component> component);
    // Active flags of itself and its ancestors (what lookups use, also on templates).
    bool ActiveChain() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyed_ = false;
    bool destroying_ = false;
    bool pendingDestroy_ = false;
    bool hooksSuspended_ = false;
    Engine::Transform* transform_ = nullptr;
    Engine::Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<Component*> components_;
    mutable Detail::WeakFlagRef flag_;
};

// Destroys at the end of the frame (after `delaySeconds` of game time when given). A second
// call for the same object changes nothing; the Transform cannot be destroyed alone.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);
// Destroys now: OnDisable, then OnDestroy, pre-order; handles read null at once.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the object (its root) across scene loads.
void DontDestroyOnLoad(GameObject* object);
void DontDestroyOnLoad(Component* component);

// Visits every object of the loaded scenes (scene load order, kept objects last), pre-order;
// stops when visit answers false.
void ForEachSceneObject(const std::function<bool(GameObject*)>& visit, bool includeInactive = false);

// Changes whenever what ForEachSceneObject visits may change: objects made, destroyed, moved,
// reordered or (de)activated, components added or removed, scenes made or removed. Lets a
// cache of that walk (the renderer's drawables) be rebuilt only then. Never repeats in a
// process.
std::uint64_t SceneStructureVersion();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachSceneObject(
        [&](GameObject* o) {
            found = o->GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    ForEachSceneObject(
        [&](GameObject* o) {
            for (Component* c : o->Components())
                if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
            return true;
        },
        includeInactive);
    return found;
}

// ---- templates ----

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    return static_cast<T*>(AddComponentImpl(MakeComponent<T>(std::forward<A>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : components_)
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (Component* c : components_)
        if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->ActiveChain()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->ActiveChain()) continue;
        for (Component* c : o->components_)
            if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveChain()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveChain()) return found;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        for (Component* c : o->components_)
            if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if (includeInactive || (*it)->activeSelf_) stack.push_back(*it);
    }
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_ ? owner_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace Engine
