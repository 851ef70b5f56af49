#pragma once
// Files and configurations in cloud storage. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IModule.h"
#include "platform/assets/ScriptableAsset.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class ICloudStorage : public virtual IModule {
public:
    // `contentType` is one of ContentType.
    virtual Promises::IPromisePtr<std::string> UploadFile(const std::string& sourcePath,
                                                          const std::string& destinationPath,
                                                          const std::string& contentType) = 0;
    virtual Promises::IPromisePtr<> DownloadConfig(Engine::Assets::ScriptableAsset& configToOverride) = 0;
    virtual Promises::IPromisePtr<> UploadConfig(const Engine::Assets::ScriptableAsset& config) = 0;
    virtual Promises::IPromisePtr<std::vector<std::uint8_t>> DownloadRaw(const std::string& path) = 0;
};

}  // namespace Brevanto::Core
