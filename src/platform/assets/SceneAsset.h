#pragma once
// A scene file (".scene.json"): {"objects": [object, ...]}, each object in the prefab form.
// Resources::RegisterScenes registers one scene builder per file, named by the file's name
// without folder and extension.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"

namespace Engine {
class Scene;
}

namespace Engine::Assets {

class SceneAsset : public Asset {
public:
    // `document` has been checked to be an object whose "objects" (if any) is an array.
    explicit SceneAsset(std::shared_ptr<const nlohmann::json> document) : document_(std::move(document)) {}

    // Builds the file's objects into `scene`, hooks held until all are in place. A file that
    // does not fit leaves nothing in the scene; false (logged) then.
    bool Build(Scene& scene) const;

private:
    std::shared_ptr<const nlohmann::json> document_;
};

}  // namespace Engine::Assets
