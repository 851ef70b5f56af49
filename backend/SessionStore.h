#pragma once
// Session tickets: 256 random bits each, issued at every login and held in memory only, so a
// restart of the back-end ends every session. A ticket names one player and lasts a fixed
// Lifetime() from its login, as the service's tickets do (the login answer's token expiration
// says the same); past it the ticket is refused like an unknown one. At most Capacity() tickets
// are held: logging in beyond it retires the oldest.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace LocalBackend {

class SessionStore {
public:
    static constexpr int64_t DEFAULT_LIFETIME_MS = 24LL * 3600 * 1000;
    static constexpr std::size_t DEFAULT_CAPACITY = 100000;

    SessionStore();

    std::string Issue(const std::string& playerId);
    std::optional<std::string> PlayerFor(std::string_view ticket) const;
    void Clear();

    std::size_t Size() const;
    std::size_t Capacity() const;
    void SetCapacity(std::size_t capacity);
    int64_t Lifetime() const;
    void SetLifetime(int64_t milliseconds);
    // Milliseconds on a monotonic clock; tests drive it by hand.
    void SetClock(std::function<int64_t()> nowMs);

private:
    struct Held {
        std::string playerId;
        int64_t expiresAt;
    };
    // Drops expired tickets and those over the bound; needs the lock held exclusively.
    void Retire(int64_t now);

    // Looked up by the ticket as it arrived, without a copy of it.
    struct TicketHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view ticket) const {
            return std::hash<std::string_view>{}(ticket);
        }
    };

    mutable std::shared_mutex lock_;
    std::unordered_map<std::string, Held, TicketHash, std::equal_to<>> players_;
    std::deque<std::string> issued_;  // tickets in the order issued, so also in order of expiry
    std::size_t capacity_ = DEFAULT_CAPACITY;
    int64_t lifetimeMs_ = DEFAULT_LIFETIME_MS;
    std::function<int64_t()> now_;
};

}  // namespace LocalBackend
