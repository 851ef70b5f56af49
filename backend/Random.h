#pragma once
// Identifiers and secrets from the platform's cryptographic generator.

#include <cstddef>
#include <string>

namespace LocalBackend {

// byteCount random bytes written as upper-case hex. Throws (a std::runtime_error) when the generator fails.
std::string RandomHex(std::size_t byteCount);

}  // namespace LocalBackend
