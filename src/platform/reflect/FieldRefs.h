#pragma once
// Type-erased views of the compound field kinds the visitor hands around. Each view is built by
// FieldTraits for the concrete C++ type and stays valid only during the visit that made it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {
class GameObject;
class Component;
}  // namespace Engine

namespace Engine::Reflect {

class FieldVisitor;

// A nested record (any type with VisitFields, or a type FieldTraits maps onto fields).
struct RecordRef {
    void* object = nullptr;
    void (*visit)(void* object, FieldVisitor& visitor) = nullptr;

    void Visit(FieldVisitor& visitor) const { visit(object, visitor); }
};

// An enumeration, seen as the number of its value.
struct EnumRef {
    void* value = nullptr;
    int64_t (*get)(const void* value) = nullptr;
    bool (*set)(void* value, int64_t number) = nullptr;  // false: out of the underlying type's range
    bool (*fits)(int64_t number) = nullptr;

    int64_t Get() const { return get(value); }
    bool Set(int64_t number) const { return set(value, number); }
    bool Fits(int64_t number) const { return fits(number); }
};

// A sequence (std::vector). Elements are visited as nameless fields, in order.
struct ListRef {
    void* list = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void (*reset)(void* list, size_t count) = nullptr;  // clear, then `count` default elements
    void (*visitElement)(void* list, size_t index, FieldVisitor& visitor) = nullptr;
    // Visits a default element that belongs to no list: lets a reader check input without
    // touching the list.
    void (*visitScratch)(FieldVisitor& visitor) = nullptr;

    size_t Size() const { return size(list); }
    void Reset(size_t count) const { reset(list, count); }
    void VisitElement(size_t index, FieldVisitor& visitor) const { visitElement(list, index, visitor); }
    void VisitScratch(FieldVisitor& visitor) const { visitScratch(visitor); }
};

// A map from text keys (std::map<std::string, T>). Entries are visited as fields named by
// their keys, in key order.
struct MapRef {
    void* map = nullptr;
    size_t (*size)(const void* map) = nullptr;
    void (*clear)(void* map) = nullptr;
    void (*visitEntries)(void* map, FieldVisitor& visitor) = nullptr;
    // Puts a default value under `key` (replacing any) and visits it as a nameless field.
    void (*visitNew)(void* map, std::string_view key, FieldVisitor& visitor) = nullptr;
    void (*visitScratch)(FieldVisitor& visitor) = nullptr;

    size_t Size() const { return size(map); }
    void Clear() const { clear(map); }
    void VisitEntries(FieldVisitor& visitor) const { visitEntries(map, visitor); }
    void VisitNew(std::string_view key, FieldVisitor& visitor) const { visitNew(map, key, visitor); }
    void VisitScratch(FieldVisitor& visitor) const { visitScratch(visitor); }
};

// A reference to a scene object or to a component of one (a weak handle field).
struct ObjectRef {
    void* slot = nullptr;
    // The referenced component's C++ type; nullptr for a reference to a scene object.
    const std::type_info* componentType = nullptr;
    // The object referred to (for a component reference: the component's object), or nullptr.
    GameObject* (*getObject)(const void* slot) = nullptr;
    Component* (*getComponent)(const void* slot) = nullptr;  // nullptr for object references
    void (*clear)(void* slot) = nullptr;
    bool (*setObject)(void* slot, GameObject* target) = nullptr;    // object references only
    bool (*setComponent)(void* slot, Component* target) = nullptr;  // false: not of the type
    Component* (*findOn)(GameObject& object) = nullptr;             // first fitting component

    bool IsComponent() const { return componentType != nullptr; }
    GameObject* Object() const { return getObject(slot); }
    Component* ComponentTarget() const { return getComponent(slot); }
    void Clear() const { clear(slot); }
    bool SetObject(GameObject* target) const { return setObject(slot, target); }
    bool SetComponent(Component* target) const { return setComponent(slot, target); }
    Component* FindOn(GameObject& object) const { return findOn(object); }
};

// A reference to a packaged asset, stored as its resource path. The assets library supplies
// these for its shared asset pointers.
struct AssetRef {
    void* slot = nullptr;
    const std::type_info* assetType = nullptr;
    std::string (*path)(const void* slot) = nullptr;  // empty when the slot holds nothing
    // Loads the asset at `path` into the slot; false (slot cleared) when nothing of the field's
    // type is there.
    bool (*load)(void* slot, std::string_view path) = nullptr;
    void (*clear)(void* slot) = nullptr;
    void (*copy)(void* slot, const void* from) = nullptr;  // `from` is a slot of the same type

    std::string Path() const { return path(slot); }
    bool Load(std::string_view resourcePath) const { return load(slot, resourcePath); }
    void Clear() const { clear(slot); }
    void CopyFrom(const AssetRef& other) const { copy(slot, other.slot); }
};

}  // namespace Engine::Reflect
