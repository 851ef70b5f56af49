#pragma once
// Start-up hooks: functions that run once, before the first scene loads, in the order they
// were added (never in static-initialisation order). The Runner runs them in its first frame;
// a hook that throws is logged and the rest still run.

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class StartupHooks {
public:
    // Added after the hooks have run, a hook runs at once (logged as late).
    static void Add(std::string name, std::function<void()> hook);
    // Runs every hook not yet run; answers how many ran.
    static int RunAll();
    static bool HaveRun();
    static std::vector<std::string> Names();
};

}  // namespace Engine
