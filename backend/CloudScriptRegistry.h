#pragma once
// The cloud-script functions the back-end runs, by name. Each function gets the calling player's
// id, the request's FunctionParameter as sent (null, a string, an object, ...) and the store, and
// answers its result (null for none) or throws ScriptError. Functions are the authority: each
// checks the player's state in the store before it pays or spends anything.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace LocalBackend {

class Store;

using CloudScriptHandler =
    std::function<nlohmann::json(const std::string& playerId, const nlohmann::json& parameter, Store& store)>;

class CloudScriptRegistry {
public:
    // Adds or replaces the function of that name. Safe while the server runs.
    void Register(std::string name, CloudScriptHandler handler);
    bool Has(std::string_view name) const;
    std::optional<CloudScriptHandler> Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    mutable std::shared_mutex lock_;
    std::unordered_map<std::string, CloudScriptHandler> handlers_;
};

}  // namespace LocalBackend
