#pragma once
// JSON of records through the field visitor. Output is compact, with the fields in declaration
// order; enumerations are numbers. Reading takes the keys it knows and ignores the rest: a key
// that is missing keeps the field's value. Any fault (malformed text, a value of the wrong kind
// or out of range) throws JsonError and leaves the target as it was.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/json/JsonError.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Instance.h"

namespace Engine::Reflect {
class TypeInfo;
}

namespace Engine::Json {

class IReferenceResolver;

struct ReadOptions {
    // Resolves references to scene objects; without one, reference fields are left as they are.
    IReferenceResolver* references = nullptr;
};

std::string ToJson(const Reflect::RecordRef& record);
template <class T>
std::string ToJson(const T& record) {
    return ToJson(Reflect::RecordOf(const_cast<T&>(record)));  // the writer only reads
}

// Fields in `text` overwrite those of `record`; the others keep their values.
void Overwrite(std::string_view text, const Reflect::RecordRef& record, const ReadOptions& options = {});
template <class T>
void Overwrite(std::string_view text, T& record, const ReadOptions& options = {}) {
    Overwrite(text, Reflect::RecordOf(record), options);
}

// A new record: defaults, then the fields in `text`.
void ReadNew(std::string_view text, const Reflect::RecordRef& record, const ReadOptions& options = {});
template <class T>
T FromJson(std::string_view text, const ReadOptions& options = {}) {
    T record{};
    ReadNew(text, Reflect::RecordOf(record), options);
    return record;
}
// A new object of a registered type; throws JsonError also when the type cannot be made.
Reflect::Instance FromJson(const Reflect::TypeInfo& type, std::string_view text,
                           const ReadOptions& options = {});

// For loaders holding a parsed document: the same rules on one JSON object. Parse caps nesting at
// MAX_DEPTH (platform/json/JsonParse.h).
nlohmann::json Parse(std::string_view text);
void Overwrite(const nlohmann::json& object, const Reflect::RecordRef& record,
               const ReadOptions& options = {});
// Single pass into a record the caller discards when this throws.
void ReadNew(const nlohmann::json& object, const Reflect::RecordRef& record, const ReadOptions& options = {});

}  // namespace Engine::Json
