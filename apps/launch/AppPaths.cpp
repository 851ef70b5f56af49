/*
 * Looks for the program's folders in an order of preference and proves that a data folder can be
 * used. Executable feeds the two candidate methods, whose lists go to FirstFolderWith, and the
 * first entry holding a wanted file wins. File-system errors are collected in std::error_code and
 * come back as an empty path, a skipped candidate or false with a reason.
 */
#include "AppPaths.h"

#include <unistd.h>

#include <fstream>

#include "backend/Server.h"

#ifndef LAUNCH_SOURCE_DIR
#define LAUNCH_SOURCE_DIR ""
#endif
#ifndef LAUNCH_ASSETS_DIR
#define LAUNCH_ASSETS_DIR ""
#endif

namespace fs = std::filesystem;

namespace Launch {

fs::path AppPaths::Executable() {
    std::error_code ec;
    // On failure the caller gets an empty path, and the candidate methods then leave out the
    // entries based on the executable.
    fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : path;
}

bool AppPaths::PrepareDataFolder(const fs::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "the data folder name is empty";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An existing folder is no error for create_directories. `ec` is reused, so the message comes
    // from whichever call failed.
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot use " + folder.string() +
                " as the data folder: " + (ec ? ec.message() : std::string("it is not a folder"));
        return false;
    }
    // Permission bits say little (root, read-only mounts); writing a file says it all.
    const fs::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe, std::ios::trunc);
        out << "ok";
        // Closing flushes the two buffered bytes, so a full disk shows in the stream state tested
        // next.
        out.close();
        if (!out) {
            fs::remove(probe, ec);
            error = "cannot write in the data folder " + folder.string();
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

fs::path AppPaths::FirstFolderWith(const std::vector<fs::path>& candidates, const std::string& extension) {
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (candidate.empty() || !fs::is_directory(candidate, ec)) continue;
        // An error ends the walk of this candidate only; the next one starts with a fresh `ec`.
        for (fs::recursive_directory_iterator it(candidate, ec), end; !ec && it != end; it.increment(ec)) {
            // extension() includes the dot, so callers pass ".json". A match deep in the tree
            // still returns the candidate itself.
            if (it->is_regular_file(ec) && it->path().extension() == extension) return candidate;
        }
    }
    return {};
}

std::vector<fs::path> AppPaths::TitleDataCandidates(const fs::path& executable) {
    std::vector<fs::path> candidates;
    if (!executable.empty()) {
        const fs::path dir = executable.parent_path();
        candidates.push_back(dir / "title-data");
        // For /opt/demo/bin/app this gives /opt/demo/share/paintball/title-data.
        candidates.push_back(dir.parent_path() / "share" / "paintball" / "title-data");
    }
    // Tests the first character: an empty macro would otherwise add a path relative to the working
    // directory.
    if (*LAUNCH_SOURCE_DIR) candidates.push_back(fs::path(LAUNCH_SOURCE_DIR) / "backend" / "title-data");
    candidates.push_back(LocalBackend::DefaultTitleDataDir());
    return candidates;
}

std::vector<fs::path> AppPaths::AssetsCandidates(const fs::path& executable) {
    std::vector<fs::path> candidates;
    if (!executable.empty()) {
        const fs::path dir = executable.parent_path();
        candidates.push_back(dir / "assets");
        candidates.push_back(dir.parent_path() / "share" / "paintball" / "assets");
    }
    if (*LAUNCH_ASSETS_DIR) candidates.push_back(LAUNCH_ASSETS_DIR);
    if (*LAUNCH_SOURCE_DIR) candidates.push_back(fs::path(LAUNCH_SOURCE_DIR) / "assets");
    return candidates;
}

}  // namespace Launch
