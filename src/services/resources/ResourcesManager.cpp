#include "services/resources/ResourcesManager.h"

namespace Brevanto::ResourcesManager {

std::shared_ptr<Core::IResourcesManager::Asset> ResourcesManager::LoadAsset(std::string_view path,
                                                                            Loader loader) {
    return loader != nullptr ? loader(path) : nullptr;
}

std::vector<std::shared_ptr<Core::IResourcesManager::Asset>> ResourcesManager::LoadAssets(
    std::string_view folder, FolderLoader loader) {
    return loader != nullptr ? loader(folder) : std::vector<std::shared_ptr<Asset>>{};
}

}  // namespace Brevanto::ResourcesManager
