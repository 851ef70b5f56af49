/*
 * Keeps login tickets in a hash map, with a queue of issue order beside it so that the oldest can
 * be dropped without a scan. Issue fills both under the exclusive lock and has Retire trim the
 * front. PlayerFor takes the shared lock and just compares times, so an expired ticket may stay in
 * memory until a later Issue or SetCapacity removes it.
 */
#include "backend/SessionStore.h"

#include <chrono>
#include <mutex>

#include "backend/Random.h"

namespace LocalBackend {

namespace {

int64_t SteadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SessionStore::SessionStore() : now_(SteadyNowMs) {}

std::string SessionStore::Issue(const std::string& playerId) {
    // The player id in front mirrors the service's ticket form; the random part is the secret.
    std::string ticket = playerId + "-" + RandomHex(32);
    std::unique_lock guard(lock_);
    const int64_t now = now_();
    players_[ticket] = {playerId, now + lifetimeMs_};
    issued_.push_back(ticket);
    Retire(now);
    return ticket;
}

void SessionStore::Retire(int64_t now) {
    // A changed lifetime can leave later tickets expiring first; those wait for their turn at
    // the front and are refused on use meanwhile.
    while (!issued_.empty()) {
        auto it = players_.find(issued_.front());
        const bool over = players_.size() > capacity_;
        if (it != players_.end() && !over && it->second.expiresAt > now) break;
        if (it != players_.end()) players_.erase(it);
        issued_.pop_front();
    }
}

std::optional<std::string> SessionStore::PlayerFor(std::string_view ticket) const {
    if (ticket.empty()) return std::nullopt;
    std::shared_lock guard(lock_);
    auto it = players_.find(ticket);
    // The ticket ends on the exact millisecond: issued at 1000 with a lifetime of 500, it works at
    // 1499 and is refused at 1500.
    if (it == players_.end() || it->second.expiresAt <= now_()) return std::nullopt;
    return it->second.playerId;
}

void SessionStore::Clear() {
    std::unique_lock guard(lock_);
    players_.clear();
    issued_.clear();
}

std::size_t SessionStore::Size() const {
    std::shared_lock guard(lock_);
    return players_.size();
}

std::size_t SessionStore::Capacity() const {
    std::shared_lock guard(lock_);
    return capacity_;
}

void SessionStore::SetCapacity(std::size_t capacity) {
    std::unique_lock guard(lock_);
    // With a bound of 0, Retire would drop the very ticket that Issue is about to return.
    capacity_ = capacity > 0 ? capacity : 1;
    Retire(now_());
}

int64_t SessionStore::Lifetime() const {
    std::shared_lock guard(lock_);
    return lifetimeMs_;
}

void SessionStore::SetLifetime(int64_t milliseconds) {
    std::unique_lock guard(lock_);
    // Tickets already held keep the expiry stored with them; the new value counts from the next
    // Issue.
    lifetimeMs_ = milliseconds;
}

void SessionStore::SetClock(std::function<int64_t()> nowMs) {
    std::unique_lock guard(lock_);
    now_ = std::move(nowMs);
}

}  // namespace LocalBackend
