/*
 * Stands in for the ads, wallet and progress modules with answers that are constants or come from
 * public fields. A test sets those fields before the call; each promise is already resolved or
 * rejected when it is returned, so nothing has to be settled afterwards. Calls that matter to a
 * test are appended to vectors in call order. Events and stateful values are returned by reference
 * to members, so a subscriber must not use them after the double is gone.
 */
#pragma once
// Test doubles of the modules the facade reaches and this build does not ship (ads, progress
// tracker), and a wallet whose country a test sets. Each double records what it was asked and
// answers promises the test settles. Register with RegisterSdkTestDoubles().

#include <string>
#include <vector>

#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IWalletManager.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"

namespace QuarvexSDK::Testing {

// Several event accessors share one underlying event, so this double suits tests that raise one
// kind of event at a time.
class TestAds : public Brevanto::Core::Module, public Brevanto::Core::IAdsManager {
public:
    // What the next rewarded show answers; with `holdRewarded` the promise stays for the test.
    bool rewardedResult = true;
    // Drives two answers at once: IsInterstitialReady() returns it, and ShowInterstitial()
    // resolves or rejects by it.
    bool interstitialShows = true;
    // Read by IsRewardedReady() alone; the show methods resolve whatever its value.
    bool rewardedReady = true;
    std::vector<std::string> rewardedPlacements;
    std::vector<std::string> interstitialPlacements;
    // Keeps repeated values too: showing twice and hiding once leaves true, true, false, while
    // bannerShown holds just the last state.
    std::vector<bool> bannerCalls;
    Brevanto::Core::StatefulEvent<bool> bannerShown{false};

    Brevanto::Core::IStatefulEvent<bool>& BannerShown() override { return bannerShown; }
    // The same event object also serves OnRewardedSuccessfully, OnRewardedClosed and
    // OnRewardedAttemptToShow. Raising it through one accessor reaches the handlers added through
    // the other three.
    Engine::Event<std::string>& OnRewardedShowStarted() override { return text_; }
    // Shared with OnRewardedAdRequested, OnRewardedAdLoadingFailed and OnInterstitialWatched, so a
    // handler cannot tell from the event which of them was meant.
    Engine::Event<>& OnRewardedAdLoaded() override { return plain_; }
    Engine::Event<std::string>& OnRewardedSuccessfully() override { return text_; }
    Engine::Event<std::string>& OnRewardedClosed() override { return text_; }
    Engine::Event<std::string>& OnRewardedAttemptToShow() override { return text_; }
    Engine::Event<>& OnRewardedAdRequested() override { return plain_; }
    Engine::Event<>& OnRewardedAdLoadingFailed() override { return plain_; }
    Engine::Event<Brevanto::Core::RewardedAdErrorArgs>& OnRewardedError() override { return error_; }
    Engine::Event<>& OnInterstitialWatched() override { return plain_; }
    bool IsRewardedReady() override { return rewardedReady; }
    void SetBannerShown(bool shown) override {
        // Recorded before the value changes, so a listener that reacts to bannerShown already
        // finds the call in the list.
        bannerCalls.push_back(shown);
        bannerShown.SetValue(shown);
    }
    // Ignores rewardedResult and records nothing; a test of the rewarded flow has to go through
    // ShowRewardedWithLoadingWindow.
    Brevanto::Promises::IPromisePtr<Brevanto::Core::RewardedShowResult> ShowRewarded(std::string) override {
        return Brevanto::Promises::Promise<Brevanto::Core::RewardedShowResult>::Resolved(
            Brevanto::Core::RewardedShowResult::Success);
    }
    Brevanto::Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string placementId) override {
        rewardedPlacements.push_back(std::move(placementId));
        // An unrewarded show is a promise resolved with false, not a rejected one.
        return Brevanto::Promises::Promise<bool>::Resolved(rewardedResult);
    }
    Brevanto::Promises::IPromisePtr<> ShowInterstitial(std::string placementId) override {
        // Recorded before the outcome is chosen, so an attempt that is rejected with "No fill"
        // still counts as asked for.
        interstitialPlacements.push_back(std::move(placementId));
        if (interstitialShows) return Brevanto::Promises::Promise<>::Resolved();
        return Brevanto::Promises::Promise<>::Rejected(
            std::make_exception_ptr(std::runtime_error("No fill")));
    }
    bool IsInterstitialReady() override { return interstitialShows; }
    bool IsBannerEnabled() const override { return true; }

private:
    Engine::Event<std::string> text_;
    Engine::Event<> plain_;
    Engine::Event<Brevanto::Core::RewardedAdErrorArgs> error_;
};

class TestWallet : public Brevanto::Core::Module, public Brevanto::Core::IWalletManager {
public:
    // Static, so a test can set it before any wallet exists and every instance reads the same
    // value. It outlives the wallet: a test that changes it has to put "US" back for the tests
    // that follow.
    static inline std::string country = "US";
    Brevanto::Core::StatefulEvent<int> credits{0};

    Brevanto::Promises::IPromisePtr<> Refresh() override { return Brevanto::Promises::Promise<>::Resolved(); }
    // Replaces the balance and adds nothing to it: calls with 100 and then 40 leave 40.
    void ForceRefresh(int amount) override { credits.SetValue(amount); }
    Brevanto::Core::IStatefulEvent<int>& Credits() override { return credits; }
    std::string Country() const override { return country; }
};

class TestProgress : public Brevanto::Core::Module, public Brevanto::Core::IProgressTracker {
public:
    Brevanto::Core::StatefulEvent<bool> live{true};
    // One list for increments and claims of both kinds, so their relative order can be checked as
    // well.
    std::vector<std::string> increments;
    Engine::Event<std::exception_ptr> claimError;
    Engine::Event<const Brevanto::SharedData::AchievementData&> achievementUpdated;
    Engine::Event<const Brevanto::SharedData::QuestData&> questUpdated;

    Engine::Event<std::exception_ptr>& OnClaimError() override { return claimError; }
    Engine::Event<const Brevanto::SharedData::AchievementData&>& OnAchievementUpdated() override {
        return achievementUpdated;
    }
    Engine::Event<const Brevanto::SharedData::QuestData&>& OnQuestUpdated() override { return questUpdated; }
    Brevanto::Promises::IPromisePtr<std::vector<Brevanto::Core::AchievementEntry>> GetAchievements()
        override {
        // Resolves with an empty list, not with null, so callers can iterate over the result.
        return Brevanto::Promises::Promise<std::vector<Brevanto::Core::AchievementEntry>>::Resolved({});
    }
    Brevanto::Promises::IPromisePtr<std::vector<Brevanto::Core::QuestEntry>> GetQuests() override {
        return Brevanto::Promises::Promise<std::vector<Brevanto::Core::QuestEntry>>::Resolved({});
    }
    Brevanto::Promises::IPromisePtr<> IncrementAchievement(const std::string& id, int amount) override {
        // Kind, id and amount are joined by spaces: id "daily" with amount 3 is stored as
        // "achievement daily 3".
        increments.push_back("achievement " + id + " " + std::to_string(amount));
        return Brevanto::Promises::Promise<>::Resolved();
    }
    Brevanto::Promises::IPromisePtr<> IncrementQuest(const std::string& id, int amount) override {
        increments.push_back("quest " + id + " " + std::to_string(amount));
        return Brevanto::Promises::Promise<>::Resolved();
    }
    Brevanto::Promises::IPromisePtr<> ClaimAchievementReward(const std::string& id) override {
        increments.push_back("claim achievement " + id);
        return Brevanto::Promises::Promise<>::Resolved();
    }
    Brevanto::Promises::IPromisePtr<> ClaimQuestReward(const std::string& id) override {
        increments.push_back("claim quest " + id);
        return Brevanto::Promises::Promise<>::Resolved();
    }
    Brevanto::SharedData::ProgressItemStatus GetQuestStatus(const std::string&) override { return {}; }
    std::shared_ptr<Brevanto::SharedData::QuestConfig> GetQuestConfig(const std::string&) override {
        return {};
    }
    std::shared_ptr<Brevanto::SharedData::AchievementConfig> GetAchievementConfig(
        const std::string&) override {
        // A null pointer for any id, as for quests: the caller is answered as if no configuration
        // existed.
        return {};
    }
    Brevanto::Core::TimeSpan GetQuestCooldown(const std::string&) override {
        return Brevanto::Core::TimeSpan{5000};
    }
    Brevanto::SharedData::ProgressItemStatus GetAchievementStatus(const std::string&) override { return {}; }
    void RefreshCredits() override {}
    // The same pair for any id, so a test can expect 2 and 5 without preparing a quest.
    std::pair<int, int> GetQuestProgress(const std::string&) override { return {2, 5}; }
    std::tuple<int, int, int> GetAchievementProgress(const std::string&) override { return {3, 10, 1}; }
    bool IsAnyRewardAvailable(bool& quest) override {
        // The out parameter is written even though the answer is false, so a caller that reads it
        // regardless gets a defined value.
        quest = false;
        return false;
    }
    Brevanto::Core::IStatefulEvent<bool>& IsAppLive() override { return live; }
    std::shared_ptr<Brevanto::SharedData::QuestData> FindQuestData(const std::string&) override { return {}; }
};

// Must run before any of the three link functions, which dereference the registry entries it
// creates.
void RegisterSdkTestDoubles();
Brevanto::Core::ModuleLink AdsLink();
Brevanto::Core::ModuleLink WalletLink();
Brevanto::Core::ModuleLink ProgressLink();

}  // namespace QuarvexSDK::Testing
