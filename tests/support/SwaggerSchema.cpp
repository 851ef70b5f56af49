#include "tests/support/SwaggerSchema.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Test {

using nlohmann::json;

namespace {

constexpr int MAX_DEPTH = 64;

bool IsWhole(const json& value) {
    if (value.is_number_integer()) return true;
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    return std::isfinite(number) && std::floor(number) == number;
}

double AsDouble(const json& value) {
    return value.get<double>();
}

class Checker {
public:
    explicit Checker(const std::function<const json*(const std::string&)>& resolve) : resolve_(resolve) {}

    void Value(const json& schema, const json& value, const std::string& at, int depth) {
        if (depth > MAX_DEPTH) return Fail(at, "nested too deeply");
        if (auto ref = schema.find("$ref"); ref != schema.end()) {
            const json* target = ref->is_string() ? resolve_(ref->get<std::string>()) : nullptr;
            if (!target) return Fail(at, "unresolved reference " + ref->dump());
            if (target->contains("properties")) return ClassOrMap(*target, value, at, depth);
            return Value(*target, value, at, depth + 1);
        }
        auto typeIt = schema.find("type");
        if (typeIt == schema.end() || !typeIt->is_string()) return;
        const std::string type = typeIt->get<std::string>();
        const std::string actual = schema.value("x-actualtype", "");
        if (type == "object") {
            if (schema.contains("properties")) return Class(schema, value, at, depth);
            if (!actual.empty()) {
                // A map of numbers (UserVirtualCurrency).
                if (!value.is_object()) return Fail(at, "expected an object");
                for (const auto& [key, item] : value.items()) Number(actual, item, at + "." + key);
            }
            return;  // a free-form value
        }
        if (type == "string") {
            if (!value.is_string())
                return Fail(at, "expected a string, got " + std::string(value.type_name()));
            if (auto en = schema.find("enum"); en != schema.end() && en->is_array()) {
                for (const auto& option : *en)
                    if (option == value) return;
                return Fail(at, "'" + value.get<std::string>() + "' is not one of " + en->dump());
            }
            return;
        }
        if (type == "boolean") {
            if (!value.is_boolean())
                Fail(at, "expected true or false, got " + std::string(value.type_name()));
            return;
        }
        if (type == "integer") {
            if (!IsWhole(value)) Fail(at, "expected an integer, got " + value.dump());
            return;
        }
        if (type == "number") return Number(actual, value, at);
        if (type == "array") {
            if (!value.is_array())
                return Fail(at, "expected an array, got " + std::string(value.type_name()));
            auto items = schema.find("items");
            if (items == schema.end()) return;
            for (std::size_t i = 0; i < value.size(); ++i)
                Value(*items, value[i], at + "[" + std::to_string(i) + "]", depth + 1);
        }
    }

    std::vector<std::string> errors;

private:
    void Fail(const std::string& at, const std::string& problem) { errors.push_back(at + ": " + problem); }

    void Number(const std::string& actual, const json& value, const std::string& at) {
        if (!value.is_number()) return Fail(at, "expected a number, got " + std::string(value.type_name()));
        double low = -std::numeric_limits<double>::infinity(), high = std::numeric_limits<double>::infinity();
        if (actual == "int32") {
            low = std::numeric_limits<int32_t>::min();
            high = std::numeric_limits<int32_t>::max();
        } else if (actual == "uint32") {
            low = 0;
            high = std::numeric_limits<uint32_t>::max();
        } else if (actual == "int64") {
            low = static_cast<double>(std::numeric_limits<int64_t>::min());
            high = static_cast<double>(std::numeric_limits<int64_t>::max());
        } else if (actual == "uint64") {
            low = 0;
            high = static_cast<double>(std::numeric_limits<uint64_t>::max());
        } else {
            return;  // double, float or unspecified
        }
        if (!IsWhole(value)) return Fail(at, "expected a whole number (" + actual + "), got " + value.dump());
        const double number = AsDouble(value);
        if (number < low || number > high) Fail(at, value.dump() + " is out of range for " + actual);
    }

    void Class(const json& definition, const json& value, const std::string& at, int depth) {
        if (!value.is_object()) return Fail(at, "expected an object, got " + std::string(value.type_name()));
        const json& properties = definition["properties"];
        if (auto required = definition.find("required"); required != definition.end()) {
            for (const auto& name : *required) {
                auto member = value.find(name.get<std::string>());
                if (member == value.end() || member->is_null())
                    Fail(at, "missing required field '" + name.get<std::string>() + "'");
            }
        }
        for (const auto& [key, member] : value.items()) {
            auto property = properties.find(key);
            if (property == properties.end()) {
                Fail(at, "unknown field '" + key + "'");
                continue;
            }
            if (member.is_null()) continue;
            Value(*property, member, at + "." + key, depth + 1);
        }
    }

    void ClassOrMap(const json& definition, const json& value, const std::string& at, int depth) {
        Checker asClass(resolve_);
        asClass.Class(definition, value, at, depth);
        if (asClass.errors.empty()) return;
        if (value.is_object() && !value.empty()) {
            Checker asMap(resolve_);
            for (const auto& [key, item] : value.items())
                asMap.Class(definition, item, at + "." + key, depth + 1);
            if (asMap.errors.empty()) return;
        }
        errors.insert(errors.end(), asClass.errors.begin(), asClass.errors.end());
    }

    const std::function<const json*(const std::string&)>& resolve_;
};

bool Report(const std::vector<std::string>& errors, std::string* why) {
    if (errors.empty()) return true;
    if (why) {
        why->clear();
        for (const auto& e : errors) *why += (why->empty() ? "" : "; ") + e;
    }
    return false;
}

std::string Normalised(std::string_view path) {
    std::string p(path);
    if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
    return p;
}

}  // namespace

const SwaggerSchema& SwaggerSchema::Load(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<SwaggerSchema>> loaded;
    std::lock_guard guard(lock);
    auto& slot = loaded[path];
    if (!slot) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open the Swagger description " + path);
        std::stringstream text;
        text << in.rdbuf();
        auto document = json::parse(text.str(), nullptr, false);
        if (document.is_discarded() || !document.is_object())
            throw std::runtime_error("the Swagger description is not JSON: " + path);
        slot = std::make_unique<SwaggerSchema>(std::make_shared<const json>(std::move(document)));
    }
    return *slot;
}

SwaggerSchema::SwaggerSchema(std::shared_ptr<const json> document) : document_(std::move(document)) {}

const json* SwaggerSchema::Resolve(const std::string& ref) const {
    if (ref.rfind("#/", 0) != 0) return nullptr;
    const json* node = document_.get();
    std::size_t start = 2;
    while (start <= ref.size()) {
        std::size_t end = ref.find('/', start);
        if (end == std::string::npos) end = ref.size();
        const std::string part = ref.substr(start, end - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        start = end + 1;
    }
    return node;
}

bool SwaggerSchema::HasPath(std::string_view path) const {
    const auto& paths = (*document_)["paths"];
    return paths.contains(Normalised(path));
}

const json* SwaggerSchema::Operation(std::string_view path, std::string* why) const {
    const auto& paths = (*document_)["paths"];
    auto it = paths.find(Normalised(path));
    if (it == paths.end() || !it->contains("post")) {
        Report({"no such path " + Normalised(path)}, why);
        return nullptr;
    }
    return &(*it)["post"];
}

bool SwaggerSchema::CheckRequest(std::string_view path, const json& body, std::string* why) const {
    const json* operation = Operation(path, why);
    if (!operation) return false;
    const json* parameter = nullptr;
    if (operation->contains("parameters") && !(*operation)["parameters"].empty())
        parameter = Resolve((*operation)["parameters"][0].value("$ref", ""));
    if (!parameter || !parameter->contains("schema"))
        return Report({"no request model for " + Normalised(path)}, why);
    const std::function<const json*(const std::string&)> resolve = [this](const std::string& r) {
        return Resolve(r);
    };
    Checker checker(resolve);
    checker.Value((*parameter)["schema"], body, "$", 0);
    return Report(checker.errors, why);
}

bool SwaggerSchema::CheckResponse(std::string_view path, const json& body, std::string* why) const {
    const json* operation = Operation(path, why);
    if (!operation) return false;
    if (!body.is_object() || !body.contains("code") || !body["code"].is_number_integer())
        return Report({"$: an answer envelope needs an integer 'code'"}, why);
    const bool success = body["code"].get<int>() == 200;
    const auto& responses = (*operation)["responses"];
    const char* key = success ? "200" : "400";
    const json* response = responses.contains(key) ? Resolve(responses[key].value("$ref", "")) : nullptr;
    if (!response || !response->contains("schema"))
        return Report({std::string("no ") + key + " answer model for " + Normalised(path)}, why);
    const std::function<const json*(const std::string&)> resolve = [this](const std::string& r) {
        return Resolve(r);
    };
    Checker checker(resolve);
    checker.Value((*response)["schema"], body, "$", 0);
    // Nothing in the success envelope says so, but an answer without its data is no answer.
    if (success && (!body.contains("data") || !body["data"].is_object()))
        checker.errors.push_back("$: missing 'data'");
    return Report(checker.errors, why);
}

bool SwaggerSchema::CheckDefinition(std::string_view name, const json& value, std::string* why) const {
    const json schema = {{"$ref", "#/definitions/" + std::string(name)}};
    if (!Resolve(schema["$ref"].get<std::string>()))
        return Report({"no definition " + std::string(name)}, why);
    const std::function<const json*(const std::string&)> resolve = [this](const std::string& r) {
        return Resolve(r);
    };
    Checker checker(resolve);
    checker.Value(schema, value, "$", 0);
    return Report(checker.errors, why);
}

}  // namespace Test
