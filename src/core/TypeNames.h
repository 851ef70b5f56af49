#pragma once
// Short type names for messages and record keys: the registered short name when the type is
// registered, else the C++ name without namespaces, enclosing classes or template arguments.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Brevanto::Core {

std::string ShortTypeName(std::type_index type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(std::type_index(typeid(T)));
}

}  // namespace Brevanto::Core
