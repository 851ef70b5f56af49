#pragma once
// Test stand-ins for the neighbouring modules the back-end modules call: the privacy consent,
// the ads, the install referrer, the Facebook side, a scores handler and a boot. Each one is
// scripted through its public fields; none of them talks to the back-end.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IBoot.h"
#include "core/Module.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/ICloudSave.h"
#include "core/interfaces/IFacebookProfile.h"
#include "core/interfaces/IInstallReferrerProvider.h"
#include "core/interfaces/IPrivacyPolicyProvider.h"
#include "platform/reflect/Registry.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"
#include "services/backend/ScoresHandler.h"

namespace Brevanto::Playfab::Testing {

// Consent: answered at once with `answer`, or held until Answer() when `hold` is set.
class TestPrivacy : public Core::Module, public Core::IPrivacyPolicyProvider {
public:
    static inline bool answer = true;
    static inline bool hold = false;
    static inline bool reject = false;
    static inline int asked = 0;
    static TestPrivacy* instance;

    TestPrivacy() { instance = this; }
    ~TestPrivacy() override {
        if (instance == this) instance = nullptr;
    }
    bool IsInCompliance() const override { return answer; }
    Promises::IPromisePtr<bool> Comply() override;
    void Answer(bool accepted);
    static void Reset();

private:
    Promises::PromisePtr<bool> pending_;
};

class TestAds : public Core::Module, public Core::IAdsManager {
public:
    static TestAds* instance;
    TestAds() { instance = this; }
    ~TestAds() override {
        if (instance == this) instance = nullptr;
    }
    Core::IStatefulEvent<bool>& BannerShown() override { return bannerShown_; }
    Engine::Event<std::string>& OnRewardedShowStarted() override { return stringEvents_[0]; }
    Engine::Event<>& OnRewardedAdLoaded() override { return events_[0]; }
    Engine::Event<std::string>& OnRewardedSuccessfully() override { return stringEvents_[1]; }
    Engine::Event<std::string>& OnRewardedClosed() override { return stringEvents_[2]; }
    Engine::Event<std::string>& OnRewardedAttemptToShow() override { return stringEvents_[3]; }
    Engine::Event<>& OnRewardedAdRequested() override { return events_[1]; }
    Engine::Event<>& OnRewardedAdLoadingFailed() override { return events_[2]; }
    Engine::Event<Core::RewardedAdErrorArgs>& OnRewardedError() override { return errorEvent_; }
    Engine::Event<>& OnInterstitialWatched() override { return events_[3]; }
    bool IsRewardedReady() override { return false; }
    void SetBannerShown(bool shown) override { bannerShown_.SetValue(shown); }
    Promises::IPromisePtr<Core::RewardedShowResult> ShowRewarded(std::string) override;
    Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string) override;
    Promises::IPromisePtr<> ShowInterstitial(std::string) override;
    bool IsInterstitialReady() override { return false; }
    bool IsBannerEnabled() const override { return false; }

private:
    Core::StatefulEvent<bool> bannerShown_{false};
    Engine::Event<std::string> stringEvents_[4];
    Engine::Event<> events_[4];
    Engine::Event<Core::RewardedAdErrorArgs> errorEvent_;
};

// The referrer: `referrer` at once, or a rejection when `fail` is set.
class TestReferrer : public Core::Module, public Core::IInstallReferrerProvider {
public:
    static inline std::string referrer = "utm_source=test";
    static inline bool fail = false;
    static inline int asked = 0;
    Promises::IPromisePtr<Core::InstallReferrer> GetReferrer() override;
};

// The Facebook side: `profile` is the current Facebook login; Login() answers `loginResult`
// (and makes its profile the current one when `keepLogin` is set).
class TestFacebook : public Core::Module, public Core::IFacebookProfile {
public:
    static inline std::shared_ptr<Core::FacebookProfile> profile;
    static inline Core::FacebookAuthResult loginResult;
    static inline bool keepLogin = true;
    static inline bool rejectLogin = false;
    static inline int logins = 0;
    static inline int logouts = 0;
    static void Reset();

    Engine::Event<std::shared_ptr<Core::FacebookProfile>>& OnLogin() override { return onLogin_; }
    std::shared_ptr<Core::FacebookProfile> Profile() override { return profile; }
    Promises::IPromisePtr<Core::FacebookAuthResult> Login() override;
    void Logout() override;

private:
    Engine::Event<std::shared_ptr<Core::FacebookProfile>> onLogin_;
};

// Scores per board id, and whether a board may post.
class TestScores : public ScoresHandler {
public:
    static inline std::map<std::string, Core::BigNumber> scores;
    static inline bool canPost = true;
    std::function<Core::BigNumber()> GetScoreForLeaderboard(const std::string& id) override {
        return [id] {
            auto found = scores.find(id);
            return found != scores.end() ? found->second : Core::BigNumber();
        };
    }
    bool CanPostScore(const std::string&) override { return canPost; }
};

// A configuration asset kept in sync from the back-end's title data ("TestTuning").
class TestTuning : public Engine::Assets::ScriptableAsset {
public:
    int32_t speed = 1;
    std::string name = "editor";
    bool enabled = false;
    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("name", name);
        v.Field("enabled", enabled);
    }
};

// A plain record made from title data ("TestRecord").
struct TestRecord {
    int32_t level = 3;
    std::string label = "default";
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("level", level);
        v.Field("label", label);
    }
};

// A game's save state ("TestSave").
class TestSave : public Core::ICloudSave {
public:
    int32_t level = 1;
    int32_t coins = 0;
    int64_t savedAt = 0;
    std::vector<std::pair<std::string, std::string>> GetValuesDescription() const override {
        return {{"level", std::to_string(level)}, {"coins", std::to_string(coins)}};
    }
    std::int64_t SaveTimestamp() const override { return savedAt; }
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("level", level);
        v.Field("coins", coins);
        v.Field("savedAt", savedAt);
    }
};

class TestBoot : public Core::IBoot {
public:
    void IgnoreNextPauseEvent() override {}
    Promises::IPromisePtr<> Restart() override { return Promises::Promise<>::Resolved(); }
    Engine::Event<>& OnPaused() override { return paused_; }
    Engine::Event<>& OnResumed() override { return resumed_; }
    Engine::Event<>& OnInitialized() override { return initialized_; }
    Engine::Event<bool>& OnFocused() override { return focused_; }

private:
    Engine::Event<> paused_, resumed_, initialized_;
    Engine::Event<bool> focused_;
};

void RegisterTestModules(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Playfab::Testing
