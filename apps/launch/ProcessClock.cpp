#include "ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Launch {
namespace {

double BootMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

double firstInitialiser = 0.0;

// Runs before ordinary static initialisers.
__attribute__((constructor(101))) void StampFirstInitialiser() {
    firstInitialiser = BootMilliseconds();
}

}  // namespace

double ProcessClock::SinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1.0;
    // The command name may hold spaces and parentheses; the fields after its closing one are
    // fixed: state is field 3 and the start time field 22.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field)) return -1.0;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) return -1.0;
    char* end = nullptr;
    const double ticks = std::strtod(field.c_str(), &end);
    if (end == field.c_str()) return -1.0;
    const double startMs = ticks * 1000.0 / static_cast<double>(ticksPerSecond);
    return BootMilliseconds() - startMs;
}

double ProcessClock::SinceFirstInitialiser() {
    return BootMilliseconds() - firstInitialiser;
}

}  // namespace Launch
