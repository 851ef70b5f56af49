#pragma once
// Turns the reference texts of a prefab or scene file ("/Root/Child", "#id") into the objects
// built from that file.

#include <string_view>

namespace Engine {
class GameObject;
}

namespace Engine::Json {

class IReferenceResolver {
public:
    virtual ~IReferenceResolver() = default;
    // The object the text names, or nullptr when it names none.
    virtual GameObject* ResolveObject(std::string_view reference) = 0;
};

}  // namespace Engine::Json
