#pragma once
// How long the process has been running, for the start-up time the game reports.

namespace Launch {

class ProcessClock {
public:
    // Milliseconds since the kernel started the process. The kernel keeps the start in clock
    // ticks (10 ms here), so this may read up to one tick long, never short. Negative when
    // /proc cannot be read.
    static double SinceProcessStart();
    // Milliseconds since the first of this program's static initialisers ran (after the
    // dynamic loader's work).
    static double SinceFirstInitialiser();
};

}  // namespace Launch
