#pragma once
// What the cloud-script functions share: a refusal a function answers as its own reply
// ({"code", "error"}) rather than as a script error, and the wrapper that runs a function body
// inside one store transaction, so a refusal thrown half-way leaves nothing changed.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>

#include "backend/CloudScriptRegistry.h"
#include "backend/Store.h"

namespace LocalBackend {

struct Refusal {
    int code;
    std::string error;
};

// Answers a refusal in place of {"code", "error"}, after the transaction was rolled back.
using RefusalReply = std::function<nlohmann::json(const std::string& player, Store&, const Refusal&)>;

// `body(player, parameter, store)` answers a json or an ordered_json.
template <class Body>
CloudScriptHandler Guarded(Body body, RefusalReply onRefusal = {}) {
    return [body = std::move(body), onRefusal = std::move(onRefusal)](
               const std::string& player, const nlohmann::json& param, Store& store) -> nlohmann::json {
        try {
            nlohmann::json answer;
            store.Atomically([&] { answer = nlohmann::json(body(player, param, store)); });
            return answer;
        } catch (const Refusal& refusal) {
            if (onRefusal) return onRefusal(player, store, refusal);
            return {{"code", refusal.code}, {"error", refusal.error}};
        }
    };
}

}  // namespace LocalBackend
