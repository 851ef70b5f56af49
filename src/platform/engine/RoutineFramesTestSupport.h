#pragma once
// Blocks of the routine frame pool marked with a byte pattern, so a block shorter than asked for
// or handed out twice shows as a neighbour's spoilt bytes.

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/engine/Routine.h"

namespace RoutineFramesTesting {

using Engine::Detail::AllocateRoutineFrame;
using Engine::Detail::FreeRoutineFrame;

struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

inline Block Take(std::size_t size, unsigned char mark) {
    auto* bytes = static_cast<unsigned char*>(AllocateRoutineFrame(size));
    std::memset(bytes, mark, size);
    return {bytes, size, mark};
}

inline bool Intact(const Block& block) {
    return std::all_of(block.bytes, block.bytes + block.size,
                       [&](unsigned char b) { return b == block.mark; });
}

}  // namespace RoutineFramesTesting
