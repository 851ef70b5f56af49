#include "core/AppBase.h"

#include <map>
#include <vector>

#include "platform/log/Log.h"

namespace Brevanto::Core {

namespace {

struct ClassData {
    AppState state = AppState::Loading;
    Promises::PromisePtr<> initPromise = Promises::Promise<>::Create();
    IApp* core = nullptr;
    std::map<AppState, std::vector<std::function<void()>>> awaitingActions;
    std::uint64_t generation = 0;
};

ClassData& Data() {
    static ClassData data;
    return data;
}

}  // namespace

App<void>::App() {
    ClassData& data = Data();
    data.core = this;
    data.state = AppState::Loading;
    ++data.generation;
}

App<void>::~App() {
    ClassData& data = Data();
    if (data.core == this) data.core = nullptr;
}

AppState App<void>::State() {
    return Data().state;
}

Promises::IPromisePtr<> App<void>::InitPromise() {
    return Data().initPromise;
}

bool App<void>::Initialized() {
    return Data().initPromise->CurrentState() == Promises::PromiseState::Resolved;
}

IApp* App<void>::Core() {
    return Data().core;
}

std::uint64_t App<void>::Generation() {
    return Data().generation;
}

void App<void>::WaitForState(AppState state, std::function<void()> callback) {
    if (!callback) return;
    ClassData& data = Data();
    if (data.state >= state) {
        callback();
        return;
    }
    data.awaitingActions[state].push_back(std::move(callback));
}

void App<void>::SetState(AppState state) {
    ClassData& data = Data();
    data.state = state;
    auto queued = data.awaitingActions.find(state);
    if (queued == data.awaitingActions.end()) return;
    std::vector<std::function<void()>> actions = std::move(queued->second);
    data.awaitingActions.erase(queued);
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
}

Promises::PromisePtr<> App<void>::InitPromiseSource() {
    return Data().initPromise;
}

void App<void>::ForgetCore() {
    ClassData& data = Data();
    data.core = nullptr;
    ++data.generation;
}

void App<void>::RenewInitPromise() {
    ClassData& data = Data();
    data.initPromise = Promises::Promise<>::Create();
    // The next application object sets Loading anyway; doing it now keeps a wait made in
    // between from running while there is no application.
    data.state = AppState::Loading;
}

}  // namespace Brevanto::Core
