#include "platform/json/JsonReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/IReferenceResolver.h"
#include "platform/log/Log.h"

namespace Engine::Json {

namespace {

using nlohmann::json;

bool ToInt64(const json& node, int64_t& out) {
    switch (node.type()) {
        case json::value_t::number_integer:
            out = *node.get_ptr<const json::number_integer_t*>();
            return true;
        case json::value_t::number_unsigned: {
            uint64_t value = *node.get_ptr<const json::number_unsigned_t*>();
            if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
            out = static_cast<int64_t>(value);
            return true;
        }
        case json::value_t::number_float: {
            // Whole numbers written with a fraction or exponent ("3.0", "1e3") are accepted.
            double value = *node.get_ptr<const json::number_float_t*>();
            if (!std::isfinite(value) || std::trunc(value) != value) return false;
            if (value < -9223372036854775808.0 || value >= 9223372036854775808.0) return false;
            out = static_cast<int64_t>(value);
            return true;
        }
        default:
            return false;
    }
}

bool ToDouble(const json& node, double& out) {
    switch (node.type()) {
        case json::value_t::number_integer:
            out = static_cast<double>(*node.get_ptr<const json::number_integer_t*>());
            return true;
        case json::value_t::number_unsigned:
            out = static_cast<double>(*node.get_ptr<const json::number_unsigned_t*>());
            return true;
        case json::value_t::number_float:
            out = *node.get_ptr<const json::number_float_t*>();
            return std::isfinite(out);
        default:
            return false;
    }
}

}  // namespace

void JsonReader::ReadRecord(const json& object, const Reflect::RecordRef& record) {
    if (!object.is_object()) Fail({}, "expected an object");
    const json* saved = object_;
    object_ = &object;
    record.Visit(*this);
    object_ = saved;
}

const json* JsonReader::Take(std::string_view name) {
    if (element_ != nullptr) {
        const json* node = element_;
        element_ = nullptr;
        return node;
    }
    auto found = object_->find(name);
    return found != object_->end() ? &*found : nullptr;
}

void JsonReader::Fail(std::string_view name, std::string_view problem) const {
    std::string where;
    auto addName = [&](std::string_view part) {
        if (part.empty()) return;
        if (!where.empty()) where += '.';
        where += part;
    };
    for (const Step& step : path_) {
        if (step.isIndex) {
            where += '[' + std::to_string(step.index) + ']';
        } else {
            addName(step.name);
        }
    }
    addName(name);
    if (where.empty()) throw JsonError(std::string(problem));
    throw JsonError("Field '" + where + "': " + std::string(problem));
}

void JsonReader::Bool(std::string_view name, bool& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    if (!node->is_boolean()) Fail(name, "expected true or false");
    if (apply_) value = *node->get_ptr<const json::boolean_t*>();
}

void JsonReader::Int32(std::string_view name, int32_t& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    int64_t number = 0;
    if (!ToInt64(*node, number)) Fail(name, "expected a whole number");
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        Fail(name, "number out of range");
    if (apply_) value = static_cast<int32_t>(number);
}

void JsonReader::Int64(std::string_view name, int64_t& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    int64_t number = 0;
    if (!ToInt64(*node, number)) Fail(name, "expected a whole number in range");
    if (apply_) value = number;
}

// null is what the writer makes of NaN and the infinities.
void JsonReader::Float(std::string_view name, float& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    if (node->is_null()) {
        if (apply_) value = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    double number = 0;
    if (!ToDouble(*node, number)) Fail(name, "expected a number");
    if (std::fabs(number) > FLT_MAX) Fail(name, "number out of range");
    if (apply_) value = static_cast<float>(number);
}

void JsonReader::Double(std::string_view name, double& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    if (node->is_null()) {
        if (apply_) value = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    double number = 0;
    if (!ToDouble(*node, number)) Fail(name, "expected a number");
    if (apply_) value = number;
}

void JsonReader::String(std::string_view name, std::string& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    if (!node->is_string()) Fail(name, "expected a string");
    if (apply_) value = *node->get_ptr<const json::string_t*>();
}

void JsonReader::Enum(std::string_view name, const Reflect::EnumRef& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    int64_t number = 0;
    if (!ToInt64(*node, number)) Fail(name, "expected the number of an enumeration value");
    if (!value.Fits(number)) Fail(name, "number out of range");
    if (apply_) value.Set(number);
}

void JsonReader::Record(std::string_view name, const Reflect::RecordRef& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    if (!node->is_object()) Fail(name, "expected an object");
    Enter(name);
    const json* saved = object_;
    object_ = node;
    value.Visit(*this);
    object_ = saved;
    Leave();
}

void JsonReader::List(std::string_view name, const Reflect::ListRef& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    if (!node->is_array()) Fail(name, "expected an array");
    Enter(name);
    size_t count = node->size();
    if (apply_) value.Reset(count);
    path_.push_back(Step{{}, 0, true});
    for (size_t i = 0; i < count; ++i) {
        path_.back().index = i;
        element_ = &(*node)[i];
        if (apply_) {
            value.VisitElement(i, *this);
        } else {
            value.VisitScratch(*this);
        }
        element_ = nullptr;
    }
    path_.pop_back();
    Leave();
}

void JsonReader::Map(std::string_view name, const Reflect::MapRef& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    if (!node->is_object()) Fail(name, "expected an object");
    Enter(name);
    if (apply_) value.Clear();
    for (const auto& [key, element] : node->items()) {
        Enter(key);
        element_ = &element;
        if (apply_) {
            value.VisitNew(key, *this);
        } else {
            value.VisitScratch(*this);
        }
        element_ = nullptr;
        Leave();
    }
    Leave();
}

void JsonReader::Reference(std::string_view name, const Reflect::ObjectRef& value) {
    const json* node = Take(name);
    if (node == nullptr || options_.references == nullptr) return;
    if (node->is_null() || (node->is_string() && node->get_ref<const std::string&>().empty())) {
        if (apply_) value.Clear();
        return;
    }
    if (!node->is_string()) Fail(name, "expected a reference text");
    const std::string& text = node->get_ref<const std::string&>();
    GameObject* target = options_.references->ResolveObject(text);
    if (target == nullptr) Fail(name, "reference '" + text + "' names no object");
    if (!value.IsComponent()) {
        if (apply_) value.SetObject(target);
        return;
    }
    Component* component = value.FindOn(*target);
    if (component == nullptr) Fail(name, "'" + text + "' has no component of the field's type");
    if (apply_) value.SetComponent(component);
}

// A missing asset is no fault of the text: the field stays empty and a warning says so.
void JsonReader::AssetReference(std::string_view name, const Reflect::AssetRef& value) {
    const json* node = Take(name);
    if (node == nullptr) return;
    if (node->is_null() || (node->is_string() && node->get_ref<const std::string&>().empty())) {
        if (apply_) value.Clear();
        return;
    }
    if (!node->is_string()) Fail(name, "expected a resource path");
    if (!apply_) return;
    const std::string& path = node->get_ref<const std::string&>();
    if (!value.Load(path)) Log::Warning("Asset not found: " + path);
}

}  // namespace Engine::Json
