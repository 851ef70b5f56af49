#include "bench/startup/BenchStubs.h"

#include "tests/support/stubs/StubModules.h"

namespace Bench {

template <>
void RegisterStubBlock<1>(Engine::Reflect::Registry& registry) {
    Test::Stubs::RegisterStubRange<1 * STUB_BLOCK>(registry, std::make_integer_sequence<int, STUB_BLOCK>{});
}

}  // namespace Bench
