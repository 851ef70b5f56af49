#include "platform/reflect/TypeInfo.h"

namespace Engine::Reflect {

namespace {

// The name after the namespace and any enclosing type; generic arguments are not looked into.
std::string ShortNameOf(const std::string& fullName) {
    size_t end = fullName.find_first_of("[<");
    std::string_view head = std::string_view(fullName).substr(0, end);
    size_t cut = head.find_last_of(".+");
    return std::string(cut == std::string_view::npos ? head : head.substr(cut + 1));
}

}  // namespace

TypeInfo::TypeInfo(std::string fullName, std::type_index id, size_t index)
    : fullName_(std::move(fullName)), shortName_(ShortNameOf(fullName_)), id_(id), index_(index) {}

std::vector<const TypeInfo*> TypeInfo::Interfaces() const {
    std::vector<const TypeInfo*> result;
    for (const auto& link : interfaces_) {
        if (link.type.info != nullptr) result.push_back(link.type.info);
    }
    return result;
}

bool TypeInfo::IsA(std::type_index other) const {
    if (id_ == other) return true;
    if (base_) {
        if (base_->type.id == other) return true;
        if (base_->type.info != nullptr && base_->type.info->IsA(other)) return true;
    }
    for (const auto& link : interfaces_) {
        if (link.type.id == other) return true;
        if (link.type.info != nullptr && link.type.info->IsA(other)) return true;
    }
    return false;
}

const Trait* TypeInfo::OwnTrait(std::string_view name) const {
    for (const auto& trait : traits_) {
        if (trait.Name() == name) return &trait;
    }
    return nullptr;
}

const Trait* TypeInfo::FindTrait(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        if (const Trait* trait = type->OwnTrait(name)) return trait;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, const TypeInfo** declaringType) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        for (const auto& method : type->methods_) {
            if (method.Name() == name) {
                if (declaringType != nullptr) *declaringType = type;
                return &method;
            }
        }
    }
    return nullptr;
}

void* TypeInfo::Upcast(void* object, std::type_index target) const {
    if (object == nullptr) return nullptr;
    if (id_ == target) return object;
    auto follow = [&](const BaseLink& link) -> void* {
        void* moved = link.upcast(object);
        if (link.type.id == target) return moved;
        return link.type.info != nullptr ? link.type.info->Upcast(moved, target) : nullptr;
    };
    if (base_) {
        if (void* found = follow(*base_)) return found;
    }
    for (const auto& link : interfaces_) {
        if (void* found = follow(link)) return found;
    }
    return nullptr;
}

const TypeInfo::Constructor* TypeInfo::FindConstructor(std::type_index signature) const {
    for (const auto& constructor : constructors_) {
        if (constructor.signature == signature) return &constructor;
    }
    return nullptr;
}

void TypeInfo::ForEachRef(const std::function<void(TypeRef&)>& action) {
    if (base_) action(base_->type);
    for (auto& link : interfaces_) action(link.type);
    for (auto& trait : traits_) {
        for (auto& ref : trait.types_) action(ref);
    }
}

}  // namespace Engine::Reflect
