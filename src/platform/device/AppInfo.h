#pragma once
// The application's own facts: package id, version and the user data folder (where the
// preferences file, the localization cache and the analytics logs live). Kept apart from the
// rest of the device facts so the preferences store can find its folder without depending on
// the identifiers that are themselves kept in that store.
//
// Safe from any thread: workers (analytics writes, HTTP) read these while the main thread runs.

#include <string>

namespace Engine::Device {

class AppInfo {
public:
    static constexpr const char* DEFAULT_PACKAGE_ID = "com.brevanto.app";
    static constexpr const char* DEFAULT_VERSION = "1.0";

    static std::string PackageId();
    // Also moves the default user data folder (unless one was set explicitly).
    static void SetPackageId(std::string packageId);

    static std::string Version();
    static void SetVersion(std::string version);

    // The folder, without a trailing '/': the one set by SetUserDataFolder, else
    // $XDG_DATA_HOME/<package id>, else ~/.local/share/<package id>. Created (with its parents)
    // when first answered; a folder that cannot be created is logged once and still answered.
    // It holds the device identity, the account's credential: it is kept to its owner (0700,
    // nothing in it open to group or others), and one found looser is tightened with a warning.
    static std::string UserDataFolder();
    // The app's --data-dir flag and tests. Empty goes back to the default.
    static void SetUserDataFolder(std::string folder);
    // Bumped whenever the answer of UserDataFolder() may have changed, so holders of files in
    // the folder (the default preferences store) can notice and reopen.
    static unsigned FolderGeneration();

    // The default folder for a package id under the current environment (not created).
    static std::string DefaultUserDataFolder(const std::string& packageId);

    // Back to start-up values (tests).
    static void Reset();
};

}  // namespace Engine::Device
