#pragma once
// Lets a callback that may run after its owner is gone (a back-end answer, a timer wait, a
// promise settled later) see that it is gone. The owner holds the token; callbacks hold a
// Watch and test it before they touch the owner.

#include <memory>

namespace Brevanto::Playfab {

class LifeToken {
public:
    class Watch {
    public:
        Watch() = default;
        bool Alive() const { return !alive_.expired(); }
        explicit operator bool() const { return Alive(); }

    private:
        friend class LifeToken;
        explicit Watch(std::weak_ptr<const char> alive) : alive_(std::move(alive)) {}
        std::weak_ptr<const char> alive_;
    };

    LifeToken() : alive_(std::make_shared<const char>('\0')) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    Watch Watcher() const { return Watch(alive_); }
    // Ends every watch handed out so far (the owner is shutting down early).
    void Revoke() { alive_ = std::make_shared<const char>('\0'); }

private:
    std::shared_ptr<const char> alive_;
};

}  // namespace Brevanto::Playfab
