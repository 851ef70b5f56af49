#pragma once
// The field visitor. Every record and component declares its stored fields once:
//
//     void VisitFields(Engine::Reflect::FieldVisitor& v) {
//         v.Field("speed", speed);
//         v.Field("target", target);
//     }
//
// and that one list serves saving and loading (JSON), deep cloning with reference remapping,
// and anything else that walks fields. The names are the stored keys; the order is the order
// in which fields are written.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/reflect/FieldRefs.h"

namespace Engine::Reflect {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Bool(std::string_view name, bool& value) = 0;
    virtual void Int32(std::string_view name, int32_t& value) = 0;
    virtual void Int64(std::string_view name, int64_t& value) = 0;
    virtual void Float(std::string_view name, float& value) = 0;
    virtual void Double(std::string_view name, double& value) = 0;
    virtual void String(std::string_view name, std::string& value) = 0;
    virtual void Enum(std::string_view name, const EnumRef& value) = 0;
    virtual void Record(std::string_view name, const RecordRef& value) = 0;
    virtual void List(std::string_view name, const ListRef& value) = 0;
    virtual void Map(std::string_view name, const MapRef& value) = 0;
    virtual void Reference(std::string_view name, const ObjectRef& value) = 0;
    virtual void AssetReference(std::string_view name, const AssetRef& value) = 0;

    // Dispatches on the field's C++ type through FieldTraits<T>.
    template <class T>
    void Field(std::string_view name, T& value);
};

}  // namespace Engine::Reflect

#include "platform/reflect/FieldTraits.h"
