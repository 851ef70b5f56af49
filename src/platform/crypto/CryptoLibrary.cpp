#include "platform/crypto/CryptoLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace Engine::Crypto {
namespace {

// The run-time name of OpenSSL 3's libcrypto.
constexpr const char* CRYPTO_LIBRARY = "libcrypto.so.3";

struct Loaded {
    CryptoApi api;
    std::string error;
    bool ok = false;
};

void Open(Loaded& loaded) {
    // Kept open for the rest of the process: OpenSSL keeps per-thread state and exit handlers.
    void* handle = dlopen(CRYPTO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("OpenSSL cannot be loaded: ") + (why ? why : CRYPTO_LIBRARY);
        return;
    }
#define ENGINE_CRYPTO_RESOLVE(name)                                                      \
    loaded.api.name = reinterpret_cast<decltype(loaded.api.name)>(dlsym(handle, #name)); \
    if (!loaded.api.name) {                                                              \
        loaded.error = std::string("OpenSSL lacks ") + #name;                            \
        return;                                                                          \
    }
    ENGINE_CRYPTO_FUNCTIONS(ENGINE_CRYPTO_RESOLVE)
#undef ENGINE_CRYPTO_RESOLVE
    loaded.ok = true;
}

Loaded& Library() {
    static Loaded loaded;
    return loaded;
}

}  // namespace

const CryptoApi& Openssl(const char* operation) {
    static std::once_flag once;
    Loaded& loaded = Library();
    std::call_once(once, [&] { Open(loaded); });
    if (!loaded.ok) throw CryptoError(std::string(operation) + ": " + loaded.error);
    return loaded.api;
}

const CryptoApi& Opened() {
    return Library().api;
}

}  // namespace Engine::Crypto
