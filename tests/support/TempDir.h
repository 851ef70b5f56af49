#pragma once
// A fresh folder for one test: made under the system's temporary folder with a name no other
// test process or TempDir shares (mkdtemp), removed with all it holds when the TempDir goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace Test {

class TempDir {
public:
    // `prefix` starts the folder's name, so a folder left by a killed run shows whose it is.
    explicit TempDir(std::string_view prefix = "brevanto-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
    operator const std::filesystem::path&() const { return path_; }

    // Writes `text` to a file below the folder, making the folders on the way; answers its path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

}  // namespace Test
