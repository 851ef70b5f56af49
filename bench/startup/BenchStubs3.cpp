#include "bench/startup/BenchStubs.h"

#include "tests/support/stubs/StubModules.h"

namespace Bench {

template <>
void RegisterStubBlock<3>(Engine::Reflect::Registry& registry) {
    Test::Stubs::RegisterStubRange<3 * STUB_BLOCK>(registry, std::make_integer_sequence<int, STUB_BLOCK>{});
}

}  // namespace Bench
