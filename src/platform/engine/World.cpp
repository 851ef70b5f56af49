#include "platform/engine/World.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/engine/MainThread.h"
#include "platform/engine/Runner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine {
namespace Detail {
World* g_world = nullptr;

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (std::size_t i = 0; i < root->Children().size(); ++i) CollectSubtree(root->Children()[i], out);
}

}  // namespace

World& CreateWorld() {
    if (!g_world) g_world = new World();
    return *g_world;
}

World::World() {
    fallbackClockStart = SteadySeconds();
    keptScene.reset(new Scene("DontDestroyOnLoad", nextSceneHandle++));
    keptScene->loaded_ = true;
    scenes.emplace_back(new Scene("Untitled", nextSceneHandle++));
    scenes.back()->loaded_ = true;
    activeScene = scenes.back().get();
    slots.reserve(64);
    startQueue.reserve(64);
}

World::~World() = default;

// ---------------------------------------------------------------- scopes

// Every operation on scene objects and components enters a scope, so this one check covers them.
World::Scope::Scope() : world(&TheWorld()) {
    BREVANTO_CHECK_MAIN_THREAD("the scene objects");
    ++world->depth;
}

World::Scope::~Scope() {
    if (world != g_world) return;  // the world was reset inside the scope
    if (--world->depth == 0) world->Flush();
}

void World::Flush() {
    if (flushing || tearingDown) return;
    flushing = true;
    while (!deadObjects.empty() || !deadComponents.empty() || !deadScenes.empty()) {
        std::vector<GameObject*> objects;
        objects.swap(deadObjects);
        std::vector<Component*> components;
        components.swap(deadComponents);
        std::vector<std::unique_ptr<Scene>> scenesToFree;
        scenesToFree.swap(deadScenes);
        for (Component* c : components) delete c;
        for (GameObject* go : objects) delete go;
    }
    flushing = false;
}

// ---------------------------------------------------------------- hooks

void World::CallHook(Behaviour* b, void (Behaviour::*hook)()) {
    if (tearingDown) return;
    Scope scope;
    try {
        (b->*hook)();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void World::CallHook(Behaviour* b, void (Behaviour::*hook)(bool), bool value) {
    if (tearingDown) return;
    Scope scope;
    try {
        (b->*hook)(value);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

bool World::Eligible(const GameObject* go) const {
    return !tearingDown && !go->template_ && !go->hooksSuspended_ && !go->destroying_ && !go->destroyed_;
}

void World::Disable(Behaviour* b) {
    b->live_ = false;
    Unregister(b);
    CallHook(b, &Behaviour::OnDisable);
}

void World::RefreshBehaviour(Behaviour* b) {
    if (b->destroyed_ || b->dying_ || !b->owner_) return;
    GameObject* go = b->owner_;
    if (!Eligible(go)) return;
    if (!go->activeInHierarchy_) {
        if (b->live_) Disable(b);
        return;
    }
    if (!b->awoken_) {
        b->awoken_ = true;
        CallHook(b, &Behaviour::Awake);
        // Awake may have changed anything; look again with fresh eyes.
        RefreshBehaviour(b);
        return;
    }
    if (b->enabled_ && !b->live_) {
        b->live_ = true;
        Register(b);
        CallHook(b, &Behaviour::OnEnable);
    } else if (!b->enabled_ && b->live_) {
        Disable(b);
    }
}

void World::RefreshObject(GameObject* go) {
    if (!Eligible(go)) return;
    // A snapshot: hooks may add or destroy components; destroyed ones stay readable until
    // the outermost scope ends.
    Scope scope;
    std::vector<Component*> snapshot = go->components_;
    for (Component* c : snapshot) {
        if (c->destroyed_ || c->owner_ != go) continue;
        if (auto* b = World::AsBehaviour(c)) RefreshBehaviour(b);
    }
}

void World::RefreshSubtree(GameObject* root) {
    Scope scope;
    std::vector<GameObject*> order;
    CollectSubtree(root, order);
    for (GameObject* go : order)
        if (!go->destroyed_ && !go->destroying_) RefreshObject(go);
}

void World::PropagateActivity(GameObject* root) {
    SceneStructureChanged();
    if (root->template_ || root->destroyed_) return;
    Scope scope;
    std::vector<GameObject*> changed;
    // Recompute the cached flags first, so every hook sees the final hierarchy state.
    std::function<void(GameObject*, bool)> update = [&](GameObject* go, bool parentActive) {
        bool now = parentActive && go->activeSelf_ && !go->destroying_;
        if (now == go->activeInHierarchy_) return;
        go->activeInHierarchy_ = now;
        changed.push_back(go);
        for (GameObject* child : go->children_) update(child, now);
    };
    update(root, root->parent_ ? root->parent_->activeInHierarchy_ : root->scene_ != nullptr);
    for (GameObject* go : changed) {
        if (go->activeInHierarchy_ || go->destroyed_) continue;
        for (Component* c : go->components_)
            if (auto* b = World::AsBehaviour(c)) StopAllRoutines(b);
    }
    for (GameObject* go : changed)
        if (!go->destroyed_) RefreshObject(go);
}

// ---------------------------------------------------------------- per-frame lists

void World::Register(Behaviour* b) {
    if (!b->started_)
        QueueStart(b);
    else
        AddToLists(b);
}

void World::Unregister(Behaviour* b) {
    RemoveFromLists(b);
    UnqueueStart(b);
}

void World::QueueStart(Behaviour* b) {
    if (b->startIndex_ >= 0) return;
    b->startIndex_ = static_cast<int>(startQueue.size());
    startQueue.push_back(b);
}

void World::UnqueueStart(Behaviour* b) {
    if (b->startIndex_ < 0) return;
    startQueue[static_cast<std::size_t>(b->startIndex_)] = nullptr;
    b->startIndex_ = -1;
}

void World::AddToLists(Behaviour* b) {
    for (int k = 0; k < 3; ++k) {
        if (!(b->frameHooks_ & (1u << k)) || b->listIndex_[k] >= 0) continue;
        HookList& list = lists[k];
        if (list.iterating > 0 && list.items.size() == list.items.capacity()) {
            // A pass walks the full buffer: it keeps it, and the list goes on in a larger copy.
            std::vector<Behaviour*> larger;
            larger.reserve(std::max<std::size_t>(16, 2 * list.items.size()));
            larger.assign(list.items.begin(), list.items.end());
            list.walked.push_back(std::move(list.items));
            list.items = std::move(larger);
        }
        b->listIndex_[k] = static_cast<int>(list.items.size());
        list.items.push_back(b);
    }
}

void World::RemoveFromLists(Behaviour* b) {
    for (int k = 0; k < 3; ++k) {
        int index = b->listIndex_[k];
        if (index < 0) continue;
        const auto at = static_cast<std::size_t>(index);
        lists[k].items[at] = nullptr;
        for (std::vector<Behaviour*>& walked : lists[k].walked)
            if (at < walked.size()) walked[at] = nullptr;
        lists[k].dirty = true;
        b->listIndex_[k] = -1;
    }
}

void World::Compact(HookList& list, int kind) {
    if (list.iterating > 0 || !list.dirty) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        Behaviour* b = list.items[i];
        if (!b) continue;
        b->listIndex_[kind] = static_cast<int>(out);
        list.items[out++] = b;
    }
    list.items.resize(out);
    list.dirty = false;
}

void World::RunStarts() {
    Scope scope;
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Behaviour* b = startQueue[i];
        if (!b) continue;
        startQueue[i] = nullptr;
        b->startIndex_ = -1;
        if (!b->live_ || b->started_ || b->destroyed_) continue;
        b->started_ = true;
        CallHook(b, &Behaviour::Start);
        if (b->live_ && !b->destroyed_) AddToLists(b);
    }
    startQueue.clear();
}

template <int Kind, void (Behaviour::*Hook)()>
void World::RunList() {
    constexpr std::size_t PREFETCH_AHEAD = 8;
    HookList& list = lists[Kind];
    Compact(list, Kind);
    Scope scope;
    ++list.iterating;
    // Behaviours added during the pass wait for the next one. The buffer stays where it is
    // while the pass walks it (see AddToLists), so it is not looked up again after each
    // hook, which costs the loop a tenth of its time.
    const std::size_t count = list.items.size();
    Behaviour* const* items = list.items.data();
    for (std::size_t i = 0; i < count; ++i) {
        // The behaviours lie wherever they were made: start fetching the one a few places on
        // (its first line holds what the call reads first) while this one runs.
        if (i + PREFETCH_AHEAD < count) [[likely]]
            __builtin_prefetch(items[i + PREFETCH_AHEAD]);
        Behaviour* b = items[i];
        if (!b) continue;
        try {
            (b->*Hook)();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    if (--list.iterating == 0) list.walked.clear();
    Compact(list, Kind);
}

void World::ForgetBehaviour(Behaviour* b) {
    if (tearingDown) return;
    Unregister(b);
    if (b->routineCount_ > 0) StopAllRoutines(b);
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, GameObject* parent, bool asTemplate) {
    BREVANTO_CHECK_MAIN_THREAD("the scene objects");
    SceneStructureChanged();
    if (parent && parent->destroyed_) {
        Log::Error("Cannot create '" + name + "' under the destroyed object '" + parent->name_ + "'");
        parent = nullptr;
    }
    auto* go = new GameObject();
    ++objectCount;
    go->name_ = std::move(name);
    auto* transform = new Transform();
    transform->owner_ = go;
    go->transform_ = transform;
    go->components_.push_back(transform);
    if (parent) {
        go->parent_ = parent;
        go->template_ = parent->template_;
        go->scene_ = parent->scene_;
        go->activeInHierarchy_ = !go->template_ && parent->activeInHierarchy_;
        parent->children_.push_back(go);
        parent->transform_->OnChildrenChanged();
    } else if (asTemplate) {
        go->template_ = true;
        templates.push_back(go);
    } else {
        Scene* scene = CreationScene();
        go->scene_ = scene;
        go->activeInHierarchy_ = true;
        scene->roots_.push_back(go);
    }
    if (!go->template_ && (suspendDepth > 0 || (parent && parent->hooksSuspended_))) {
        go->hooksSuspended_ = true;
        suspended.push_back(go);
    }
    return go;
}

void World::Unlink(GameObject* go) {
    SceneStructureChanged();
    auto erase = [go](std::vector<GameObject*>& v) {
        auto it = std::find(v.begin(), v.end(), go);
        if (it != v.end()) v.erase(it);
    };
    if (go->parent_) {
        erase(go->parent_->children_);
        if (!go->parent_->destroyed_) go->parent_->transform_->OnChildrenChanged();
    } else if (go->template_) {
        erase(templates);
    } else if (go->scene_) {
        erase(go->scene_->roots_);
    }
    go->parent_ = nullptr;
}

void World::SetSceneRecursive(GameObject* go, Scene* scene) {
    SceneStructureChanged();
    go->scene_ = scene;
    for (GameObject* child : go->children_) SetSceneRecursive(child, scene);
}

void World::KeepAcrossLoads(GameObject* root) {
    SceneStructureChanged();
    if (root->scene_ == keptScene.get()) return;
    Unlink(root);
    keptScene->roots_.push_back(root);
    SetSceneRecursive(root, keptScene.get());
}

void World::DestroyObjectNow(GameObject* root) {
    SceneStructureChanged();
    if (!root || root->destroyed_ || root->destroying_ || tearingDown) return;
    Scope scope;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) go->destroying_ = true;

    // Routines end first, then OnDisable, then OnDestroy, each pre-order.
    for (GameObject* go : subtree)
        for (Component* c : go->components_)
            if (auto* b = World::AsBehaviour(c)) StopAllRoutines(b);
    for (GameObject* go : subtree) {
        std::vector<Component*> snapshot = go->components_;
        for (Component* c : snapshot) {
            auto* b = World::AsBehaviour(c);
            if (b && !b->destroyed_ && b->live_) Disable(b);
        }
    }
    for (GameObject* go : subtree) {
        std::vector<Component*> snapshot = go->components_;
        for (Component* c : snapshot) {
            auto* b = World::AsBehaviour(c);
            if (!b || b->destroyed_ || !b->awoken_ || b->owner_ != go) continue;
            b->awoken_ = false;  // OnDestroy once
            CallHook(b, &Behaviour::OnDestroy);
        }
    }
    // Children made by those hooks go the same way.
    for (GameObject* go : subtree) {
        std::vector<GameObject*> late;
        for (GameObject* child : go->children_)
            if (!child->destroying_) late.push_back(child);
        for (GameObject* child : late) DestroyObjectNow(child);
    }

    subtree.clear();
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        for (Component* c : go->components_) {
            if (auto* b = World::AsBehaviour(c)) {
                Unregister(b);
                if (b->routineCount_ > 0) StopAllRoutines(b);
            }
            c->destroyed_ = true;
            c->flag_.Kill();
        }
        go->destroyed_ = true;
        go->activeInHierarchy_ = false;
        go->flag_.Kill();
    }
    Unlink(root);
    deadObjects.push_back(root);
}

void World::DestroyComponentNow(Component* c) {
    SceneStructureChanged();
    if (!c || c->destroyed_ || tearingDown) return;
    if (!c->owner_) return;
    if (c == c->owner_->transform_) {
        Log::Error("Cannot destroy the Transform of '" + c->owner_->name_ + "'; destroy the object instead");
        return;
    }
    Scope scope;
    if (c->dying_) return;
    GameObject* go = c->owner_;
    c->dying_ = true;
    if (auto* b = World::AsBehaviour(c)) {
        StopAllRoutines(b);
        if (b->live_) Disable(b);
        if (b->awoken_ && !b->destroyed_) {
            b->awoken_ = false;
            CallHook(b, &Behaviour::OnDestroy);
        }
        Unregister(b);
        if (b->routineCount_ > 0) StopAllRoutines(b);
    }
    if (c->destroyed_) return;  // destroyed with its object by a hook above
    c->destroyed_ = true;
    c->flag_.Kill();
    auto it = std::find(go->components_.begin(), go->components_.end(), c);
    if (it != go->components_.end()) go->components_.erase(it);
    deadComponents.push_back(c);
}

void World::QueueDestroy(PendingDestroy entry, bool delayed) {
    if (delayed)
        delayedDestroys.push_back(std::move(entry));
    else
        destroyQueue.push_back(std::move(entry));
}

void World::ProcessDestroys() {
    Scope scope;
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        if (delayedDestroys[i].due <= time.game + TIME_SLACK) {
            PendingDestroy entry = std::move(delayedDestroys[i]);
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            destroyQueue.push_back(std::move(entry));
        } else {
            ++i;
        }
    }
    // Destroys asked for by OnDestroy hooks run in the same pass.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        PendingDestroy entry = destroyQueue[i];
        if (GameObject* go = entry.object.Get())
            DestroyObjectNow(go);
        else if (Component* c = entry.component.Get())
            DestroyComponentNow(c);
    }
    destroyQueue.clear();
}

void World::EndSuspension() {
    SceneStructureChanged();
    std::vector<GameObject*> list;
    list.swap(suspended);
    std::vector<GameObject*> roots;
    for (GameObject* go : list)
        if (!go->destroyed_ && (!go->parent_ || !go->parent_->hooksSuspended_)) roots.push_back(go);
    for (GameObject* go : list) go->hooksSuspended_ = false;
    Scope scope;
    for (GameObject* root : roots)
        if (!root->destroyed_ && !root->destroying_) RefreshSubtree(root);
}

// ---------------------------------------------------------------- time and frame

double World::RealNow() const {
    if (clockOwner) return clockOwner->ClockSeconds();
    return SteadySeconds() - fallbackClockStart;
}

void World::AdvanceTime(double unscaledDelta) {
    if (unscaledDelta < 0.0) unscaledDelta = 0.0;
    ++time.frame;
    time.unscaledDelta = unscaledDelta;
    time.unscaled += unscaledDelta;
    time.delta = std::min(unscaledDelta, time.maxDelta) * time.scale;
    time.game += time.delta;
}

void World::RaiseSafely(Event<>& event) {
    Scope scope;
    try {
        event.Raise();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void World::RunFrame(double unscaledDelta) {
    Scope scope;
    inFrame = true;
    MainThread::Drain();
    AdvanceTime(unscaledDelta);
    ProcessSceneOps();
    RaiseSafely(beforeUpdate);

    RunStarts();
    time.fixedAccumulator += time.delta;
    while (time.fixedDelta > 0.0 && time.fixedAccumulator + TIME_SLACK >= time.fixedDelta) {
        time.fixedAccumulator -= time.fixedDelta;
        time.inFixed = true;
        RunList<FIXED_LIST, &Behaviour::FixedUpdate>();
        RaiseSafely(fixedStep);
        time.inFixed = false;
    }
    if (time.fixedAccumulator < 0.0) time.fixedAccumulator = 0.0;

    RunStarts();
    RunList<UPDATE_LIST, &Behaviour::Update>();
    RunRoutinePass(false);
    RunList<LATE_LIST, &Behaviour::LateUpdate>();
    RaiseSafely(render);
    RunRoutinePass(true);
    ProcessDestroys();
    RaiseSafely(frameEnd);
    inFrame = false;
}

// ---------------------------------------------------------------- application

void World::DeliverToBehaviours(const std::function<void(Behaviour*)>& deliver) {
    Scope scope;
    std::vector<Behaviour*> targets;
    ForEachSceneObject(
        [&](GameObject* go) {
            for (Component* c : go->components_)
                if (auto* b = World::AsBehaviour(c); b && b->live_) targets.push_back(b);
            return true;
        },
        false);
    for (Behaviour* b : targets)
        if (!b->destroyed_ && b->live_) deliver(b);
}

void World::DeliverQuit() {
    if (quitDelivered) return;
    quitDelivered = true;
    quitRequested = true;
    DeliverToBehaviours([this](Behaviour* b) { CallHook(b, &Behaviour::OnApplicationQuit); });
    RaiseSafely(quitting);
}

void World::DestroyAllScenes() {
    SceneStructureChanged();
    Scope scope;
    std::vector<Scene*> all;
    for (auto& s : scenes) all.push_back(s.get());
    for (Scene* s : all) {
        for (int guard = 0; guard < 100 && !s->roots_.empty(); ++guard) {
            std::vector<GameObject*> roots = s->roots_;
            for (GameObject* r : roots) DestroyObjectNow(r);
        }
    }
    for (int guard = 0; guard < 100 && !keptScene->roots_.empty(); ++guard) {
        std::vector<GameObject*> roots = keptScene->roots_;
        for (GameObject* r : roots) DestroyObjectNow(r);
    }
}

// ---------------------------------------------------------------- teardown

void World::TearDown() {
    SceneStructureChanged();
    tearingDown = true;
    // Routine frames first: their locals may refer to objects.
    for (auto& slot : slots) {
        if (slot.state == SlotState::Free) continue;
        slot.state = SlotState::Free;
        Routine::Handle top = slot.top;
        slot.top = {};
        if (top) top.destroy();
    }
    auto free = [](std::vector<GameObject*>& v) {
        std::vector<GameObject*> copy;
        copy.swap(v);
        for (GameObject* go : copy) delete go;
    };
    for (auto& s : scenes) free(s->roots_);
    free(keptScene->roots_);
    free(templates);
    free(deadObjects);
    for (Component* c : deadComponents) delete c;
    deadComponents.clear();
}

}  // namespace Detail

// ---------------------------------------------------------------- public World

void World::Reset() {
    Detail::SceneStructureChanged();
    Detail::World* old = Detail::g_world;
    Detail::g_world = nullptr;
    if (old) {
        Detail::g_world = old;  // destructors may still ask for it
        old->TearDown();
        Detail::g_world = nullptr;
        delete old;
    }
    Detail::TheWorld();
}

int World::ObjectCount() {
    return Detail::TheWorld().objectCount;
}
int World::RoutineCount() {
    return Detail::TheWorld().liveRoutines;
}
bool World::InFrame() {
    return Detail::TheWorld().inFrame;
}

}  // namespace Engine
