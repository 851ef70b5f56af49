#include "platform/assets/SceneAsset.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/PrefabReader.h"
#include "platform/engine/HookSuspension.h"
#include "platform/engine/Scene.h"
#include "platform/json/JsonError.h"
#include "platform/log/Log.h"

namespace Engine::Assets {

bool SceneAsset::Build(Scene& scene) const {
    std::vector<const nlohmann::json*> nodes;
    if (auto objects = document_->find("objects"); objects != document_->end()) {
        for (const auto& node : *objects) nodes.push_back(&node);
    }
    HookSuspension suspension;
    PrefabReader reader([&scene](std::string name) { return scene.CreateObject(std::move(name)); });
    try {
        reader.Build(nodes);
    } catch (const Json::JsonError& error) {
        Log::Error("Cannot build scene " + Path() + ": " + error.what());
        return false;
    }
    return true;
}

}  // namespace Engine::Assets
