#pragma once
// Reads one JSON object into a record through the field visitor. In checking mode it walks the
// same way and raises the same errors but writes nothing, so a caller can check a text in full
// before it touches the record.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/Json.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Json {

class JsonReader final : public Reflect::FieldVisitor {
public:
    enum class Mode { Apply, Check };

    JsonReader(Mode mode, const ReadOptions& options) : apply_(mode == Mode::Apply), options_(options) {}

    // Throws JsonError when `object` is no JSON object or a field does not fit.
    void ReadRecord(const nlohmann::json& object, const Reflect::RecordRef& record);

    void Bool(std::string_view name, bool& value) override;
    void Int32(std::string_view name, int32_t& value) override;
    void Int64(std::string_view name, int64_t& value) override;
    void Float(std::string_view name, float& value) override;
    void Double(std::string_view name, double& value) override;
    void String(std::string_view name, std::string& value) override;
    void Enum(std::string_view name, const Reflect::EnumRef& value) override;
    void Record(std::string_view name, const Reflect::RecordRef& value) override;
    void List(std::string_view name, const Reflect::ListRef& value) override;
    void Map(std::string_view name, const Reflect::MapRef& value) override;
    void Reference(std::string_view name, const Reflect::ObjectRef& value) override;
    void AssetReference(std::string_view name, const Reflect::AssetRef& value) override;

private:
    struct Step {
        std::string_view name;
        size_t index = 0;
        bool isIndex = false;
    };

    // The node for this field: the pending element when one is set, else the member `name` of
    // the current object; nullptr when the key is missing.
    const nlohmann::json* Take(std::string_view name);
    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;
    void Enter(std::string_view name) { path_.push_back(Step{name}); }
    void Leave() { path_.pop_back(); }

    bool apply_;
    ReadOptions options_;
    const nlohmann::json* object_ = nullptr;
    const nlohmann::json* element_ = nullptr;
    std::vector<Step> path_;
};

}  // namespace Engine::Json
