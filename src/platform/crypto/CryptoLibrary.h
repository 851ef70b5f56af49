#pragma once
// OpenSSL's libcrypto, opened on the first crypto call rather than before main: most runs make
// their first call on a back-end or network thread, by which time the HTTP client's libcurl has
// usually brought it in already (its TLS library needs it), so start-up never waits for it.

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

namespace Engine::Crypto {

// The libcrypto functions the crypto layer uses, by their own names.
// clang-format off
#define ENGINE_CRYPTO_FUNCTIONS(X) \
    X(ERR_clear_error) \
    X(EVP_CIPHER_CTX_free) \
    X(EVP_CIPHER_CTX_new) \
    X(EVP_CIPHER_CTX_set_padding) \
    X(EVP_CipherFinal_ex) \
    X(EVP_CipherInit_ex2) \
    X(EVP_CipherUpdate) \
    X(EVP_Digest) \
    X(EVP_KDF_CTX_free) \
    X(EVP_KDF_CTX_new) \
    X(EVP_KDF_derive) \
    X(EVP_KDF_fetch) \
    X(EVP_KDF_free) \
    X(EVP_aes_128_cbc) \
    X(EVP_aes_192_cbc) \
    X(EVP_aes_256_cbc) \
    X(EVP_md5) \
    X(OSSL_PARAM_construct_end) \
    X(OSSL_PARAM_construct_int) \
    X(OSSL_PARAM_construct_octet_string) \
    X(OSSL_PARAM_construct_uint) \
    X(OSSL_PARAM_construct_utf8_string) \
    X(RAND_bytes)
// clang-format on

struct CryptoApi {
#define ENGINE_CRYPTO_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_CRYPTO_FUNCTIONS(ENGINE_CRYPTO_POINTER)
#undef ENGINE_CRYPTO_POINTER
};

// The library, opened once per process on whichever thread asks first (others wait). Throws
// CryptoError, naming `operation`, when it cannot be opened or lacks one of the functions.
const CryptoApi& Openssl(const char* operation);

// The opened library; only once Openssl succeeded (clean-up of what it made).
const CryptoApi& Opened();

}  // namespace Engine::Crypto
