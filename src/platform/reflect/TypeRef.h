#pragma once
// A link from one type descriptor to another by C++ identity. The registry fills in the
// descriptor as soon as the named type is registered, so libraries and types may register in any
// order relative to the types they name.

#include <typeindex>

namespace Engine::Reflect {

class TypeInfo;

struct TypeRef {
    std::type_index id;
    const TypeInfo* info = nullptr;  // nullptr while the type is not registered
};

}  // namespace Engine::Reflect
