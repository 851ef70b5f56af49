/*
 * Counts rewarded load requests and the slow ones among them, and sends the totals to a cloud
 * script. Provider events pass through OnMain to OnRequestStarted or OnRequestEnded. A start opens
 * the current request and sets four timer waits, which come back to CheckTimeout; an end closes
 * the request and tries to report. Work that runs later holds a weak pointer to the self_ cell and
 * does nothing once Unload or the destructor has cleared it.
 */
#include "integrations/ads/AdsLogger.h"

#include <atomic>
#include <utility>

#include "core/BootConfig.h"
#include "core/IApp.h"
#include "core/interfaces/CloudScriptResponse.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/ITimer.h"
#include "platform/engine/MainThread.h"

namespace Brevanto::AdsLogger {
namespace {

// Shared by the whole process and never stored.
std::atomic<int> autoId{0};

// Each value needs its own case in CheckTimeout: one added only here would be waited for but
// counted nowhere.
constexpr int THRESHOLDS[] = {10, 20, 30, 60};

}  // namespace

AdsLogger::AdsLogger() : self_(std::make_shared<AdsLogger*>(this)) {}

AdsLogger::~AdsLogger() {
    *self_ = nullptr;
}

void AdsLogger::Unload() {
    *self_ = nullptr;
    // The cell is cleared before the connections are dropped, so posts and waits already under way
    // find null when they run.
    requested_ = {};
    loaded_ = {};
    failed_ = {};
    adsManager_ = nullptr;
    cloudScript_ = nullptr;
}

// Only reads the counter, so asking does not use up an id.
int AdsLogger::NextRequestId() {
    return autoId.load();
}

AdsLogger::Report AdsLogger::Counters() const {
    Report report;
    report.requests = totalRequests_;
    report.timeout10Sec = requestsAfter10Secs_;
    report.timeout20Sec = requestsAfter20Secs_;
    report.timeout30Sec = requestsAfter30Secs_;
    report.timeout60Sec = requestsAfter60Secs_;
    report.buildNumber = Core::BootConfig::Main().buildNumber;
    return report;
}

Promises::IPromisePtr<> AdsLogger::GetInitPromise() {
    if (App() != nullptr) {
        cloudScript_ = App()->GetModule<Core::ICloudScriptManager>();
        adsManager_ = App()->GetModule<Core::IAdsManager>();
    }
    if (adsManager_ != nullptr) {
        requested_ =
            adsManager_->OnRewardedAdRequested().Subscribe([this] { OnMain(&AdsLogger::OnRequestStarted); });
        loaded_ = adsManager_->OnRewardedAdLoaded().Subscribe([this] { OnMain(&AdsLogger::OnRequestEnded); });
        failed_ = adsManager_->OnRewardedAdLoadingFailed().Subscribe(
            [this] { OnMain(&AdsLogger::OnRequestEnded); });
    }
    // The interval is counted from initialization, so the first report waits its full length too.
    // Without a time module Now stays 0 and no report is sent.
    lastReportTime_ = Now();
    return Core::Module::GetInitPromise();
}

void AdsLogger::OnMain(void (AdsLogger::*action)()) {
    if (*self_ == nullptr) return;
    if (Engine::MainThread::IsMainThread()) {
        (this->*action)();
        return;
    }
    // Captures the weak cell and not this, because the logger may be gone by the time the main
    // thread runs the action.
    Engine::MainThread::Post([self = std::weak_ptr<AdsLogger*>(self_), action] {
        const auto alive = self.lock();
        if (alive && *alive != nullptr) ((*alive)->*action)();
    });
}

std::int64_t AdsLogger::Now() const {
    Core::IServerTime* time = App() != nullptr ? App()->GetModule<Core::IServerTime>() : nullptr;
    return time != nullptr ? time->Now().Value() : 0;
}

void AdsLogger::OnRequestStarted() {
    const int id = autoId.fetch_add(1);
    // Replaces a request that is still open. The older one's waits then find a different id and
    // count nothing more.
    currentRequest_ = AdRequest{Now(), id};
    ++totalRequests_;
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr) return;
    // The waits are not cancelled when the load ends. CheckTimeout sorts out the outdated ones by
    // id.
    for (const int seconds : THRESHOLDS) {
        timer->WaitForUnscaled(static_cast<float>(seconds))
            ->Done([self = std::weak_ptr<AdsLogger*>(self_), id, seconds] {
                const auto alive = self.lock();
                if (alive && *alive != nullptr) (*alive)->CheckTimeout(id, seconds);
            });
    }
}

// The counts are cumulative: a load that ends after 25 seconds has been counted at 10 and at 20,
// and its waits for 30 and 60 find no open request.
void AdsLogger::CheckTimeout(int id, int seconds) {
    if (!currentRequest_ || currentRequest_->id != id) return;
    switch (seconds) {
        case 10:
            ++requestsAfter10Secs_;
            break;
        case 20:
            ++requestsAfter20Secs_;
            break;
        case 30:
            ++requestsAfter30Secs_;
            break;
        case 60:
            ++requestsAfter60Secs_;
            break;
        default:
            break;
    }
}

void AdsLogger::OnRequestEnded() {
    // An end without an open request changes nothing and does not trigger a report.
    if (!currentRequest_) return;
    currentRequest_.reset();
    TryReportAds();
}

void AdsLogger::TryReportAds() {
    const std::int64_t now = Now();
    // With a last report at 1000, a load ending at 1124 is too early (124 < 125) and one ending at
    // 1125 may report.
    if (now - lastReportTime_ < reportFrequency_) return;
    if (totalRequests_ == 0) return;
    // Set before the call, so a report that fails is not repeated until another interval has
    // passed. Its counts are kept and go out with the later one.
    lastReportTime_ = now;
    if (cloudScript_ == nullptr) return;
    // The answer's handler keeps this copy and subtracts it: with 5 requests sent and 2 more
    // counted meanwhile, 7 - 5 leaves 2.
    const Report sent = Counters();
    cloudScript_
        ->ExecuteCloudScript<Core::CloudScriptResponse>(FUNCTION_NAME, Core::CloudScriptArgs::Record(sent),
                                                        false, false)
        ->Done([self = std::weak_ptr<AdsLogger*>(self_),
                sent](const std::pair<Core::CloudScriptResponse, Core::CloudScriptResponseCode>& answer) {
            const auto alive = self.lock();
            if (!alive || *alive == nullptr || answer.second != Core::CloudScriptResponseCode::OK) return;
            AdsLogger& logger = **alive;
            // What was counted while the report was on its way stays for the next one.
            logger.totalRequests_ -= sent.requests;
            logger.requestsAfter10Secs_ -= sent.timeout10Sec;
            logger.requestsAfter20Secs_ -= sent.timeout20Sec;
            logger.requestsAfter30Secs_ -= sent.timeout30Sec;
            logger.requestsAfter60Secs_ -= sent.timeout60Sec;
        });
}

}  // namespace Brevanto::AdsLogger
