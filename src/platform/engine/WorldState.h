#pragma once
// Internal to the engine library: the process-wide world behind GameObject, Behaviour,
// routines, time, scenes and the frame loop. Not for use outside src/platform/engine/.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakHandle.h"

namespace Engine {
class Runner;
}

namespace Engine::Detail {

// Waits compare clock readings with this slack, so that sums of frame times that land a hair
// short of a deadline still meet it in the frame where they should.
inline constexpr double TIME_SLACK = 1e-7;

enum HookListKind { UPDATE_LIST = 0, LATE_LIST = 1, FIXED_LIST = 2 };

struct HookList {
    std::vector<Behaviour*> items;
    // Buffers that a pass in progress walks, outgrown by behaviours added during it; removals
    // clear their entries there too. Dropped when the last pass over the list ends.
    std::vector<std::vector<Behaviour*>> walked;
    int iterating = 0;
    bool dirty = false;
};

enum class SlotState : std::uint8_t {
    Free,
    Idle,      // waiting; its wait is on its frame (the frame is read to resume it anyway)
    Running,   // inside a step
    Stopping,  // stopped during its own step; ends when the step returns
};

// 32 bytes, so the pass over the slots reads two per cache line.
struct RoutineSlot {
    Routine::Handle top;
    Behaviour* owner = nullptr;
    std::uint32_t generation = 1;
    int prev = -1;
    int next = -1;
    SlotState state = SlotState::Free;
};

struct PendingDestroy {
    WeakHandle<GameObject> object;
    WeakHandle<Component> component;
    double due = 0.0;
};

struct SceneOp {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    SceneManager::Builder builder;
    AsyncOperation* operation = nullptr;  // null for the synchronous form
};

struct TimeState {
    double scale = 1.0;
    double unscaledDelta = 0.0;
    double delta = 0.0;
    double game = 0.0;
    double unscaled = 0.0;
    std::uint64_t frame = 0;
    int targetFrameRate = -1;
    double fixedDelta = 0.02;
    double maxDelta = 1.0 / 3.0;
    double fixedAccumulator = 0.0;
    bool inFixed = false;
};

struct World {
    World();
    ~World();

    // ---- hook scopes: memory of destroyed things is freed when the outermost scope ends
    struct Scope {
        Scope();
        ~Scope();
        World* world;
    };
    void Flush();

    // The component as a Behaviour, or null (a flag, not a type test).
    static Behaviour* AsBehaviour(Component* c) {
        return c->behaviour_ ? static_cast<Behaviour*>(c) : nullptr;
    }

    // ---- hooks
    void CallHook(Behaviour* b, void (Behaviour::*hook)());
    void CallHook(Behaviour* b, void (Behaviour::*hook)(bool), bool value);
    bool Eligible(const GameObject* go) const;
    void RefreshBehaviour(Behaviour* b);
    void RefreshObject(GameObject* go);
    void RefreshSubtree(GameObject* root);
    void PropagateActivity(GameObject* root);
    void Disable(Behaviour* b);

    // ---- per-frame lists
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void QueueStart(Behaviour* b);
    void UnqueueStart(Behaviour* b);
    void AddToLists(Behaviour* b);
    void RemoveFromLists(Behaviour* b);
    void Compact(HookList& list, int kind);
    void RunStarts();
    template <int Kind, void (Behaviour::*Hook)()>
    void RunList();
    void ForgetBehaviour(Behaviour* b);

    // ---- objects
    GameObject* NewObject(std::string name, GameObject* parent, bool asTemplate);
    void Unlink(GameObject* go);
    void SetSceneRecursive(GameObject* go, Scene* scene);
    void KeepAcrossLoads(GameObject* root);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void QueueDestroy(PendingDestroy entry, bool delayed);
    void ProcessDestroys();
    void EndSuspension();
    Scene* CreationScene() const { return buildTarget ? buildTarget : activeScene; }

    // ---- routines
    RoutineHandle StartRoutine(Behaviour* b, Routine routine);
    void StopRoutine(Behaviour* b, RoutineHandle handle);
    void StopAllRoutines(Behaviour* b);
    void StopSlot(int index);
    void ResumeSlot(int index);
    void FreeSlot(int index);
    void RunRoutinePass(bool endOfFrame);
    template <bool EndOfFrame>
    void ScanRoutines(std::uint64_t thisPass);
    bool OtherWaitReady(std::size_t i, double game, double real);

    // ---- time and frame
    double RealNow() const;
    void AdvanceTime(double unscaledDelta);
    void RunFrame(double unscaledDelta);
    void RaiseSafely(Event<>& event);

    // ---- scenes
    SceneManager::Builder FindBuilder(const std::string& name) const;
    Scene* NewScene(const std::string& name);
    void ExecuteLoad(const SceneOp& op);
    void UnloadSceneNow(Scene* scene);
    void ProcessSceneOps();
    // True when the next frame's scene operations will move on by themselves (a queued load, a
    // background load still counting its frames or free to activate).
    bool SceneOpsAdvance() const;
    void Complete(AsyncOperation* op);

    // ---- application
    void DeliverToBehaviours(const std::function<void(Behaviour*)>& deliver);
    void DeliverQuit();
    void DestroyAllScenes();

    // ---- teardown without hooks
    void TearDown();

    // objects
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keptScene;
    Scene* activeScene = nullptr;
    Scene* buildTarget = nullptr;
    std::vector<GameObject*> templates;
    int nextSceneHandle = 1;
    int objectCount = 0;

    // hooks and lists
    HookList lists[3];
    std::vector<Behaviour*> startQueue;
    std::vector<PendingDestroy> destroyQueue;
    std::vector<PendingDestroy> delayedDestroys;
    std::vector<GameObject*> deadObjects;
    std::vector<Component*> deadComponents;
    std::vector<std::unique_ptr<Scene>> deadScenes;
    int depth = 0;
    bool flushing = false;
    bool tearingDown = false;
    int suspendDepth = 0;
    std::vector<GameObject*> suspended;

    // routines
    std::vector<RoutineSlot> slots;
    std::vector<int> freeSlots;
    int liveRoutines = 0;
    std::uint64_t pass = 0;
    // Some routine's last step ended waiting for the end of the frame (else that pass has
    // nothing to look at).
    bool endOfFrameWaits = false;

    // time
    TimeState time;
    const Runner* clockOwner = nullptr;
    double fallbackClockStart = 0.0;
    bool inFrame = false;

    // scenes
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    SceneManager::Source source;
    std::deque<SceneOp> syncOps;
    std::deque<SceneOp> asyncOps;
    std::vector<std::unique_ptr<AsyncOperation>> operations;
    int asyncLoadFrames = 3;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // start-up hooks
    std::vector<std::pair<std::string, std::function<void()>>> startupHooks;
    std::size_t startupHooksRun = 0;
    bool startupDone = false;

    // application
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    bool quitDelivered = false;

    // frame events
    Event<> beforeUpdate;
    Event<> fixedStep;
    Event<> render;
    Event<> frameEnd;
};

// Called by everything that changes what ForEachSceneObject visits (see SceneStructureVersion).
void SceneStructureChanged();

extern World* g_world;
World& CreateWorld();
// The process's one world of scene objects, made on first use.
inline World& TheWorld() {
    World* w = g_world;
    return w ? *w : CreateWorld();
}

}  // namespace Engine::Detail
