#pragma once
// ResourcesManager: the packaged resources as a module, a thin layer over the platform's
// loader (assets by path below the resources root, without extension). Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/IResourcesManager.h"

namespace Brevanto::ResourcesManager {

class ResourcesManager : public Core::Module, public Core::IResourcesManager {
public:
    std::shared_ptr<Asset> LoadAsset(std::string_view path, Loader loader) override;
    std::vector<std::shared_ptr<Asset>> LoadAssets(std::string_view folder, FolderLoader loader) override;
};

}  // namespace Brevanto::ResourcesManager
