#include "platform/device/Identity.h"

#include <cstdint>
#include <random>
#include <vector>

#include "platform/prefs/Store.h"

namespace Engine::Device {
namespace {

struct State {
    bool trackingEnabled = true;
    Identity::AdvertisingIdMode mode = Identity::AdvertisingIdMode::Immediate;
    std::string failureText = "not available";
    std::vector<Identity::AdvertisingIdCallback> held;
};

State& GetState() {
    static State state;
    return state;
}

// Reads the identifier under key, making and saving a new one when there is none (or what is
// there is not an identifier).
std::string StoredIdentifier(const char* key, bool renew) {
    Prefs::Store& store = Prefs::Store::Default();
    std::string id = store.GetString(key);
    if (renew || !Identity::IsUuid(id)) {
        id = Identity::NewUuid();
        store.SetString(key, id);
        store.Save();
    }
    return id;
}

}  // namespace

std::string Identity::NewUuid() {
    // Seeded from the operating system's random source: identifiers must differ between devices,
    // so the seedable game generator is not used here.
    static std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 8) {
        std::uint64_t value = generator();
        for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(value >> (8 * j));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(DIGITS[bytes[i] >> 4]);
        text.push_back(DIGITS[bytes[i] & 0x0F]);
    }
    return text;
}

bool Identity::IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string Identity::DeviceUniqueIdentifier() {
    return StoredIdentifier(DEVICE_ID_KEY, false);
}

std::string Identity::AdvertisingIdentifier() {
    return StoredIdentifier(ADVERTISING_ID_KEY, false);
}

std::string Identity::ResetAdvertisingIdentifier() {
    return StoredIdentifier(ADVERTISING_ID_KEY, true);
}

bool Identity::TrackingEnabled() {
    return GetState().trackingEnabled;
}

void Identity::SetTrackingEnabled(bool enabled) {
    GetState().trackingEnabled = enabled;
}

void Identity::SetAdvertisingIdMode(AdvertisingIdMode mode, std::string failureText) {
    GetState().mode = mode;
    GetState().failureText = std::move(failureText);
}

bool Identity::RequestAdvertisingIdentifier(AdvertisingIdCallback callback) {
    if (!callback) return false;
    State& state = GetState();
    switch (state.mode) {
        case AdvertisingIdMode::Immediate:
            callback(AdvertisingIdentifier(), state.trackingEnabled, "");
            break;
        case AdvertisingIdMode::Failing:
            callback("", false, state.failureText);
            break;
        case AdvertisingIdMode::Deferred:
        case AdvertisingIdMode::Never:
            state.held.push_back(std::move(callback));
            break;
    }
    return true;
}

int Identity::DeliverAdvertisingIdRequests() {
    State& state = GetState();
    if (state.mode == AdvertisingIdMode::Never) return 0;
    std::vector<AdvertisingIdCallback> due = std::move(state.held);
    state.held.clear();
    bool failing = state.mode == AdvertisingIdMode::Failing;
    std::string id = due.empty() || failing ? std::string() : AdvertisingIdentifier();
    for (auto& callback : due) {
        if (failing) {
            callback("", false, state.failureText);
        } else {
            callback(id, state.trackingEnabled, "");
        }
    }
    return static_cast<int>(due.size());
}

int Identity::PendingAdvertisingIdRequests() {
    return static_cast<int>(GetState().held.size());
}

void Identity::Reset() {
    GetState() = State{};
}

}  // namespace Engine::Device
