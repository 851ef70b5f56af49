#include "platform/device/AppInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/log/Log.h"

namespace Engine::Device {
namespace {

struct State {
    std::mutex lock;
    std::string packageId = AppInfo::DEFAULT_PACKAGE_ID;
    std::string version = AppInfo::DEFAULT_VERSION;
    std::string explicitFolder;
    std::string createdFolder;  // the last folder made sure of, so it is created once
    std::atomic<unsigned> generation{0};
};

State& GetState() {
    static State state;
    return state;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/tmp";
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The folder holds the account's only credential (the device identity) and the player's state:
// the folder and everything in it is for its owner alone. Answers how many entries were looser.
int KeepToOwner(const std::string& folder) {
    namespace fs = std::filesystem;
    constexpr fs::perms OTHERS = fs::perms::group_all | fs::perms::others_all;
    int tightened = 0;
    auto tighten = [&](const fs::path& path, fs::perms wanted) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (error || fs::is_symlink(status)) return;
        const fs::perms mode = status.permissions();
        if ((mode & OTHERS) == fs::perms::none && (mode & wanted) == wanted) return;
        fs::permissions(path, (mode & ~OTHERS) | wanted, error);
        if (!error) ++tightened;
    };
    tighten(folder, fs::perms::owner_all);
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_symlink(ignored)) continue;
        tighten(it->path(), it->is_directory(ignored) ? fs::perms::owner_all : fs::perms::none);
    }
    return tightened;
}

}  // namespace

std::string AppInfo::PackageId() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    return state.packageId;
}

void AppInfo::SetPackageId(std::string packageId) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.packageId = std::move(packageId);
    state.generation.fetch_add(1);
}

std::string AppInfo::Version() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    return state.version;
}

void AppInfo::SetVersion(std::string version) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.version = std::move(version);
}

std::string AppInfo::DefaultUserDataFolder(const std::string& packageId) {
    // XDG base directories: a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base = dataHome != nullptr && dataHome[0] == '/' ? WithoutTrailingSlash(dataHome)
                                                                 : HomeFolder() + "/.local/share";
    return base + "/" + packageId;
}

std::string AppInfo::UserDataFolder() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    std::string folder =
        state.explicitFolder.empty() ? DefaultUserDataFolder(state.packageId) : state.explicitFolder;
    if (folder != state.createdFolder) {
        std::error_code error;
        const bool existed = std::filesystem::exists(folder, error);
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Error("Cannot create the user data folder " + folder + ": " + error.message());
        } else {
            const int tightened = KeepToOwner(folder);
            if (existed && tightened > 0)
                Log::Warning("The user data folder " + folder +
                             " could be read by other users; access is now limited to its owner (" +
                             std::to_string(tightened) + (tightened == 1 ? " entry" : " entries") +
                             " tightened)");
        }
        state.createdFolder = folder;
    }
    return folder;
}

void AppInfo::SetUserDataFolder(std::string folder) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    // Made absolute now, so a later change of the working directory does not move it.
    std::error_code error;
    if (!folder.empty()) {
        std::filesystem::path absolute = std::filesystem::absolute(folder, error);
        if (!error) folder = absolute.lexically_normal().string();
    }
    state.explicitFolder = WithoutTrailingSlash(std::move(folder));
    state.generation.fetch_add(1);
}

unsigned AppInfo::FolderGeneration() {
    return GetState().generation.load();
}

void AppInfo::Reset() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.packageId = DEFAULT_PACKAGE_ID;
    state.version = DEFAULT_VERSION;
    state.explicitFolder.clear();
    state.createdFolder.clear();
    state.generation.fetch_add(1);
}

}  // namespace Engine::Device
