#include "platform/crypto/CryptoLibrary.h"

#include <string>

#include "platform/crypto/CryptoError.h"
#include "platform/engine/RuntimeLibrary.h"

namespace Engine::Crypto {
namespace {

// The run-time name of OpenSSL 3's libcrypto. Kept open for the rest of the process: OpenSSL
// keeps per-thread state and exit handlers.
constexpr const char* CRYPTO_LIBRARY = "libcrypto.so.3";

RuntimeLibrary<CryptoApi>& Library() {
    static RuntimeLibrary<CryptoApi> library(CRYPTO_LIBRARY, "OpenSSL");
    return library;
}

bool Resolve(RuntimeLibrary<CryptoApi>& library) {
#define ENGINE_CRYPTO_RESOLVE(name) \
    if (!library.Resolve(#name, library.Functions().name)) return false;
    ENGINE_CRYPTO_FUNCTIONS(ENGINE_CRYPTO_RESOLVE)
#undef ENGINE_CRYPTO_RESOLVE
    return true;
}

}  // namespace

const CryptoApi& Openssl(const char* operation) {
    std::string error;
    const CryptoApi* api = Library().Load(&error, Resolve);
    if (!api) throw CryptoError(std::string(operation) + ": " + error);
    return *api;
}

const CryptoApi& Opened() {
    return Library().Functions();
}

}  // namespace Engine::Crypto
