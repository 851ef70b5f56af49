#pragma once
// A subscription to an Event. Dropping the connection unsubscribes; Release() keeps the
// subscription for the event's whole life. Main thread only, like the events themselves.

#include <cstdint>
#include <memory>

namespace Engine {

namespace Detail {
class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace Detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::EventStateBase> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    ~Connection() { Disconnect(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) {
        other.id_ = 0;
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            state_ = std::move(other.state_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }

    // Unsubscribes now; safe to call twice, and after the event is gone.
    void Disconnect() {
        if (id_ == 0) return;
        if (auto state = state_.lock()) state->Remove(id_);
        state_.reset();
        id_ = 0;
    }
    // Forgets the subscription without ending it.
    void Release() {
        state_.reset();
        id_ = 0;
    }
    // True while this connection holds a subscription to a living event.
    bool Connected() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<Detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

}  // namespace Engine
