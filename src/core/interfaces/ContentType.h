#pragma once
// The content types of ICloudStorage::UploadFile.

namespace Brevanto::Core {

struct ContentType {
    static constexpr const char* Bundle = "application/x-gzip";
    static constexpr const char* Texture = "image/jpeg";
    static constexpr const char* Png = "image/png";
    static constexpr const char* Text = "text/plain";
    static constexpr const char* Json = "application/json";
};

}  // namespace Brevanto::Core
