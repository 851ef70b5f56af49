#include "backend/CloudScriptRegistry.h"

#include <algorithm>
#include <mutex>

namespace LocalBackend {

void CloudScriptRegistry::Register(std::string name, CloudScriptHandler handler) {
    std::unique_lock guard(lock_);
    handlers_[std::move(name)] = std::move(handler);
}

bool CloudScriptRegistry::Has(std::string_view name) const {
    std::shared_lock guard(lock_);
    return handlers_.count(std::string(name)) > 0;
}

std::optional<CloudScriptHandler> CloudScriptRegistry::Find(std::string_view name) const {
    std::shared_lock guard(lock_);
    auto it = handlers_.find(std::string(name));
    if (it == handlers_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> CloudScriptRegistry::Names() const {
    std::shared_lock guard(lock_);
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace LocalBackend
