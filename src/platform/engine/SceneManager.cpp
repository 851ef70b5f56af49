#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/HookSuspension.h"
#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine {

using Detail::TheWorld;

// ---------------------------------------------------------------- Scene, AsyncOperation

GameObject* Scene::CreateObject(std::string name) {
    auto& w = TheWorld();
    Scene* previous = w.buildTarget;
    w.buildTarget = this;
    GameObject* go = GameObject::Create(std::move(name));
    w.buildTarget = previous;
    return go;
}

Connection AsyncOperation::OnCompleted(std::function<void(AsyncOperation*)> handler) {
    if (!handler) return {};
    if (done_) {
        handler(this);
        return {};
    }
    return completed_.Subscribe(std::move(handler));
}

// ---------------------------------------------------------------- world side

namespace Detail {

SceneManager::Builder World::FindBuilder(const std::string& name) const {
    auto it = builders.find(name);
    if (it != builders.end()) return it->second;
    if (source) return source(name);
    return {};
}

Scene* World::NewScene(const std::string& name) {
    SceneStructureChanged();
    scenes.emplace_back(new Scene(name, nextSceneHandle++));
    Scene* scene = scenes.back().get();
    scene->loaded_ = true;
    return scene;
}

void World::ExecuteLoad(const SceneOp& op) {
    Scope scope;
    std::vector<Scene*> old;
    if (op.mode == LoadSceneMode::Single)
        for (auto& s : scenes) old.push_back(s.get());
    Scene* scene = NewScene(op.name);
    if (op.mode == LoadSceneMode::Single) activeScene = scene;
    for (Scene* s : old) UnloadSceneNow(s);
    {
        Scene* previous = buildTarget;
        HookSuspension suspension;
        buildTarget = scene;
        try {
            op.builder(*scene);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        // Objects made by Awake hooks go to the active scene, not the one just built.
        buildTarget = previous;
    }
    try {
        sceneLoaded.Raise(scene, op.mode);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void World::UnloadSceneNow(Scene* scene) {
    SceneStructureChanged();
    Scope scope;
    // Hooks may create objects in the scene being unloaded; they go too.
    for (int guard = 0; guard < 100 && !scene->roots_.empty(); ++guard) {
        std::vector<GameObject*> roots = scene->roots_;
        for (GameObject* root : roots) DestroyObjectNow(root);
    }
    scene->loaded_ = false;
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == scenes.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes.erase(it);
    if (activeScene == scene) activeScene = scenes.empty() ? nullptr : scenes.front().get();
    if (!activeScene) activeScene = NewScene("Untitled");
    try {
        sceneUnloaded.Raise(scene);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    deadScenes.push_back(std::move(owned));
}

void World::Complete(AsyncOperation* op) {
    op->progress_ = 1.0f;
    op->done_ = true;
    try {
        op->completed_.Raise(op);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void World::ProcessSceneOps() {
    Scope scope;
    while (!syncOps.empty()) {
        SceneOp op = std::move(syncOps.front());
        syncOps.pop_front();
        ExecuteLoad(op);
    }
    if (asyncOps.empty()) return;
    SceneOp& head = asyncOps.front();
    AsyncOperation* operation = head.operation;
    if (head.kind == SceneOp::Kind::Unload) {
        SceneOp op = std::move(head);
        asyncOps.pop_front();
        if (Scene* scene = SceneManager::GetSceneByName(op.name)) UnloadSceneNow(scene);
        Complete(operation);
        return;
    }
    if (operation->progress_ < 0.9f) {
        operation->progress_ =
            std::min(0.9f, operation->progress_ + 0.9f / static_cast<float>(asyncLoadFrames));
        if (operation->progress_ > 0.9f - 1e-6f) operation->progress_ = 0.9f;
    }
    if (operation->progress_ >= 0.9f && operation->allowActivation_) {
        SceneOp op = std::move(head);
        asyncOps.pop_front();
        ExecuteLoad(op);
        Complete(operation);
    }
}

bool World::SceneOpsAdvance() const {
    if (!syncOps.empty()) return true;
    if (asyncOps.empty()) return false;
    const SceneOp& head = asyncOps.front();
    return head.kind == SceneOp::Kind::Unload || head.operation->Progress() < 0.9f ||
           head.operation->AllowSceneActivation();
}

}  // namespace Detail

// ---------------------------------------------------------------- SceneManager

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    if (!builder) {
        Log::Error("RegisterBuilder: no builder given for scene '" + name + "'");
        return;
    }
    TheWorld().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return static_cast<bool>(TheWorld().FindBuilder(name));
}

void SceneManager::SetSource(Source source) {
    TheWorld().source = std::move(source);
}

namespace {
SceneManager::Builder BuilderOrLog(const std::string& name) {
    SceneManager::Builder builder = TheWorld().FindBuilder(name);
    if (!builder) Log::Error("Scene '" + name + "' couldn't be loaded: no such scene is registered");
    return builder;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Builder builder = BuilderOrLog(name);
    if (!builder) return;
    Detail::SceneOp op;
    op.kind = Detail::SceneOp::Kind::Load;
    op.name = name;
    op.mode = mode;
    op.builder = std::move(builder);
    TheWorld().syncOps.push_back(std::move(op));
}

AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Builder builder = BuilderOrLog(name);
    if (!builder) return nullptr;
    auto& w = TheWorld();
    w.operations.push_back(std::make_unique<AsyncOperation>());
    Detail::SceneOp op;
    op.kind = Detail::SceneOp::Kind::Load;
    op.name = name;
    op.mode = mode;
    op.builder = std::move(builder);
    op.operation = w.operations.back().get();
    w.asyncOps.push_back(std::move(op));
    return w.operations.back().get();
}

AsyncOperation* SceneManager::UnloadSceneAsync(const std::string& name) {
    auto& w = TheWorld();
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("Scene '" + name + "' can't be unloaded: it is not loaded");
        return nullptr;
    }
    if (w.scenes.size() <= 1) {
        Log::Error("Scene '" + name + "' can't be unloaded: it is the last loaded scene");
        return nullptr;
    }
    w.operations.push_back(std::make_unique<AsyncOperation>());
    Detail::SceneOp op;
    op.kind = Detail::SceneOp::Kind::Unload;
    op.name = name;
    op.operation = w.operations.back().get();
    w.asyncOps.push_back(std::move(op));
    return w.operations.back().get();
}

Scene* SceneManager::ActiveScene() {
    return TheWorld().activeScene;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& w = TheWorld();
    for (auto& s : w.scenes)
        if (s.get() == scene) {
            w.activeScene = scene;
            return true;
        }
    Log::Error("SetActiveScene: the scene is not loaded");
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : TheWorld().scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

int SceneManager::SceneCount() {
    return static_cast<int>(TheWorld().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = TheWorld().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<std::size_t>(index)].get();
}

Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() {
    return TheWorld().sceneLoaded;
}
Event<Scene*>& SceneManager::SceneUnloaded() {
    return TheWorld().sceneUnloaded;
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    TheWorld().asyncLoadFrames = frames < 1 ? 1 : frames;
}

}  // namespace Engine
