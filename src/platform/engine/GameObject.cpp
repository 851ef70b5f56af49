#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine {

using Detail::TheWorld;

namespace Detail {
WeakFlagRef FlagOf(const GameObject* object) {
    if (!object || object->destroyed_) return {};
    if (object->flag_.Empty()) object->flag_ = WeakFlagRef::Make();
    return object->flag_;
}
}  // namespace Detail

namespace {

std::string_view NextSegment(std::string_view& path) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return segment;
}

GameObject* FindActiveByName(GameObject* go, std::string_view name) {
    if (!go->ActiveInHierarchy()) return nullptr;
    if (go->Name() == name) return go;
    for (GameObject* child : go->Children())
        if (GameObject* found = FindActiveByName(child, name)) return found;
    return nullptr;
}

bool VisitTree(GameObject* go, const std::function<bool(GameObject*)>& visit, bool includeInactive) {
    if (!includeInactive && !go->ActiveInHierarchy()) return true;
    if (!visit(go)) return false;
    // Index loop: a visitor may add children.
    for (std::size_t i = 0; i < go->Children().size(); ++i)
        if (!VisitTree(go->Children()[i], visit, includeInactive)) return false;
    return true;
}

}  // namespace

GameObject::~GameObject() {
    Detail::SceneStructureChanged();
    flag_.Kill();
    for (Component* c : components_) {
        c->flag_.Kill();
        delete c;
    }
    components_.clear();
    for (GameObject* child : children_) delete child;
    children_.clear();
    --TheWorld().objectCount;
}

GameObject* GameObject::Create(std::string name) {
    return TheWorld().NewObject(std::move(name), nullptr, false);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return TheWorld().NewObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return TheWorld().NewObject(std::move(name), nullptr, true);
}

GameObject* GameObject::FindByName(std::string_view name) {
    if (name.empty()) return nullptr;
    if (name.find('/') != std::string_view::npos) {
        std::string_view path = name;
        if (path.front() == '/') path.remove_prefix(1);
        std::string_view rootName = NextSegment(path);
        GameObject* found = nullptr;
        ForEachSceneObject(
            [&](GameObject* go) {
                if (go->Parent() || go->Name() != rootName) return true;
                GameObject* candidate = path.empty() ? go : go->Find(path);
                if (candidate && candidate->ActiveInHierarchy()) found = candidate;
                return found == nullptr;
            },
            false);
        return found;
    }
    auto& w = TheWorld();
    for (auto& scene : w.scenes)
        for (GameObject* root : scene->roots_)
            if (GameObject* found = FindActiveByName(root, name)) return found;
    for (GameObject* root : w.keptScene->roots_)
        if (GameObject* found = FindActiveByName(root, name)) return found;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachSceneObject(
        [&](GameObject* go) {
            if (go->tag_ == tag) found = go;
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachSceneObject(
        [&](GameObject* go) {
            if (go->tag_ == tag) found.push_back(go);
            return true;
        },
        false);
    return found;
}

Component* GameObject::FirstOfFamily(std::uint8_t family) const {
    for (Component* c : components_)
        if (c->Family() == family) return c;
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;  // no change: the renderers' lists stand
    Detail::SceneStructureChanged();
    activeSelf_ = active;
    if (template_) return;
    TheWorld().PropagateActivity(this);
    if (parent_ && !parent_->destroyed_) parent_->transform_->OnChildrenChanged();
}

bool GameObject::ActiveChain() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    return AddComponentImpl(std::move(component));
}

Component* GameObject::AddComponentImpl(std::unique_ptr<Component> component) {
    Detail::SceneStructureChanged();
    if (!component) {
        Log::Error("AddComponent: no component given for '" + name_ + "'");
        return nullptr;
    }
    if (destroyed_ || destroying_) {
        Log::Error("AddComponent: '" + name_ + "' is destroyed");
        return nullptr;
    }
    if (component->owner_) {
        Log::Error("AddComponent: the component already belongs to '" + component->owner_->name_ + "'");
        component.release();  // still owned by its object
        return nullptr;
    }
    auto& w = TheWorld();
    Detail::World::Scope scope;
    if (auto* replacement = dynamic_cast<Engine::Transform*>(component.get())) {
        Engine::Transform* old = transform_;
        replacement->CopyFrom(*old);
        replacement->owner_ = this;
        component.release();
        components_[0] = replacement;
        transform_ = replacement;
        old->destroyed_ = true;
        old->flag_.Kill();
        w.deadComponents.push_back(old);
        return replacement;
    }
    Component* raw = component.release();
    raw->owner_ = this;
    components_.push_back(raw);
    if (auto* b = Detail::World::AsBehaviour(raw)) w.RefreshBehaviour(b);
    return raw;
}

void GameObject::AddComponents(std::vector<std::unique_ptr<Component>> components) {
    Detail::SceneStructureChanged();
    Detail::World::Scope scope;
    bool wasSuspended = hooksSuspended_;
    hooksSuspended_ = true;
    for (auto& c : components) AddComponentImpl(std::move(c));
    hooksSuspended_ = wasSuspended;
    if (!template_ && !wasSuspended) TheWorld().RefreshObject(this);
}

std::vector<std::unique_ptr<Component>> GameObject::TakeComponents() {
    Detail::SceneStructureChanged();
    std::vector<std::unique_ptr<Component>> taken;
    if (!template_ && !hooksSuspended_) {
        Log::Error("TakeComponents: '" + name_ + "' is a live scene object");
        return taken;
    }
    auto& w = TheWorld();
    for (std::size_t i = 1; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (auto* b = Detail::World::AsBehaviour(c)) w.ForgetBehaviour(b);
        c->owner_ = nullptr;
        taken.emplace_back(c);
    }
    components_.resize(1);
    return taken;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (destroyed_ || parent == parent_) return;
    Detail::SceneStructureChanged();
    if (parent && parent->destroyed_) {
        Log::Error("SetParent: the new parent of '" + name_ + "' is destroyed");
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + name_ + "' cannot be parented under itself or its descendant");
        return;
    }
    if (parent && parent->template_ != template_) {
        Log::Error("SetParent: '" + name_ + "' cannot mix templates and scene objects");
        return;
    }
    auto& w = TheWorld();
    Detail::World::Scope scope;
    Vector3 position{}, scale{};
    Quaternion rotation{};
    if (worldPositionStays) {
        position = transform_->Position();
        rotation = transform_->Rotation();
        scale = transform_->LossyScale();
    }
    w.Unlink(this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        if (!template_) w.SetSceneRecursive(this, parent->scene_);
        parent->transform_->OnChildrenChanged();
    } else if (template_) {
        w.templates.push_back(this);
    } else {
        scene_->roots_.push_back(this);
    }
    if (worldPositionStays) {
        transform_->SetPosition(position);
        transform_->SetRotation(rotation);
        Vector3 parentScale = parent ? parent->transform_->LossyScale() : Vector3(1.0f);
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_->SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    transform_->OnParentChanged();
    if (!template_) w.PropagateActivity(this);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    if (path.empty()) return const_cast<GameObject*>(this);
    while (!path.empty()) {
        std::string_view segment = NextSegment(path);
        if (segment.empty()) continue;
        const GameObject* next = nullptr;
        for (GameObject* child : current->children_)
            if (child->name_ == segment) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::Root() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<GameObject*>(o);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

int GameObject::SiblingIndex() const {
    const std::vector<GameObject*>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (template_)
        list = &TheWorld().templates;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<GameObject*>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (template_)
        list = &TheWorld().templates;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (it - list->begin() != index) {  // the same place leaves the renderers' lists standing
        Detail::SceneStructureChanged();
        list->erase(it);
        list->insert(list->begin() + index, this);
    }
    if (parent_) parent_->transform_->OnChildrenChanged();
}

void GameObject::ForEachInSubtree(const std::function<void(GameObject*)>& visit, bool includeInactive) {
    Detail::World::Scope scope;
    VisitTree(
        this,
        [&](GameObject* go) {
            visit(go);
            return true;
        },
        includeInactive || template_);
}

// ---------------------------------------------------------------- free functions

void Destroy(GameObject* object, float delaySeconds) {
    auto& w = TheWorld();
    if (!object || w.tearingDown || object->IsDestroyed()) return;
    Detail::PendingDestroy entry;
    entry.object = object->Weak();
    if (delaySeconds > 0.0f) {
        entry.due = w.time.game + delaySeconds;
        w.QueueDestroy(std::move(entry), true);
        return;
    }
    w.QueueDestroy(std::move(entry), false);
}

void Destroy(Component* component, float delaySeconds) {
    auto& w = TheWorld();
    if (!component || w.tearingDown || component->IsDestroyed()) return;
    if (component->Owner() && component == component->Owner()->Transform()) {
        Log::Error("Cannot destroy the Transform of '" + component->Owner()->Name() +
                   "'; destroy the object instead");
        return;
    }
    Detail::PendingDestroy entry;
    entry.component = component->Weak();
    if (delaySeconds > 0.0f) {
        entry.due = w.time.game + delaySeconds;
        w.QueueDestroy(std::move(entry), true);
        return;
    }
    w.QueueDestroy(std::move(entry), false);
}

void DestroyImmediate(GameObject* object) {
    TheWorld().DestroyObjectNow(object);
}

void DestroyImmediate(Component* component) {
    Detail::World::Scope scope;
    TheWorld().DestroyComponentNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (object->IsTemplate()) {
        Log::Error("DontDestroyOnLoad: '" + object->Name() + "' is a template");
        return;
    }
    GameObject* root = object->Root();
    if (root != object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root '" + root->Name() +
                     "' of '" + object->Name() + "'");
    TheWorld().KeepAcrossLoads(root);
}

void DontDestroyOnLoad(Component* component) {
    if (component) DontDestroyOnLoad(component->GameObject());
}

namespace {
std::uint64_t sceneStructureVersion = 1;  // main thread only, like the objects
}  // namespace

void Detail::SceneStructureChanged() {
    ++sceneStructureVersion;
}

std::uint64_t SceneStructureVersion() {
    return sceneStructureVersion;
}

void ForEachSceneObject(const std::function<bool(GameObject*)>& visit, bool includeInactive) {
    auto& w = TheWorld();
    Detail::World::Scope scope;  // a visitor may destroy objects; keep them readable
    std::vector<Scene*> order;
    for (auto& s : w.scenes) order.push_back(s.get());
    order.push_back(w.keptScene.get());
    for (Scene* scene : order) {
        std::vector<GameObject*> roots = scene->RootGameObjects();
        for (GameObject* root : roots)
            if (!root->IsDestroyed() && !VisitTree(root, visit, includeInactive)) return;
    }
}

}  // namespace Engine
