#pragma once
// Builds scene objects from the JSON form that prefab and scene files share:
//
//   {"name": "Root", "tag": "Untagged", "layer": 0, "active": true, "id": "root",
//    "transform": {"$type": "...", "position": {"x":0,"y":0,"z":0},
//                  "rotation": {"x":0,"y":0,"z":0,"w":1}, "eulerAngles": {...}, "scale": {...}},
//    "components": [{"$type": "Brevanto.Windows.PopUpWindow", "enabled": true, <fields>}],
//    "children": [ ...objects... ]}
//
// Every key is optional but "$type" of a component. A transform "$type" replaces the plain
// transform with a registered subclass. Component fields are read through their field
// declaration; a reference to an object of the same file is a path from a root, "/Root/Child"
// (by names, first match), or "#id" naming an object's "id"; a component reference takes the
// first component of the field's type on that object. Asset fields hold resource paths.
// All objects and components exist before any field is read, so references may point forward.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/json/IReferenceResolver.h"

namespace Engine::Assets {

class PrefabReader final : public Json::IReferenceResolver {
public:
    using RootMaker = std::function<GameObject*(std::string name)>;

    explicit PrefabReader(RootMaker makeRoot) : makeRoot_(std::move(makeRoot)) {}

    // Builds one tree per node, roots made by `makeRoot`. Throws Json::JsonError naming the
    // object at fault, after destroying everything it built.
    std::vector<GameObject*> Build(const std::vector<const nlohmann::json*>& nodes);

    // A prefab file's tree as an inert template. Throws Json::JsonError.
    static GameObject* BuildTemplate(const nlohmann::json& node);

    GameObject* ResolveObject(std::string_view reference) override;

private:
    struct Pending {
        Component* component;
        const nlohmann::json* node;
        std::string where;
    };

    GameObject* BuildObject(const nlohmann::json& node, GameObject* parent, const std::string& where);
    void ReadTransform(GameObject& object, const nlohmann::json& node, const std::string& where);
    void ReadFields();

    RootMaker makeRoot_;
    std::vector<GameObject*> roots_;
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<Pending> pending_;
};

}  // namespace Engine::Assets
