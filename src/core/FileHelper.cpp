#include "core/FileHelper.h"

#include <mutex>

namespace Brevanto::Core {

namespace {
std::mutex pathLock;
std::string& StoredDataPath() {
    static std::string path;
    return path;
}
}  // namespace

std::string FileHelper::GetStreamingAssetsPath(std::string_view fileName) {
    return GetStreamingAssetsPath(fileName, DataPath());
}

std::string FileHelper::GetStreamingAssetsPath(std::string_view fileName, std::string_view dataPath) {
    // Joined as a relative name: a leading separator must not drop the package path.
    while (!fileName.empty() && (fileName.front() == '/' || fileName.front() == '\\'))
        fileName.remove_prefix(1);
    std::string address = "jar:file://";
    address.append(dataPath);
    address.append("/!assets/");
    address.append(fileName);
    return address;
}

std::string FileHelper::DataPath() {
    std::lock_guard guard(pathLock);
    return StoredDataPath();
}

void FileHelper::SetDataPath(std::string dataPath) {
    std::lock_guard guard(pathLock);
    StoredDataPath() = std::move(dataPath);
}

}  // namespace Brevanto::Core
