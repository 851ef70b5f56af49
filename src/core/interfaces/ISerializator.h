#pragma once
// The local record store: one JSON record per type, under the type's short name ("Wallet",
// "SelectedLanguage"). The implementation serves the four operations by key; the typed forms
// below derive the key.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/IModule.h"
#include "core/TypeNames.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Instance.h"
#include "platform/reflect/TypeInfo.h"

namespace Brevanto::Core {

class ISerializator : public virtual IModule {
public:
    virtual bool ExistsKey(std::string_view key) = 0;
    // Removes the entry; it reaches the disk with the next save.
    virtual void DeleteKey(std::string_view key) = 0;
    // The stored fields overwrite the record's; false (record untouched) when nothing is stored
    // or the text cannot be read (logged).
    virtual bool ReadRecord(std::string_view key, const Engine::Reflect::RecordRef& record) = 0;
    // Stores the record and saves at once; without `overwrite` an existing entry is kept (logged).
    virtual void WriteRecord(std::string_view key, const Engine::Reflect::RecordRef& record,
                             bool overwrite) = 0;

    template <class T>
    static std::string KeyOf() {
        return ShortTypeName<T>();
    }

    // The stored record, or nothing.
    template <class T>
    std::optional<T> Deserialize() {
        T record{};
        if (!ReadRecord(KeyOf<T>(), Engine::Reflect::RecordOf(record))) return std::nullopt;
        return record;
    }
    // A new object of the type read from its record; empty when nothing is stored or readable.
    Engine::Reflect::Instance Deserialize(const Engine::Reflect::TypeInfo& type) {
        Engine::Reflect::Instance instance = type.Create();
        if (!instance) return {};
        if (!ReadRecord(type.ShortName(), type.RecordOf(instance.Get()))) return {};
        return instance;
    }
    // The stored fields read into the object (key: its run-time type); the object is answered.
    template <class T>
    T& Deserialize(T& objectToOverwrite) {
        ReadRecord(KeyOfObject(objectToOverwrite), Engine::Reflect::RecordOf(objectToOverwrite));
        return objectToOverwrite;
    }
    // Key: the declared type T, not the object's run-time type.
    template <class T>
    void Serialize(const T& data, bool overwrite = true) {
        WriteRecord(KeyOf<T>(), Engine::Reflect::RecordOf(const_cast<T&>(data)), overwrite);
    }
    void Serialize(const Engine::Reflect::RecordRef& data, const Engine::Reflect::TypeInfo& type,
                   bool overwrite = true) {
        WriteRecord(type.ShortName(), data, overwrite);
    }
    template <class T>
    bool Exists() {
        return ExistsKey(KeyOf<T>());
    }
    bool Exists(const Engine::Reflect::TypeInfo& type) { return ExistsKey(type.ShortName()); }
    template <class T>
    void Delete() {
        DeleteKey(KeyOf<T>());
    }
    void Delete(const Engine::Reflect::TypeInfo& type) { DeleteKey(type.ShortName()); }

private:
    template <class T>
    static std::string KeyOfObject(const T& object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return ShortTypeName(std::type_index(typeid(object)));
        } else {
            return KeyOf<T>();
        }
    }
};

}  // namespace Brevanto::Core
