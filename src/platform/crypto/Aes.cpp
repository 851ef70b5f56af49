#include "platform/crypto/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/CryptoLibrary.h"

namespace Engine::Crypto {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { Opened().EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const EVP_CIPHER* CipherFor(const CryptoApi& ssl, std::size_t keySize, const char* operation) {
    switch (keySize) {
        case 16:
            return ssl.EVP_aes_128_cbc();
        case 24:
            return ssl.EVP_aes_192_cbc();
        case 32:
            return ssl.EVP_aes_256_cbc();
        default:
            throw CryptoError(std::string(operation) + ": AES key must be 16, 24 or 32 bytes, got " +
                              std::to_string(keySize));
    }
}

// Leaves the thread's OpenSSL error queue empty, so a failure here never surfaces in an
// unrelated later call (libcurl's TLS reads the same queue).
[[noreturn]] void Fail(const std::string& message) {
    Opened().ERR_clear_error();
    throw CryptoError(message);
}

Bytes Run(bool encrypt, ByteView input, ByteView key, ByteView iv) {
    const char* operation = encrypt ? "AES-CBC encrypt" : "AES-CBC decrypt";
    const CryptoApi& ssl = Openssl(operation);
    const EVP_CIPHER* cipher = CipherFor(ssl, key.size(), operation);
    if (iv.size() != Aes::BLOCK_SIZE) {
        throw CryptoError(std::string(operation) + ": IV must be 16 bytes, got " + std::to_string(iv.size()));
    }
    if (!encrypt && (input.empty() || input.size() % Aes::BLOCK_SIZE != 0)) {
        throw CryptoError(std::string(operation) + ": cipher text of " + std::to_string(input.size()) +
                          " bytes is not a whole number of 16-byte blocks");
    }
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - Aes::BLOCK_SIZE) {
        throw CryptoError(std::string(operation) + ": input too large");
    }
    Context context(ssl.EVP_CIPHER_CTX_new());
    if (!context) Fail(std::string(operation) + ": out of memory");
    if (ssl.EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
        Fail(std::string(operation) + ": cipher set-up failed");
    }
    // PKCS#7 padding is OpenSSL's default; said here so the choice is visible.
    ssl.EVP_CIPHER_CTX_set_padding(context.get(), 1);

    Bytes output(input.size() + Aes::BLOCK_SIZE);
    int written = 0;
    if (!input.empty() && ssl.EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                                               static_cast<int>(input.size())) != 1) {
        Fail(std::string(operation) + ": cipher update failed");
    }
    int tail = 0;
    if (ssl.EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1) {
        Fail(encrypt ? std::string(operation) + ": cipher final failed"
                     : std::string(operation) + ": bad padding (wrong key or IV, or damaged cipher text)");
    }
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

}  // namespace

Bytes Aes::EncryptCbc(ByteView plain, ByteView key, ByteView iv) {
    return Run(true, plain, key, iv);
}

Bytes Aes::DecryptCbc(ByteView cipher, ByteView key, ByteView iv) {
    return Run(false, cipher, key, iv);
}

}  // namespace Engine::Crypto
