#pragma once
// A class trait: a named declaration attached to a type (module dependencies, the configuration
// type a module takes, markers such as a default implementation). A trait holds any of: a list
// of types, a text, and an arbitrary value; a marker holds none.

#include <any>
#include <string>
#include <vector>

#include "platform/reflect/TypeRef.h"

namespace Engine::Reflect {

class Trait {
public:
    explicit Trait(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // The listed types in declaration order; an entry is nullptr while its type is unregistered.
    std::vector<const TypeInfo*> Types() const {
        std::vector<const TypeInfo*> result;
        result.reserve(types_.size());
        for (const auto& ref : types_) result.push_back(ref.info);
        return result;
    }
    const std::vector<TypeRef>& TypeRefs() const { return types_; }
    const std::string& Text() const { return text_; }
    const std::any& Value() const { return value_; }

private:
    friend class Registry;
    friend class TypeInfo;
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    std::vector<TypeRef> types_;
    std::string text_;
    std::any value_;
};

}  // namespace Engine::Reflect
