#pragma once
// AdsLogger: counts rewarded-ad load requests and those still unanswered 10, 20, 30 and 60
// seconds (real time) after they started, and reports the counts with the build number through
// "ReportRewardedAdRequest" at most once per 125 seconds of server time, when a load ends.
// Nobody calls it: the manifest's link makes it, and it follows the ad provider's events.
//
// The events are handled on the main thread (one raised elsewhere is handed there first). A
// request is counted for a threshold by its wait only. An OK answer takes away what it
// reported, so what was counted while the report was on its way is sent next time.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/Module.h"
#include "core/interfaces/IAdsLogger.h"
#include "platform/engine/Connection.h"
#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Core {
class IAdsManager;
class ICloudScriptManager;
}  // namespace Brevanto::Core

namespace Brevanto::AdsLogger {

class AdsLogger : public Core::Module, public Core::IAdsLogger {
public:
    static constexpr const char* FUNCTION_NAME = "ReportRewardedAdRequest";
    static constexpr std::int64_t REPORT_FREQUENCY = 125;

    struct AdRequest {
        std::int64_t startTime = 0;
        int id = 0;
    };

    // The parameters of "ReportRewardedAdRequest".
    struct Report {
        int requests = 0;
        int timeout10Sec = 0;
        int timeout20Sec = 0;
        int timeout30Sec = 0;
        int timeout60Sec = 0;
        int buildNumber = 0;
        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("requests", requests);
            v.Field("timeout10Sec", timeout10Sec);
            v.Field("timeout20Sec", timeout20Sec);
            v.Field("timeout30Sec", timeout30Sec);
            v.Field("timeout60Sec", timeout60Sec);
            v.Field("buildNumber", buildNumber);
        }
    };

    AdsLogger();
    ~AdsLogger() override;

    // The counters now (tests and diagnostics).
    Report Counters() const;
    const std::optional<AdRequest>& CurrentRequest() const { return currentRequest_; }
    static int NextRequestId();

    // Stops following the ad provider: the modules it uses go away with the app.
    void Unload() override;

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    void OnRequestStarted();
    void OnRequestEnded();
    void CheckTimeout(int id, int seconds);
    void TryReportAds();
    std::int64_t Now() const;
    // Runs `action` on the main thread: at once when already there.
    void OnMain(void (AdsLogger::*action)());

    Core::ICloudScriptManager* cloudScript_ = nullptr;
    Core::IAdsManager* adsManager_ = nullptr;
    std::int64_t reportFrequency_ = REPORT_FREQUENCY;
    std::int64_t lastReportTime_ = 0;
    int totalRequests_ = 0;
    int requestsAfter10Secs_ = 0;
    int requestsAfter20Secs_ = 0;
    int requestsAfter30Secs_ = 0;
    int requestsAfter60Secs_ = 0;
    std::optional<AdRequest> currentRequest_;
    Engine::Connection requested_;
    Engine::Connection loaded_;
    Engine::Connection failed_;
    std::shared_ptr<AdsLogger*> self_;
};

}  // namespace Brevanto::AdsLogger
