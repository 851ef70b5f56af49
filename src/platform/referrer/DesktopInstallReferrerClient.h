#pragma once
// DesktopInstallReferrerClient: the install-referrer client of a desktop build. No app store is
// asked: each fetch is answered with the configured referrer (or error) on the client's own
// thread after the configured delay, as the phone client answers on a thread of its own.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/referrer/DesktopReferrerSettings.h"
#include "platform/referrer/InstallReferrerClient.h"

namespace Engine::Referrer {

class DesktopInstallReferrerClient : public IInstallReferrerClient {
public:
    explicit DesktopInstallReferrerClient(DesktopReferrerSettings settings = {});
    ~DesktopInstallReferrerClient() override;
    DesktopInstallReferrerClient(const DesktopInstallReferrerClient&) = delete;
    DesktopInstallReferrerClient& operator=(const DesktopInstallReferrerClient&) = delete;

    // The client Current() makes: the data folder's settings and the environment, with the
    // warnings logged.
    static std::shared_ptr<DesktopInstallReferrerClient> CreateDefault();

    DesktopReferrerSettings Settings() const;
    // Applies to fetches made after it.
    void SetSettings(DesktopReferrerSettings settings);
    // The answer a fetch made now would get.
    ReferrerDetails Answer() const;
    int FetchCount() const;

    std::uint64_t AddReferrerCollected(Handler handler) override;
    void RemoveReferrerCollected(std::uint64_t id) override;
    void Fetch(bool universalDeepLink) override;

private:
    using Clock = std::chrono::steady_clock;
    void Run();
    void Raise(const ReferrerDetails& details);
    ReferrerDetails AnswerLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    DesktopReferrerSettings settings_;
    std::int64_t createdAt_ = 0;
    std::map<std::uint64_t, Handler> handlers_;
    std::uint64_t nextId_ = 1;
    std::multimap<Clock::time_point, ReferrerDetails> due_;
    int fetches_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Engine::Referrer
