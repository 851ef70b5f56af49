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
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Error("Cannot create the user data folder " + folder + ": " + error.message());
        } else {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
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
