#pragma once
// Addresses of files packaged inside the Android application.

#include <string>
#include <string_view>

namespace Brevanto::Core {

class FileHelper {
public:
    // "jar:file://" + the application's data path + "/!assets/" + fileName.
    static std::string GetStreamingAssetsPath(std::string_view fileName);
    static std::string GetStreamingAssetsPath(std::string_view fileName, std::string_view dataPath);

    // The application's data path (the installed package); set by the application at start-up.
    static std::string DataPath();
    static void SetDataPath(std::string dataPath);
};

}  // namespace Brevanto::Core
