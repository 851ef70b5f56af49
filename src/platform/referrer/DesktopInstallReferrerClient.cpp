/*
 * Answers install-referrer fetches from configured settings, on one worker thread per client.
 * Fetch builds the answer at once and queues it under its due time; Run waits for the earliest
 * entry, takes it out and passes it to Raise, which calls the handlers with the mutex released.
 * That mutex guards the settings, handlers, queue, fetch count and stop flag, and the condition
 * variable tells the worker that the queue or the flag has changed. A separate slot with its own
 * mutex holds the current client and fills itself on first use.
 */
#include "platform/referrer/DesktopInstallReferrerClient.h"

#include <cstdlib>

#include "platform/device/AppInfo.h"
#include "platform/log/Log.h"

namespace Engine::Referrer {

namespace {

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DesktopInstallReferrerClient::DesktopInstallReferrerClient(DesktopReferrerSettings settings)
    : settings_(std::move(settings)), createdAt_(UnixNow()) {
    // Started in the body, when all other members are ready, because Run uses them straight away.
    worker_ = std::thread([this] { Run(); });
}

DesktopInstallReferrerClient::~DesktopInstallReferrerClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot check the flag, miss the wake-up and then
        // sleep. Answers still queued are dropped.
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a handler that is still running, so whatever the handlers use must outlive the
    // client.
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<DesktopInstallReferrerClient> DesktopInstallReferrerClient::CreateDefault() {
    std::vector<std::string> warnings;
    DesktopReferrerSettings settings =
        DesktopReferrerSettings::Read(Device::AppInfo::UserDataFolder(), &std::getenv, {}, warnings);
    for (const std::string& warning : warnings) Log::Warning("desktop install referrer: " + warning);
    return std::make_shared<DesktopInstallReferrerClient>(std::move(settings));
}

DesktopReferrerSettings DesktopInstallReferrerClient::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void DesktopInstallReferrerClient::SetSettings(DesktopReferrerSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
}

ReferrerDetails DesktopInstallReferrerClient::AnswerLocked() const {
    ReferrerDetails details;
    details.installVersion = Device::AppInfo::Version();
    // Either an error text or the flag alone makes the answer a failure. It carries the version
    // but no referrer or times.
    if (!settings_.error.empty() || settings_.isException) {
        details.isException = true;
        details.error = settings_.error;
        return details;
    }
    details.installReferrer = settings_.referrer;
    details.referrerClickTimestampSeconds = settings_.clickTime;
    // An install time of 0 counts as not set and becomes the client's creation time; 1700000000
    // would be passed on as it is. The click time has no such substitute.
    details.installBeginTimestampSeconds = settings_.installTime != 0 ? settings_.installTime : createdAt_;
    return details;
}

ReferrerDetails DesktopInstallReferrerClient::Answer() const {
    std::lock_guard lock(mutex_);
    return AnswerLocked();
}

int DesktopInstallReferrerClient::FetchCount() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

std::uint64_t DesktopInstallReferrerClient::AddReferrerCollected(Handler handler) {
    std::lock_guard lock(mutex_);
    // Ids start at 1 and rise, so the map runs handlers in the order they subscribed.
    const std::uint64_t id = nextId_++;
    handlers_.emplace(id, std::move(handler));
    return id;
}

void DesktopInstallReferrerClient::RemoveReferrerCollected(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    // An unknown or already removed id is ignored.
    handlers_.erase(id);
}

void DesktopInstallReferrerClient::Fetch(bool /*universalDeepLink*/) {
    {
        std::lock_guard lock(mutex_);
        ++fetches_;
        // The fetch is counted above even when it will get no answer.
        if (settings_.noAnswer || stopping_) return;
        // A negative delay is treated as 0, so the answer is due at once.
        const auto due =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(settings_.delay > 0.0 ? settings_.delay : 0.0));
        // The answer is fixed now, so a later SetSettings does not alter it. The multimap keeps
        // fetches with the same due time, in the order they were made.
        due_.emplace(due, AnswerLocked());
    }
    // The new answer may be due before the one the worker is waiting for, so it has to look again.
    wake_.notify_all();
}

void DesktopInstallReferrerClient::Raise(const ReferrerDetails& details) {
    // Only ids are collected. Each handler is looked up again just before its call, so handlers
    // may add or remove others; one added now waits for the next answer.
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : handlers_) ids.push_back(entry.first);
    }
    for (const std::uint64_t id : ids) {
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            const auto found = handlers_.find(id);
            if (found == handlers_.end()) continue;  // removed by an earlier handler
            // The copy stays alive if the handler removes itself during the call.
            handler = found->second;
        }
        try {
            handler(details);
        } catch (...) {
            // An exception leaving the thread would end the process. Here it is logged and the
            // next handler still runs.
            Log::Exception(std::current_exception());
        }
    }
}

void DesktopInstallReferrerClient::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (due_.empty()) {
            // A wake-up without cause is harmless, as the loop checks the flag and the queue
            // again.
            wake_.wait(lock);
            continue;
        }
        const auto when = due_.begin()->first;
        if (Clock::now() < when) {
            wake_.wait_until(lock, when);
            continue;
        }
        // Taken out before unlocking, because Fetch may change the queue while the handlers run.
        ReferrerDetails details = std::move(due_.begin()->second);
        due_.erase(due_.begin());
        lock.unlock();
        Raise(details);
        lock.lock();
    }
}

namespace InstallReferrerClient {
namespace {
std::mutex& SlotMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<IInstallReferrerClient>& Slot() {
    static std::shared_ptr<IInstallReferrerClient> current;
    return current;
}
}  // namespace

std::shared_ptr<IInstallReferrerClient> Current() {
    // Held while the default is made, so two first callers get the same client.
    std::lock_guard lock(SlotMutex());
    std::shared_ptr<IInstallReferrerClient>& current = Slot();
    if (!current) current = DesktopInstallReferrerClient::CreateDefault();
    return current;
}

// Setting null empties the slot, and the next Current() makes a new default client.
void SetCurrent(std::shared_ptr<IInstallReferrerClient> client) {
    std::shared_ptr<IInstallReferrerClient> previous;
    {
        std::lock_guard lock(SlotMutex());
        previous = std::move(Slot());
        Slot() = std::move(client);
    }
    // The previous client (and its thread) ends outside the lock.
}
}  // namespace InstallReferrerClient

}  // namespace Engine::Referrer
