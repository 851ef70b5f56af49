#pragma once
// The one error type of the crypto layer: bad keys, bad padding, malformed encodings. The message
// names the operation and what was wrong with the input, never the secret itself.

#include <stdexcept>
#include <string>

namespace Engine::Crypto {

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine::Crypto
