#pragma once
// While a HookSuspension is alive, objects created (and components added to them) run no
// hooks. When the outermost suspension ends, they are activated in hierarchy order: Awake,
// then OnEnable, per component, for every object active in the hierarchy. Scene builds and
// clones use it so that every object of the build is in place before any hook runs.

namespace Engine {

class HookSuspension {
public:
    HookSuspension();
    ~HookSuspension();
    HookSuspension(const HookSuspension&) = delete;
    HookSuspension& operator=(const HookSuspension&) = delete;
};

}  // namespace Engine
