// Builds any text as a prefab (one object) or as a scene's object list, with templates as roots;
// what builds is cloned into the scene and everything is destroyed again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/PrefabReader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/World.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/reflect/Instantiate.h"
#include "platform/reflect/Registry.h"

namespace {

struct Slot {
    std::string label;
    Engine::WeakHandle<Engine::GameObject> object;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("label", label);
        v.Field("object", object);
    }
};

class Widget : public Engine::Behaviour {
public:
    int32_t count = 0;
    float speed = 0;
    std::string text;
    Engine::Vector3 offset{0.0f};
    Engine::WeakHandle<Engine::GameObject> target;
    Engine::WeakHandle<Widget> peer;
    Engine::WeakHandle<Engine::Transform> anchor;
    std::vector<Slot> slots;
    std::shared_ptr<Engine::Assets::TextAsset> notes;
    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("text", text);
        v.Field("offset", offset);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("anchor", anchor);
        v.Field("slots", slots);
        v.Field("notes", notes);
    }
};

class Marker : public Engine::Component {};

void Setup() {
    Engine::Log::SetConsoleEnabled(false);
    Engine::MainThread::BindToCurrentThread();
    Engine::Reflect::RegisterEngineTypes();
    auto& registry = Engine::Reflect::Registry::Global();
    registry.Register<Widget>("Fuzz.Widget").Base<Engine::Behaviour>();
    registry.Register<Marker>("Fuzz.Marker").Base<Engine::Component>();
    Engine::Assets::Resources::SetRoot("/nonexistent-fuzz-assets");
}

void Exercise(std::vector<Engine::GameObject*> roots) {
    for (Engine::GameObject* root : roots) {
        Engine::GameObject* clone = Engine::Instantiate(root);
        if (clone != nullptr) Engine::DestroyImmediate(clone);
        Engine::DestroyImmediate(root);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    nlohmann::json document;
    try {
        document = Engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Engine::Json::JsonError&) {
        return 0;
    }
    const int objectsBefore = Engine::World::ObjectCount();
    try {
        Exercise({Engine::Assets::PrefabReader::BuildTemplate(document)});
    } catch (const Engine::Json::JsonError&) {
    }
    if (document.is_object()) {
        auto objects = document.find("objects");
        if (objects != document.end() && objects->is_array()) {
            std::vector<const nlohmann::json*> nodes;
            for (const auto& node : *objects) nodes.push_back(&node);
            Engine::Assets::PrefabReader reader(
                [](std::string name) { return Engine::GameObject::CreateTemplate(std::move(name)); });
            try {
                Exercise(reader.Build(nodes));
            } catch (const Engine::Json::JsonError&) {
            }
        }
    }
    // Every object built, failed or cloned is gone again.
    if (Engine::World::ObjectCount() != objectsBefore) std::abort();
    return 0;
}
