#include "platform/reflect/Registry.h"

#include "platform/log/Log.h"

namespace Engine::Reflect {

Registry& Registry::Global() {
    static Registry registry;
    return registry;
}

std::pair<TypeInfo*, bool> Registry::Add(std::type_index id, std::string fullName) {
    if (auto found = byId_.find(id); found != byId_.end()) {
        if (found->second->FullName() != fullName) {
            Log::Error("Type " + found->second->FullName() + " registered again as " + fullName);
        }
        return {found->second, false};
    }
    TypeInfo& info = types_.emplace_back(std::move(fullName), id, order_.size());
    order_.push_back(&info);
    byId_.emplace(id, &info);
    if (!byFullName_.emplace(info.FullName(), &info).second) {
        Log::Error("Two types share the name " + info.FullName());
    }
    byShortName_.emplace(info.ShortName(), &info);
    // Links of earlier types to this one are filled in now.
    for (auto& other : types_) {
        other.ForEachRef([&](TypeRef& ref) {
            if (ref.info == nullptr && ref.id == id) ref.info = &info;
        });
    }
    return {&info, true};
}

const TypeInfo* Registry::FindByFullName(std::string_view fullName) const {
    if (fullName.empty()) return nullptr;
    auto found = byFullName_.find(std::string(fullName));
    return found != byFullName_.end() ? found->second : nullptr;
}

const TypeInfo* Registry::FindByShortName(std::string_view shortName) const {
    if (shortName.empty()) return nullptr;
    auto found = byShortName_.find(std::string(shortName));
    return found != byShortName_.end() ? found->second : nullptr;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (const TypeInfo* type = FindByFullName(name)) return type;
    if (size_t comma = name.find(','); comma != std::string_view::npos) {
        std::string_view head = name.substr(0, comma);
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        if (const TypeInfo* type = FindByFullName(head)) return type;
    }
    return FindByShortName(name);
}

const TypeInfo* Registry::Find(std::type_index id) const {
    auto found = byId_.find(id);
    return found != byId_.end() ? found->second : nullptr;
}

}  // namespace Engine::Reflect
