#pragma once
// Stub types for the start-up benchmark, registered in blocks of 128 (each block is compiled
// apart, so that the many instantiations build in parallel).

#include "platform/reflect/Registry.h"

namespace Bench {

inline constexpr int STUB_BLOCK = 128;
inline constexpr int STUB_BLOCKS = 7;

// Stubs block * 128 .. block * 128 + 127.
template <int Block>
void RegisterStubBlock(Engine::Reflect::Registry& registry);

}  // namespace Bench
