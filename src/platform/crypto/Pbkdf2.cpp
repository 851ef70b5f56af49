#include "platform/crypto/Pbkdf2.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <memory>
#include <string>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/CryptoLibrary.h"

namespace Engine::Crypto {
namespace {

struct KdfDeleter {
    void operator()(EVP_KDF* kdf) const { Opened().EVP_KDF_free(kdf); }
};
struct KdfContextDeleter {
    void operator()(EVP_KDF_CTX* context) const { Opened().EVP_KDF_CTX_free(context); }
};

[[noreturn]] void Fail(const std::string& message) {
    Opened().ERR_clear_error();
    throw CryptoError(message);
}

}  // namespace

Bytes Pbkdf2::HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    if (iterations < 1)
        throw CryptoError("PBKDF2: iterations must be at least 1, got " + std::to_string(iterations));
    if (length == 0) throw CryptoError("PBKDF2: derived length must be at least 1 byte");
    const CryptoApi& ssl = Openssl("PBKDF2");

    std::unique_ptr<EVP_KDF, KdfDeleter> kdf(ssl.EVP_KDF_fetch(nullptr, OSSL_KDF_NAME_PBKDF2, nullptr));
    if (!kdf) Fail("PBKDF2: not available in this OpenSSL");
    std::unique_ptr<EVP_KDF_CTX, KdfContextDeleter> context(ssl.EVP_KDF_CTX_new(kdf.get()));
    if (!context) Fail("PBKDF2: out of memory");

    char digest[] = "SHA1";
    auto rounds = static_cast<unsigned int>(iterations);
    // pkcs5 = 1: plain RFC 8018, without the SP 800-132 minimums on salt and key length that
    // would refuse a peer's short fixed salt.
    int pkcs5 = 1;
    // OSSL_PARAM wants non-const pointers; OpenSSL only reads these buffers.
    OSSL_PARAM params[] = {
        ssl.OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD,
                                              const_cast<std::uint8_t*>(password.data()), password.size()),
        ssl.OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<std::uint8_t*>(salt.data()),
                                              salt.size()),
        ssl.OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &rounds),
        ssl.OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        ssl.OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
        ssl.OSSL_PARAM_construct_end(),
    };
    Bytes out(length);
    if (ssl.EVP_KDF_derive(context.get(), out.data(), out.size(), params) != 1)
        Fail("PBKDF2: derivation failed");
    return out;
}

}  // namespace Engine::Crypto
