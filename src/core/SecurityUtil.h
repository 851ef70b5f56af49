#pragma once
// The link cipher: enciphers a text (the player id) so it can travel in a web address and be
// read back by the product's web site, which shares the password and salt with the
// application. The pair is a setting the application configures at start-up from its
// configuration; it is never written to a log or an error message.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brevanto::Core {

class SecurityUtil {
public:
    static constexpr std::size_t SALT_SIZE = 13;

    struct Settings {
        // The password shared with the web site (16 characters).
        std::string key;
        std::array<std::uint8_t, SALT_SIZE> salt{};
    };

    // Derives the cipher key and initialisation vector from the pair; an empty password throws
    // std::invalid_argument. Configuring again replaces the pair.
    static void Configure(const Settings& settings);
    static bool IsConfigured();
    // Forgets the pair (tests, sign-out of a configuration).
    static void Reset();

    // UTF-16LE text, AES-256-CBC with PKCS#7, standard Base64, then URL-encoded for a query
    // string. The same text always gives the same result. std::logic_error when not configured.
    static std::string Encrypt(std::string_view clearText);
    // The reverse. Malformed input throws Engine::Crypto::CryptoError.
    static std::string Decrypt(std::string_view cipherText);

    // MD5 of the UTF-8 bytes of input followed by key, 32 lower-case hex digits.
    static std::string EncryptMD5(std::string_view input, std::string_view key);
};

}  // namespace Brevanto::Core
