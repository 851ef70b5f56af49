#include "backend/Random.h"

#include <cstdint>

#include "platform/crypto/RandomBytes.h"

namespace LocalBackend {

std::string RandomHex(std::size_t byteCount) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(byteCount * 2);
    for (std::uint8_t b : Engine::Crypto::RandomBytes(byteCount)) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

}  // namespace LocalBackend
