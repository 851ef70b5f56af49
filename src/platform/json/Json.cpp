#include "platform/json/Json.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/reflect/TypeInfo.h"

namespace Engine::Json {

std::string ToJson(const Reflect::RecordRef& record) {
    std::string out;
    JsonWriter writer(out);
    writer.WriteRecord(record);
    return out;
}

nlohmann::json Parse(std::string_view text) {
    return ParseLimited(text);
}

void Overwrite(const nlohmann::json& object, const Reflect::RecordRef& record, const ReadOptions& options) {
    // Check everything first, then write: a fault never leaves the record half changed.
    JsonReader(JsonReader::Mode::Check, options).ReadRecord(object, record);
    JsonReader(JsonReader::Mode::Apply, options).ReadRecord(object, record);
}

void ReadNew(const nlohmann::json& object, const Reflect::RecordRef& record, const ReadOptions& options) {
    JsonReader(JsonReader::Mode::Apply, options).ReadRecord(object, record);
}

void Overwrite(std::string_view text, const Reflect::RecordRef& record, const ReadOptions& options) {
    Overwrite(Parse(text), record, options);
}

void ReadNew(std::string_view text, const Reflect::RecordRef& record, const ReadOptions& options) {
    ReadNew(Parse(text), record, options);
}

Reflect::Instance FromJson(const Reflect::TypeInfo& type, std::string_view text, const ReadOptions& options) {
    nlohmann::json document = Parse(text);
    Reflect::Instance instance = type.Create();
    if (!instance) throw JsonError("Type " + type.FullName() + " cannot be created");
    ReadNew(document, type.RecordOf(instance.Get()), options);
    return instance;
}

}  // namespace Engine::Json
