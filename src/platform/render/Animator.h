#pragma once
// Animator: a small animation state machine. It holds named states, each with a length in
// seconds, and per layer the state that plays and how far it is, as a normalized time (0 at
// the start, 1 at the end of one cycle). While enabled it advances the playing states with the
// scaled frame time, looping; disabled it holds them where they are. Play jumps to a state at a
// normalized time. States are found by name or by their numeric identifier (StringToHash of the
// name). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Engine::Render {

class Animator : public Behaviour {
public:
    struct State {
        std::string name;
        float length = 1.0f;

        void VisitFields(Reflect::FieldVisitor& visitor);
    };

    // The numeric identifier of a state name (32-bit FNV-1a), stable across runs.
    static int StringToHash(std::string_view name);

    // Adds a state (or changes the length of the one with that name); a length that is not
    // positive counts as one second.
    void AddState(std::string name, float lengthSeconds);
    const std::vector<State>& States() const { return states_; }

    // Plays the state in `layer` from `normalizedTime`; false (nothing changes) when there is no
    // such state or the layer is negative.
    bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    bool Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);

    // The playing state of a layer: its hash (0 for none), name ("" for none) and normalized time.
    int CurrentStateHash(int layer = 0) const;
    std::string CurrentStateName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;

    void Update() override;
    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    struct Layer {
        int state = -1;
        float normalizedTime = 0.0f;
    };
    bool PlayIndex(int state, int layer, float normalizedTime);

    std::vector<State> states_;
    std::vector<Layer> layers_;
};

}  // namespace Engine::Render
