#pragma once
// How each C++ field type meets the visitor. Specialise FieldTraits<T> (with a static
// Visit(FieldVisitor&, std::string_view, T&)) to teach the visitor a new type; the types here
// cover the plain kinds, enumerations, records with VisitFields, vectors and text-keyed maps.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/reflect/FieldVisitor.h"

namespace Engine::Reflect {

template <class T>
struct FieldTraits;  // no definition: an unsupported field type fails to compile

template <class T>
concept HasVisitFields = requires(T& value, FieldVisitor& visitor) {
    value.VisitFields(visitor);
};

template <class T>
concept Visitable = requires(FieldVisitor& visitor, std::string_view name, T& value) {
    FieldTraits<T>::Visit(visitor, name, value);
};

template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
    FieldTraits<T>::Visit(*this, name, value);
}

// A record seen through the visitor, for the entry points that take one.
template <class T>
RecordRef RecordOf(T& value) {
    RecordRef ref;
    ref.object = &value;
    ref.visit = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->VisitFields(v); };
    return ref;
}

template <>
struct FieldTraits<bool> {
    static void Visit(FieldVisitor& v, std::string_view name, bool& value) { v.Bool(name, value); }
};
template <>
struct FieldTraits<int32_t> {
    static void Visit(FieldVisitor& v, std::string_view name, int32_t& value) { v.Int32(name, value); }
};
template <>
struct FieldTraits<int64_t> {
    static void Visit(FieldVisitor& v, std::string_view name, int64_t& value) { v.Int64(name, value); }
};
template <>
struct FieldTraits<float> {
    static void Visit(FieldVisitor& v, std::string_view name, float& value) { v.Float(name, value); }
};
template <>
struct FieldTraits<double> {
    static void Visit(FieldVisitor& v, std::string_view name, double& value) { v.Double(name, value); }
};
template <>
struct FieldTraits<std::string> {
    static void Visit(FieldVisitor& v, std::string_view name, std::string& value) { v.String(name, value); }
};

template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    using Under = std::underlying_type_t<T>;
    static bool Fits(int64_t number) {
        if constexpr (std::is_signed_v<Under>) {
            return number >= static_cast<int64_t>(std::numeric_limits<Under>::min()) &&
                   number <= static_cast<int64_t>(std::numeric_limits<Under>::max());
        } else {
            return number >= 0 &&
                   static_cast<uint64_t>(number) <= static_cast<uint64_t>(std::numeric_limits<Under>::max());
        }
    }
    static void Visit(FieldVisitor& v, std::string_view name, T& value) {
        EnumRef ref;
        ref.value = &value;
        ref.get = [](const void* p) {
            return static_cast<int64_t>(static_cast<Under>(*static_cast<const T*>(p)));
        };
        ref.set = [](void* p, int64_t number) {
            if (!Fits(number)) return false;
            *static_cast<T*>(p) = static_cast<T>(static_cast<Under>(number));
            return true;
        };
        ref.fits = &Fits;
        v.Enum(name, ref);
    }
};

template <class T>
requires(HasVisitFields<T>&& std::is_class_v<T>) struct FieldTraits<T> {
    static void Visit(FieldVisitor& v, std::string_view name, T& value) { v.Record(name, RecordOf(value)); }
};

namespace Detail {
template <class T>
void VisitListElement(std::vector<T>& list, size_t index, FieldVisitor& v) {
    if constexpr (std::is_same_v<T, bool>) {
        bool element = list[index];
        v.Bool({}, element);
        list[index] = element;
    } else {
        v.Field({}, list[index]);
    }
}
}  // namespace Detail

template <class T>
struct FieldTraits<std::vector<T>> {
    using List = std::vector<T>;
    static void Visit(FieldVisitor& v, std::string_view name, List& value) {
        ListRef ref;
        ref.list = &value;
        ref.size = [](const void* p) { return static_cast<const List*>(p)->size(); };
        ref.reset = [](void* p, size_t count) {
            auto& list = *static_cast<List*>(p);
            list.clear();
            list.resize(count);
        };
        ref.visitElement = [](void* p, size_t index, FieldVisitor& inner) {
            Detail::VisitListElement(*static_cast<List*>(p), index, inner);
        };
        ref.visitScratch = [](FieldVisitor& inner) {
            T element{};
            if constexpr (std::is_same_v<T, bool>) {
                inner.Bool({}, element);
            } else {
                inner.Field({}, element);
            }
        };
        v.List(name, ref);
    }
};

template <class T>
struct FieldTraits<std::map<std::string, T>> {
    using Map = std::map<std::string, T>;
    static void Visit(FieldVisitor& v, std::string_view name, Map& value) {
        MapRef ref;
        ref.map = &value;
        ref.size = [](const void* p) { return static_cast<const Map*>(p)->size(); };
        ref.clear = [](void* p) { static_cast<Map*>(p)->clear(); };
        ref.visitEntries = [](void* p, FieldVisitor& inner) {
            for (auto& [key, element] : *static_cast<Map*>(p)) inner.Field(key, element);
        };
        ref.visitNew = [](void* p, std::string_view key, FieldVisitor& inner) {
            auto& map = *static_cast<Map*>(p);
            auto& element = map.insert_or_assign(std::string(key), T{}).first->second;
            inner.Field({}, element);
        };
        ref.visitScratch = [](FieldVisitor& inner) {
            T element{};
            inner.Field({}, element);
        };
        v.Map(name, ref);
    }
};

}  // namespace Engine::Reflect

#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/MathTraits.h"
