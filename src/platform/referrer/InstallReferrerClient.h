#pragma once
// The app store's install-referrer client as the system uses it: a referrer-collected event,
// raised with the client's answer once it has the referrer information, and a fetch. Like the
// phone client, an implementation may raise the event on a thread of its own: handlers must hand
// their work to the main thread themselves.
//
// InstallReferrerClient::Current() is the client of the process: the desktop one unless a test
// set another.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine::Referrer {

struct ReferrerDetails {
    std::string installReferrer;
    // Unix seconds; 0 when the store does not know.
    std::int64_t installBeginTimestampSeconds = 0;
    std::int64_t referrerClickTimestampSeconds = 0;
    std::string installVersion;
    bool googlePlayInstant = false;
    // Set when the client failed; `error` says why (it may be empty).
    bool isException = false;
    std::string error;
};

class IInstallReferrerClient {
public:
    using Handler = std::function<void(const ReferrerDetails&)>;
    virtual ~IInstallReferrerClient() = default;

    // Each handler subscribed when an answer is raised runs once with it, on the client's
    // thread. A handler may remove itself (or another) while it runs, but must not let go of the
    // client's last owner there: the client's end waits for its thread. Safe from any thread.
    virtual std::uint64_t AddReferrerCollected(Handler handler) = 0;
    virtual void RemoveReferrerCollected(std::uint64_t id) = 0;
    // Asks the store for the referrer; the answer comes through the event, later.
    virtual void Fetch(bool universalDeepLink) = 0;
};

namespace InstallReferrerClient {
std::shared_ptr<IInstallReferrerClient> Current();
// Null goes back to the desktop client (made on the next Current()).
void SetCurrent(std::shared_ptr<IInstallReferrerClient> client);
}  // namespace InstallReferrerClient

}  // namespace Engine::Referrer
