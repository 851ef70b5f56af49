#pragma once
// Identifiers and secrets from the operating system's cryptographic generator (OpenSSL RAND_bytes).

#include <cstddef>
#include <string>

namespace LocalBackend {

// byteCount random bytes written as upper-case hex. Throws std::runtime_error when the generator fails.
std::string RandomHex(std::size_t byteCount);

}  // namespace LocalBackend
