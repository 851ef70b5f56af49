#include "backend/SessionStore.h"

#include <mutex>

#include "backend/Random.h"

namespace LocalBackend {

std::string SessionStore::Issue(const std::string& playerId) {
    // The player id in front mirrors the service's ticket form; the random part is the secret.
    std::string ticket = playerId + "-" + RandomHex(32);
    std::unique_lock guard(lock_);
    players_[ticket] = playerId;
    return ticket;
}

std::optional<std::string> SessionStore::PlayerFor(std::string_view ticket) const {
    if (ticket.empty()) return std::nullopt;
    std::shared_lock guard(lock_);
    auto it = players_.find(std::string(ticket));
    if (it == players_.end()) return std::nullopt;
    return it->second;
}

void SessionStore::Clear() {
    std::unique_lock guard(lock_);
    players_.clear();
}

}  // namespace LocalBackend
