#include "core/SecurityUtil.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/UrlEncoding.h"
#include "platform/crypto/Utf16.h"

namespace Brevanto::Core {

namespace {

constexpr int ITERATIONS = 1000;
constexpr std::size_t KEY_SIZE = 32;
constexpr std::size_t IV_SIZE = 16;

struct CipherState {
    std::mutex lock;
    bool configured = false;
    Engine::Crypto::Bytes key;
    Engine::Crypto::Bytes iv;
};

CipherState& State() {
    static CipherState state;
    return state;
}

// Copies the derived pair out under the lock so a concurrent Configure cannot tear it.
void CurrentKey(Engine::Crypto::Bytes& key, Engine::Crypto::Bytes& iv) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    if (!state.configured) throw std::logic_error("SecurityUtil is not configured");
    key = state.key;
    iv = state.iv;
}

}  // namespace

void SecurityUtil::Configure(const Settings& settings) {
    if (settings.key.empty()) throw std::invalid_argument("SecurityUtil password must not be empty");
    const Engine::Crypto::Bytes derived = Engine::Crypto::Pbkdf2::HmacSha1(
        Engine::Crypto::AsBytes(settings.key),
        Engine::Crypto::ByteView(settings.salt.data(), settings.salt.size()), ITERATIONS, KEY_SIZE + IV_SIZE);
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.key.assign(derived.begin(), derived.begin() + KEY_SIZE);
    state.iv.assign(derived.begin() + KEY_SIZE, derived.end());
    state.configured = true;
}

bool SecurityUtil::IsConfigured() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return state.configured;
}

void SecurityUtil::Reset() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    std::fill(state.key.begin(), state.key.end(), std::uint8_t{0});
    std::fill(state.iv.begin(), state.iv.end(), std::uint8_t{0});
    state.key.clear();
    state.iv.clear();
    state.configured = false;
}

std::string SecurityUtil::Encrypt(std::string_view clearText) {
    Engine::Crypto::Bytes key, iv;
    CurrentKey(key, iv);
    const Engine::Crypto::Bytes plain = Engine::Crypto::Utf16::ToLittleEndianBytes(clearText);
    const Engine::Crypto::Bytes cipher = Engine::Crypto::Aes::EncryptCbc(plain, key, iv);
    return Engine::Crypto::UrlEncoding::FormEncode(Engine::Crypto::Base64::Encode(cipher));
}

std::string SecurityUtil::Decrypt(std::string_view cipherText) {
    Engine::Crypto::Bytes key, iv;
    CurrentKey(key, iv);
    std::string base64 = Engine::Crypto::UrlEncoding::FormDecode(cipherText);
    // A '+' that travelled unencoded came back as a space.
    std::replace(base64.begin(), base64.end(), ' ', '+');
    const Engine::Crypto::Bytes cipher = Engine::Crypto::Base64::Decode(base64);
    const Engine::Crypto::Bytes plain = Engine::Crypto::Aes::DecryptCbc(cipher, key, iv);
    return Engine::Crypto::Utf16::FromLittleEndianBytes(plain);
}

std::string SecurityUtil::EncryptMD5(std::string_view input, std::string_view key) {
    std::string data;
    data.reserve(input.size() + key.size());
    data.append(input);
    data.append(key);
    return Engine::Crypto::Md5::Hex(data);
}

}  // namespace Brevanto::Core
