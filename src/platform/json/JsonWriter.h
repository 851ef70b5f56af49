#pragma once
// Writes a record as compact JSON text straight from the field visitor, without building a
// document first.

#include <string>
#include <string_view>

#include "platform/reflect/FieldVisitor.h"

namespace Engine::Json {

class JsonWriter final : public Reflect::FieldVisitor {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void WriteRecord(const Reflect::RecordRef& record);

    // A JSON string literal of `text`. Bytes that are not UTF-8 become U+FFFD, so the output is
    // always valid JSON.
    static void AppendString(std::string& out, std::string_view text);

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
    void Key(std::string_view name);
    template <class N>
    void Number(N value);

    std::string& out_;
    bool inArray_ = false;
    bool first_ = true;
};

}  // namespace Engine::Json
