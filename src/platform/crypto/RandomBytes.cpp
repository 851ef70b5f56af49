#include "platform/crypto/RandomBytes.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <limits>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/CryptoLibrary.h"

namespace Engine::Crypto {

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw CryptoError("random bytes: too many asked for at once");
    if (count > 0 && Openssl("random bytes").RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        Opened().ERR_clear_error();
        throw CryptoError("random bytes: the generator failed");
    }
    return bytes;
}

}  // namespace Engine::Crypto
