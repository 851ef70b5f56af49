#pragma once
// How the module interfaces spell a point in time (UTC) and a span of time.

#include <chrono>

namespace Brevanto::Core {

using DateTime = std::chrono::system_clock::time_point;
using TimeSpan = std::chrono::milliseconds;

}  // namespace Brevanto::Core
