#pragma once
// The process-wide world: scenes, templates, routines, time, and the registered builders
// and start-up hooks. Tests reset it between cases (through Test::FrameDriver).

namespace Engine {

class World {
public:
    // Frees every object, template, routine, operation and registration without running
    // hooks, and restores time and application state to start-up values.
    static void Reset();
    // Objects alive in scenes and templates (for tests and diagnostics).
    static int ObjectCount();
    static int RoutineCount();
    // True while the frame loop runs a frame.
    static bool InFrame();
};

}  // namespace Engine
