#pragma once
// Behaviour: a component with the life-cycle hooks and frame routines.
//
// Life cycle, the same every time:
//   Awake      once, when its object is first active in the hierarchy (inside AddComponent
//              for an active object; after the whole scene or clone is built otherwise);
//   OnEnable   whenever it becomes enabled on an active object; OnDisable when that ends;
//   Start      once, before its first Update (at the start of the next update phase);
//   Update / LateUpdate / FixedUpdate   each frame (fixed step) while enabled and active;
//   OnDestroy  when destroyed, if Awake ran.
// A hook that throws is logged and the frame goes on. Routines end when the object is
// deactivated or the behaviour destroyed (not when only the behaviour is disabled).

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Engine {

namespace HookBits {
inline constexpr std::uint8_t Update = 1;
inline constexpr std::uint8_t LateUpdate = 2;
inline constexpr std::uint8_t FixedUpdate = 4;
inline constexpr std::uint8_t All = 7;
}  // namespace HookBits

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not a template.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a routine on this behaviour; its first step runs before this returns. On an
    // inactive object the routine is not started (logged) and the handle names nothing.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this behaviour; an empty or finished handle is ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Number of routines of this behaviour still running.
    int RunningRoutineCount() const;

    // Which per-frame hooks the frame loop calls (HookBits). MakeComponent<T> and
    // AddComponent<T> set it from the class; a component made elsewhere gets all of them.
    std::uint8_t FrameHooks() const { return frameHooks_; }
    void SetFrameHooks(std::uint8_t bits) { frameHooks_ = bits; }

private:
    friend struct Detail::World;
    friend struct Detail::ComponentAccess;

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    std::uint8_t frameHooks_ = HookBits::All;
    int startIndex_ = -1;
    int listIndex_[3] = {-1, -1, -1};
    int firstRoutine_ = -1;
    int routineCount_ = 0;
};

// The per-frame hooks a class overrides, found at compile time: &T::Update names
// Behaviour::Update unless some class from T up to Behaviour declares its own. A hook that
// is not accessible from here counts as overridden.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        std::uint8_t bits = 0;
        if constexpr (requires { &T::Update; }) {
            if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) bits |= HookBits::Update;
        } else {
            bits |= HookBits::Update;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
                bits |= HookBits::LateUpdate;
        } else {
            bits |= HookBits::LateUpdate;
        }
        if constexpr (requires { &T::FixedUpdate; }) {
            if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
                bits |= HookBits::FixedUpdate;
        } else {
            bits |= HookBits::FixedUpdate;
        }
        return bits;
    }
}

// Makes a component to add later (type registries use this), with its frame hooks set.
template <class T, class... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    if constexpr (std::is_base_of_v<Behaviour, T>) component->SetFrameHooks(FrameHooksOf<T>());
    return component;
}

}  // namespace Engine

// Lookups and AddComponent live with GameObject; including this header brings them.
#include "platform/engine/GameObject.h"
