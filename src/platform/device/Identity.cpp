#include "platform/device/Identity.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/log/Log.h"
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

// An identity kept in the preferences and also in its own file beside a persistent store.
struct KeptIdentity {
    const char* key;       // the preferences key
    const char* fileName;  // beside the preferences file
    const char* what;      // for the log
    // Whether other values in the store mean this device was used before. The device identity
    // is the first value a device stores; the advertising identity usually comes after others.
    bool firstInStore;
};

constexpr KeptIdentity DEVICE_IDENTITY{Identity::DEVICE_ID_KEY, Identity::DEVICE_ID_FILE_NAME,
                                       "device identity", true};
constexpr KeptIdentity ADVERTISING_IDENTITY{Identity::ADVERTISING_ID_KEY, Identity::ADVERTISING_ID_FILE_NAME,
                                            "advertising identity", false};

// The identity's own file, beside a persistent preferences store ("" for a store in memory).
// The preferences file is rewritten on every save and set aside when damaged; an account that
// logs in with the identity must not go with it.
std::string IdentityFilePath(const Prefs::Store& store, const KeptIdentity& kind) {
    if (store.Path().empty()) return {};
    return (std::filesystem::path(store.Path()).parent_path() / kind.fileName).string();
}

enum class FileState { Missing, Unreadable, Ok };

FileState ReadIdentityFile(const std::string& path, std::string* id) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    char buffer[64];
    const ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    std::string text(buffer, size > 0 ? static_cast<std::size_t>(size) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (!Identity::IsUuid(text)) return FileState::Unreadable;
    *id = std::move(text);
    return FileState::Ok;
}

// Written whole or not at all: a new file is synced, then renamed over the old one.
bool WriteIdentityFile(const std::string& path, const std::string& id, const KeptIdentity& kind) {
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0;
    if (ok) {
        const std::string line = id + "\n";
        ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        Log::Error(std::string("Device: cannot write the ") + kind.what + " to " + path + ": " +
                   std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Signs that this device was used before: a damaged preferences file set aside, or a store that
// holds other values.
bool UsedBefore(const Prefs::Store& store) {
    if (!store.Empty()) return true;
    if (store.Path().empty()) return false;
    const std::filesystem::path prefs(store.Path());
    const std::string aside = prefs.filename().string() + ".corrupt-";
    std::error_code error;
    for (std::filesystem::directory_iterator it(prefs.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().rfind(aside, 0) == 0) return true;
    }
    return false;
}

// The identity kept in its file (put back into the preferences when they lost it), else the
// preferences' one (written to the file), else a new one. `renew` replaces it with a new one.
std::string KeptIdentifier(const KeptIdentity& kind, bool renew) {
    Prefs::Store& store = Prefs::Store::Default();
    const std::string file = IdentityFilePath(store, kind);
    if (renew) {
        std::string id = Identity::NewUuid();
        store.SetString(kind.key, id);
        store.Save();
        if (!file.empty()) WriteIdentityFile(file, id, kind);
        return id;
    }
    const std::string stored = store.GetString(kind.key);
    std::string kept;
    const FileState fileState = file.empty() ? FileState::Missing : ReadIdentityFile(file, &kept);
    if (fileState == FileState::Ok) {
        if (stored != kept) {
            Log::Warning("Device: the preferences " +
                         std::string(stored.empty() ? "had lost" : "held another") + " " + kind.what +
                         "; restored the one kept in " + file);
            store.SetString(kind.key, kept);
            store.Save();
        }
        return kept;
    }
    if (Identity::IsUuid(stored)) {
        if (!file.empty()) WriteIdentityFile(file, stored, kind);
        return stored;
    }
    const bool lost =
        fileState == FileState::Unreadable || !stored.empty() || (kind.firstInStore && UsedBefore(store));
    std::string id = Identity::NewUuid();
    store.SetString(kind.key, id);
    store.Save();
    if (!file.empty()) WriteIdentityFile(file, id, kind);
    if (lost) {
        Log::Error("Device: the " + std::string(kind.what) + " is lost (" +
                   std::string(fileState == FileState::Unreadable ? file + " is unreadable"
                                                                  : "neither kept nor in the preferences") +
                   "); made a new one, so this device starts a new account");
    } else {
        Log::Message("Device: made a new " + std::string(kind.what));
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
    return KeptIdentifier(DEVICE_IDENTITY, false);
}

std::string Identity::AdvertisingIdentifier() {
    return KeptIdentifier(ADVERTISING_IDENTITY, false);
}

std::string Identity::ResetAdvertisingIdentifier() {
    return KeptIdentifier(ADVERTISING_IDENTITY, true);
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
