#pragma once
// JSON form of the service's request and answer records. Each record lists its fields once, with
// their wire names, in a static Fields(self, visitor) template; the same list writes and reads.
//
// Reading is strict because answers come from outside: a text, record, list or map field whose
// C++ type is not std::optional must be present (a number or flag that is left out reads as 0 or
// false, as the service omits them), every present field must have the right JSON type, and
// integers must fit their C++ type. The first problem ends the read with a text that names the
// field's path. Unknown fields are ignored; an unknown enumeration name in an answer reads as
// absent, so a service that grows a new value does not break older clients.

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::PlayFab {

// Name tables of the service's enumerations: specialise with a static `NAMES` array of
// std::pair<E, const char*>.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::NAMES;
};

template <NamedEnum E>
const char* EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::NAMES) {
        if (v == value) return name;
    }
    return "";
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, text] : EnumNames<E>::NAMES) {
        if (name == text) return v;
    }
    return std::nullopt;
}

namespace Detail {

// Thrown inside a read; FromJson turns it into its error text.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Writer;
struct Reader;

template <class T>
concept Model = requires(T& self, Writer& w, Reader& r) {
    T::Fields(std::as_const(self), w);
    T::Fields(self, r);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
nlohmann::json WriteValue(const T& value);

template <class T>
void ReadValue(const nlohmann::json& in, const std::string& path, T& out);

struct Writer {
    nlohmann::json& out;

    template <class T>
    void operator()(const char* key, const T& value) {
        if constexpr (IsOptional<T>::value) {
            if (value) out[key] = WriteValue(*value);
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            if (!value.is_null()) out[key] = value;
        } else {
            out[key] = WriteValue(value);
        }
    }
};

struct Reader {
    const nlohmann::json& in;
    const std::string& path;

    template <class T>
    void operator()(const char* key, T& value) {
        const std::string fieldPath = path.empty() ? std::string(key) : path + "." + key;
        const auto it = in.find(key);
        const bool present = it != in.end() && !it->is_null();
        if constexpr (IsOptional<T>::value) {
            value.reset();
            if (!present) return;
            if constexpr (NamedEnum<typename T::value_type>) {
                // Unknown names of a newer service read as absent.
                if (!it->is_string())
                    throw ModelError(fieldPath + ": expected a string, got " + it->type_name());
                value = EnumFromName<typename T::value_type>(it->template get_ref<const std::string&>());
            } else {
                typename T::value_type inner{};
                ReadValue(*it, fieldPath, inner);
                value = std::move(inner);
            }
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            value = present ? *it : nlohmann::json();
        } else {
            if (!present) {
                // The service leaves out numbers and flags that hold their zero value.
                if constexpr (std::is_arithmetic_v<T>) {
                    value = T{};
                    return;
                } else {
                    throw ModelError(fieldPath + ": required field is missing");
                }
            }
            ReadValue(*it, fieldPath, value);
        }
    }
};

inline const char* JsonTypeName(const nlohmann::json& value) {
    return value.type_name();
}

template <class T>
nlohmann::json WriteValue(const T& value) {
    if constexpr (Model<T>) {
        nlohmann::json out = nlohmann::json::object();
        Writer writer{out};
        T::Fields(value, writer);
        return out;
    } else if constexpr (NamedEnum<T>) {
        return EnumName(value);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (requires { typename T::mapped_type; }) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : value) out[key] = WriteValue(item);
        return out;
    } else {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(WriteValue(item));
        return out;
    }
}

template <class T>
void ReadValue(const nlohmann::json& in, const std::string& path, T& out) {
    if constexpr (Model<T>) {
        if (!in.is_object()) throw ModelError(path + ": expected an object, got " + JsonTypeName(in));
        Reader reader{in, path};
        T::Fields(out, reader);
    } else if constexpr (NamedEnum<T>) {
        if (!in.is_string()) throw ModelError(path + ": expected a string, got " + JsonTypeName(in));
        auto known = EnumFromName<T>(in.get_ref<const std::string&>());
        if (!known) throw ModelError(path + ": unknown value \"" + in.get<std::string>() + "\"");
        out = *known;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = in;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) throw ModelError(path + ": expected a string, got " + JsonTypeName(in));
        out = in.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) throw ModelError(path + ": expected a boolean, got " + JsonTypeName(in));
        out = in.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (in.is_number_unsigned()) {
            const auto v = in.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                throw ModelError(path + ": number out of range");
            }
            out = static_cast<T>(v);
        } else if (in.is_number_integer()) {
            const auto v = in.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 &&
                 static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                throw ModelError(path + ": number out of range");
            }
            out = static_cast<T>(v);
        } else {
            throw ModelError(path + ": expected an integer, got " + JsonTypeName(in));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) throw ModelError(path + ": expected a number, got " + JsonTypeName(in));
        out = in.get<T>();
    } else if constexpr (requires { typename T::mapped_type; }) {
        if (!in.is_object()) throw ModelError(path + ": expected an object, got " + JsonTypeName(in));
        out.clear();
        for (auto it = in.begin(); it != in.end(); ++it) {
            typename T::mapped_type item{};
            ReadValue(it.value(), path + "." + it.key(), item);
            out.emplace(it.key(), std::move(item));
        }
    } else {
        if (!in.is_array()) throw ModelError(path + ": expected an array, got " + JsonTypeName(in));
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename T::value_type item{};
            ReadValue(in[i], path + "[" + std::to_string(i) + "]", item);
            out.push_back(std::move(item));
        }
    }
}

}  // namespace Detail

// Base of requests and answers without fields of their own.
struct EmptyRecord {
    template <class S, class V>
    static void Fields(S&, V&) {}
};

// The record as a JSON value, with the service's field names; absent optional fields are left out.
template <Detail::Model T>
nlohmann::json ToJsonValue(const T& record) {
    return Detail::WriteValue(record);
}

// The record as compact JSON text, the form written into log lines.
template <Detail::Model T>
std::string ToJson(const T& record) {
    return ToJsonValue(record).dump();
}

// Reads a record; on a problem answers false, leaves `out` unspecified and says why.
template <Detail::Model T>
bool FromJson(const nlohmann::json& in, T& out, std::string* error = nullptr, const std::string& name = {}) {
    try {
        Detail::ReadValue(in, name, out);
        return true;
    } catch (const Detail::ModelError& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace Engine::PlayFab
