#pragma once
// Heap allocations made by the whole process so far, counted by the replaced global operator new
// of this library. A benchmark reads it before and after the measured work.

#include <cstdint>

namespace BenchSupport {

std::uint64_t Allocations();

}  // namespace BenchSupport
