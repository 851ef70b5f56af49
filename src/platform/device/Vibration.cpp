#include "platform/device/Vibration.h"

namespace Engine::Device {
namespace {

struct State {
    std::vector<std::int64_t> durations;
    std::vector<std::int64_t> pattern;
    int repeat = -1;
    int requests = 0;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

void Vibration::Vibrate(std::int64_t milliseconds) {
    State& state = GetState();
    if (state.durations.size() == KEPT_DURATIONS) state.durations.erase(state.durations.begin());
    state.durations.push_back(milliseconds);
    ++state.requests;
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    State& state = GetState();
    state.pattern = pattern;
    state.repeat = repeat;
    ++state.requests;
}

std::vector<std::int64_t> Vibration::LastDurations() {
    return GetState().durations;
}
std::vector<std::int64_t> Vibration::LastPattern() {
    return GetState().pattern;
}
int Vibration::LastRepeat() {
    return GetState().repeat;
}
int Vibration::RequestCount() {
    return GetState().requests;
}

void Vibration::Reset() {
    GetState() = State{};
}

}  // namespace Engine::Device
