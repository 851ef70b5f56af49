#pragma once
// Copies the fields of one record or component into another of the same type, walking both
// through their one field declaration. References to scene objects and components pass through
// a remapping (cloning points references inside the cloned tree at the clones).

#include "platform/reflect/FieldVisitor.h"

namespace Engine::Reflect {

class IReferenceRemap {
public:
    virtual ~IReferenceRemap() = default;
    // The object or component to refer to in the copy; the argument itself to keep it.
    virtual GameObject* MapObject(GameObject* original) const = 0;
    virtual Component* MapComponent(Component* original) const = 0;
};

class FieldCopier {
public:
    // `from` and `to` are records of the same type. Answers false (and logs) when their
    // declarations do not walk alike, in which case `to` holds a partial copy.
    static bool Copy(const RecordRef& from, const RecordRef& to, const IReferenceRemap* remap = nullptr);
};

}  // namespace Engine::Reflect
