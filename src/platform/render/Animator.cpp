#include "platform/render/Animator.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Render {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::State::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("length", length);
}

void Animator::AddState(std::string name, float lengthSeconds) {
    const float length = lengthSeconds > 0.0f && std::isfinite(lengthSeconds) ? lengthSeconds : 1.0f;
    for (State& state : states_)
        if (state.name == name) {
            state.length = length;
            return;
        }
    states_.push_back({std::move(name), length});
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return PlayIndex(static_cast<int>(i), layer, normalizedTime);
    return false;
}

bool Animator::Play(int stateHash, int layer, float normalizedTime) {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (StringToHash(states_[i].name) == stateHash)
            return PlayIndex(static_cast<int>(i), layer, normalizedTime);
    return false;
}

bool Animator::PlayIndex(int state, int layer, float normalizedTime) {
    if (layer < 0) return false;
    if (static_cast<std::size_t>(layer) >= layers_.size())
        layers_.resize(static_cast<std::size_t>(layer) + 1);
    layers_[static_cast<std::size_t>(layer)] = {state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f};
    return true;
}

int Animator::CurrentStateHash(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0;
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    return state >= 0 ? StringToHash(states_[static_cast<std::size_t>(state)].name) : 0;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return {};
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    return state >= 0 ? states_[static_cast<std::size_t>(state)].name : std::string();
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].normalizedTime;
}

void Animator::Update() {
    const float delta = Time::DeltaTime();
    for (Layer& layer : layers_) {
        if (layer.state < 0) continue;
        layer.normalizedTime += delta / states_[static_cast<std::size_t>(layer.state)].length;
        // Loops: keep the part past the last whole cycle.
        if (layer.normalizedTime >= 1.0f) layer.normalizedTime -= std::floor(layer.normalizedTime);
    }
}

void Animator::VisitFields(Reflect::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("states", states_);
}

}  // namespace Engine::Render
