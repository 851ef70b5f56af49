#pragma once
// Where the game finds its files: the data folder it keeps its state in, the packaged
// resources and the local back-end's title data, from the build tree or an installed copy.

#include <filesystem>
#include <string>
#include <vector>

namespace Launch {

class AppPaths {
public:
    // The running executable (from /proc/self/exe); empty when unknown.
    static std::filesystem::path Executable();

    // Creates the folder (with its parents) and checks that a file can be written in it.
    // False with the reason in `error`.
    static bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error);

    // The first of `candidates` that is a folder holding at least one file with the extension;
    // empty when none is.
    static std::filesystem::path FirstFolderWith(const std::vector<std::filesystem::path>& candidates,
                                                 const std::string& extension);

    // The local back-end's title data: beside the executable ("title-data"), in an install
    // prefix ("../share/paintball/title-data"), then the source tree's backend/title-data.
    static std::vector<std::filesystem::path> TitleDataCandidates(const std::filesystem::path& executable);
    // The packaged resources: the same places, with "assets" for "title-data".
    static std::vector<std::filesystem::path> AssetsCandidates(const std::filesystem::path& executable);
};

}  // namespace Launch
