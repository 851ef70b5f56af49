#include "platform/engine/StartupHooks.h"

#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine {

using Detail::TheWorld;

namespace {
void RunHook(const std::string& name, const std::function<void()>& hook) {
    try {
        hook();
    } catch (...) {
        Log::Error("Start-up hook '" + name + "' failed");
        Log::Exception(std::current_exception());
    }
}
}  // namespace

void StartupHooks::Add(std::string name, std::function<void()> hook) {
    if (!hook) {
        Log::Error("Start-up hook '" + name + "' has no function");
        return;
    }
    auto& w = TheWorld();
    if (w.startupDone) {
        Log::Warning("Start-up hook '" + name + "' added after start-up; running it now");
        w.startupHooks.emplace_back(std::move(name), std::move(hook));
        w.startupHooksRun = w.startupHooks.size();
        auto& added = w.startupHooks.back();
        RunHook(added.first, std::function<void()>(added.second));
        return;
    }
    w.startupHooks.emplace_back(std::move(name), std::move(hook));
}

int StartupHooks::RunAll() {
    auto& w = TheWorld();
    Detail::World::Scope scope;
    int ran = 0;
    // A hook may add further hooks; they run in the same pass.
    while (w.startupHooksRun < w.startupHooks.size()) {
        auto entry = w.startupHooks[w.startupHooksRun++];
        RunHook(entry.first, entry.second);
        ++ran;
    }
    w.startupDone = true;
    return ran;
}

bool StartupHooks::HaveRun() {
    return TheWorld().startupDone;
}

std::vector<std::string> StartupHooks::Names() {
    std::vector<std::string> names;
    for (auto& entry : TheWorld().startupHooks) names.push_back(entry.first);
    return names;
}

}  // namespace Engine
