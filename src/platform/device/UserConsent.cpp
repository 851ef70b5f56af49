#include "platform/device/UserConsent.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Engine::Device {
namespace {

struct State {
    std::mutex mutex;
    bool interactive = false;
    bool acceptedAtLaunch = false;
    std::string howToAccept;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

bool UserConsent::Interactive() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.interactive;
}

void UserConsent::SetInteractive(bool interactive) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.interactive = interactive;
}

bool UserConsent::PrivacyPolicyAcceptedAtLaunch() {
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        if (state.acceptedAtLaunch) return true;
    }
    // Only the exact "1": a stray or empty value is no consent.
    const char* value = std::getenv(ACCEPT_PRIVACY_POLICY_VARIABLE);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void UserConsent::SetPrivacyPolicyAcceptedAtLaunch(bool accepted) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.acceptedAtLaunch = accepted;
}

std::string UserConsent::HowToAccept() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.howToAccept.empty()) return state.howToAccept;
    return std::string("set ") + ACCEPT_PRIVACY_POLICY_VARIABLE + "=1";
}

void UserConsent::SetHowToAccept(std::string text) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.howToAccept = std::move(text);
}

void UserConsent::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.interactive = false;
    state.acceptedAtLaunch = false;
    state.howToAccept.clear();
}

}  // namespace Engine::Device
