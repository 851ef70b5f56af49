#pragma once
// Bytes from the cryptographic generator, for identifiers and secrets (session tickets, ids).

#include <cstddef>

#include "platform/crypto/Bytes.h"

namespace Engine::Crypto {

// `count` random bytes; throws CryptoError when the generator fails.
Bytes RandomBytes(std::size_t count);

}  // namespace Engine::Crypto
