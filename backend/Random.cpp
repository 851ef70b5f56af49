#include "backend/Random.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace LocalBackend {

std::string RandomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    if (byteCount > 0 && RAND_bytes(bytes.data(), static_cast<int>(byteCount)) != 1)
        throw std::runtime_error("random generator failed");
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(byteCount * 2);
    for (unsigned char b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

}  // namespace LocalBackend
