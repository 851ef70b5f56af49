#include "platform/assets/PrefabReader.h"

#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/reflect/ComponentFields.h"
#include "platform/reflect/Registry.h"

namespace Engine::Assets {

namespace {

using Json::JsonError;
using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw JsonError("Object '" + where + "': " + problem);
}

const json* Member(const json& node, std::string_view key) {
    auto found = node.find(key);
    return found != node.end() ? &*found : nullptr;
}

const std::string* OptionalString(const json& node, std::string_view key, const std::string& where) {
    const json* value = Member(node, key);
    if (value == nullptr) return nullptr;
    if (!value->is_string()) Fail(where, "'" + std::string(key) + "' must be a string");
    return value->get_ptr<const std::string*>();
}

const json* OptionalArray(const json& node, std::string_view key, const std::string& where) {
    const json* value = Member(node, key);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) Fail(where, "'" + std::string(key) + "' must be an array");
    return value;
}

// The local pose keys of a transform node; the missing ones keep the transform's values.
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 eulerAngles{0.0f};
    Vector3 scale{1.0f};
    void VisitFields(Reflect::FieldVisitor& v) {
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("eulerAngles", eulerAngles);
        v.Field("scale", scale);
    }
};

}  // namespace

GameObject* PrefabReader::BuildTemplate(const json& node) {
    PrefabReader reader([](std::string name) { return GameObject::CreateTemplate(std::move(name)); });
    return reader.Build({&node}).front();
}

std::vector<GameObject*> PrefabReader::Build(const std::vector<const json*>& nodes) {
    try {
        for (const json* node : nodes) {
            if (!node->is_object()) throw JsonError("An object must be a JSON object");
            const std::string* name = OptionalString(*node, "name", "/");
            std::string where = "/" + (name != nullptr ? *name : std::string("GameObject"));
            BuildObject(*node, nullptr, where);
        }
        ReadFields();
    } catch (...) {
        for (GameObject* root : roots_) DestroyImmediate(root);
        roots_.clear();
        throw;
    }
    return roots_;
}

GameObject* PrefabReader::BuildObject(const json& node, GameObject* parent, const std::string& where) {
    if (!node.is_object()) Fail(where, "expected a JSON object");
    const std::string* name = OptionalString(node, "name", where);
    std::string objectName = name != nullptr ? *name : std::string("GameObject");
    GameObject* object = parent == nullptr ? makeRoot_(objectName) : GameObject::Create(objectName, parent);
    if (object == nullptr) Fail(where, "cannot be created here");
    if (parent == nullptr) roots_.push_back(object);  // so that a fault below destroys it

    if (const std::string* tag = OptionalString(node, "tag", where)) object->SetTag(*tag);
    if (const json* layer = Member(node, "layer")) {
        if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() > 31) {
            Fail(where, "'layer' must be a whole number from 0 to 31");
        }
        object->SetLayer(layer->get<int>());
    }
    if (const json* active = Member(node, "active")) {
        if (!active->is_boolean()) Fail(where, "'active' must be true or false");
        object->SetActive(active->get<bool>());
    }
    if (const std::string* id = OptionalString(node, "id", where)) {
        if (!ids_.emplace(*id, object).second) Fail(where, "the id '" + *id + "' is used twice");
    }
    if (const json* transform = Member(node, "transform")) ReadTransform(*object, *transform, where);

    const Reflect::Registry& registry = Reflect::Registry::Global();
    if (const json* components = OptionalArray(node, "components", where)) {
        for (size_t i = 0; i < components->size(); ++i) {
            const json& entry = (*components)[i];
            std::string at = "component " + std::to_string(i);
            if (!entry.is_object()) Fail(where, at + " must be a JSON object");
            const std::string* typeName = OptionalString(entry, "$type", where);
            if (typeName == nullptr) Fail(where, at + " has no \"$type\"");
            const Reflect::TypeInfo* type = registry.Find(*typeName);
            if (type == nullptr) Fail(where, "unknown component type '" + *typeName + "'");
            if (!type->IsComponent() || type->IsA<Transform>())
                Fail(where, "'" + *typeName + "' is no component type");
            Component* component = type->AddTo(*object);
            if (component == nullptr) Fail(where, "'" + *typeName + "' cannot be added");
            if (const json* enabled = Member(entry, "enabled")) {
                if (!enabled->is_boolean()) Fail(where, at + ": 'enabled' must be true or false");
                if (auto* behaviour = dynamic_cast<Behaviour*>(component))
                    behaviour->SetEnabled(enabled->get<bool>());
            }
            pending_.push_back(Pending{component, &entry, where + " " + at + " (" + *typeName + ")"});
        }
    }
    if (const json* children = OptionalArray(node, "children", where)) {
        for (const json& child : *children) {
            const std::string* childName = child.is_object() ? OptionalString(child, "name", where) : nullptr;
            BuildObject(child, object,
                        where + "/" + (childName != nullptr ? *childName : std::string("GameObject")));
        }
    }
    return object;
}

void PrefabReader::ReadTransform(GameObject& object, const json& node, const std::string& where) {
    if (!node.is_object()) Fail(where, "'transform' must be a JSON object");
    if (const std::string* typeName = OptionalString(node, "$type", where)) {
        const Reflect::TypeInfo* type = Reflect::Registry::Global().Find(*typeName);
        if (type == nullptr || !type->IsA<Transform>())
            Fail(where, "'" + *typeName + "' is no transform type");
        if (type->CppType() != std::type_index(typeid(Transform)) && type->AddTo(object) == nullptr) {
            Fail(where, "'" + *typeName + "' cannot be added");
        }
    }
    Transform* transform = object.Transform();
    Pose pose;
    pose.position = transform->LocalPosition();
    pose.rotation = transform->LocalRotation();
    pose.scale = transform->LocalScale();
    try {
        Json::ReadNew(node, Reflect::RecordOf(pose));
    } catch (const JsonError& error) {
        Fail(where, std::string("transform: ") + error.what());
    }
    transform->SetLocalPosition(pose.position);
    transform->SetLocalRotation(pose.rotation);
    if (node.contains("eulerAngles")) transform->SetLocalEulerAngles(pose.eulerAngles);
    transform->SetLocalScale(pose.scale);
    // A transform subclass may declare fields of its own (layout); read with the others.
    pending_.push_back(Pending{transform, &node, where + " transform"});
}

void PrefabReader::ReadFields() {
    Json::ReadOptions options;
    options.references = this;
    for (const Pending& pending : pending_) {
        if (pending.component->IsDestroyed()) continue;
        try {
            Json::ReadNew(*pending.node, Reflect::FieldsOf(*pending.component), options);
        } catch (const JsonError& error) {
            throw JsonError("Object '" + pending.where + "': " + error.what());
        }
    }
}

GameObject* PrefabReader::ResolveObject(std::string_view reference) {
    if (reference.size() > 1 && reference.front() == '#') {
        auto found = ids_.find(std::string(reference.substr(1)));
        return found != ids_.end() ? found->second : nullptr;
    }
    if (reference.size() < 2 || reference.front() != '/') return nullptr;
    std::string_view rest = reference.substr(1);
    auto nextName = [&]() {
        size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        return name;
    };
    std::string_view rootName = nextName();
    GameObject* current = nullptr;
    for (GameObject* root : roots_) {
        if (!root->IsDestroyed() && root->Name() == rootName) {
            current = root;
            break;
        }
    }
    while (current != nullptr && !rest.empty()) {
        std::string_view name = nextName();
        GameObject* next = nullptr;
        for (GameObject* child : current->Children()) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return current;
}

}  // namespace Engine::Assets
