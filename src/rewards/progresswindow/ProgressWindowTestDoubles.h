/*
 * Stands in for server-backed modules with in-memory state that a test sets through public fields
 * and reads back afterwards. Operations answer with promises that are already settled, except
 * where a hold flag leaves one pending for the test to settle. The doubles meet through the
 * running app rather than through pointers to each other: the tracker pays rewards into whichever
 * wallet the app holds, and the offer wall takes its time from the app's server clock.
 * Registration has to come before the links are built, because the links look the types up by
 * their registered names.
 */
#pragma once
// Test doubles of the modules the reward-programme window reaches: a server clock the caller
// sets, a wallet, an ads module, a progress tracker and the own offer wall, each answering at once
// or as the caller says. RegisterProgressWindowDoubles names them in the type registry;
// ProgressWindowLinks lists them with the real resources, timer and window manager modules.

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/AppBase.h"
#include "core/BehaviourModuleLink.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/IAdsManager.h"
#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/IWalletManager.h"
#include "platform/reflect/Registry.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"
#include "tests/support/stubs/SheetLocalization.h"

namespace Brevanto::ProgressTracker::UI::Testing {

using SharedData::ProgressItemStatus;

// A server clock the test sets; quest records read it too.
class TestClock : public Core::Module, public Core::IServerTime {
public:
    // A fixed, non-zero start keeps runs repeatable and leaves 0 free for its use in this file as
    // "no timestamp".
    static constexpr std::int64_t START = 1'700'000'000;
    Core::StatefulEvent<std::int64_t> now{START};
    // Reads the value at the moment of the call, so a promise taken earlier keeps the old time
    // after the test moves `now`. Code that has to follow the clock subscribes to Now() instead.
    Promises::IPromisePtr<std::int64_t> GetUnixNow() override {
        return Promises::Promise<std::int64_t>::Resolved(now.Value());
    }
    Core::IStatefulEvent<std::int64_t>& Now() override { return now; }
    // There is no promise behind this answer, only a null pointer, so code run against this clock
    // has to take its time from GetUnixNow or Now.
    Promises::IPromisePtr<Engine::Device::LocalDateTime> GetNow() override { return nullptr; }
    // Clamped at zero: with `now` at START, a target of START + 90 gives 90, while START itself or
    // any earlier moment gives 0.
    std::int64_t GetSecondsLeft(std::int64_t t) override { return t > now.Value() ? t - now.Value() : 0; }
};

// Keeps the balance in one stateful value, which the test can set directly and which the tracker's
// Pay changes through ForceRefresh. It starts at 100, so a paid reward of 50 shows as 150.
class TestWallet : public Core::Module, public Core::IWalletManager {
public:
    Core::StatefulEvent<int> credits{100};
    // Resolves without touching the balance; only ForceRefresh or a direct write to `credits`
    // changes it.
    Promises::IPromisePtr<> Refresh() override { return Promises::Promise<>::Resolved(); }
    // Takes the new total, not a difference. A caller that wants to add has to read Credits()
    // first, as Pay does.
    void ForceRefresh(int amount) override { credits.SetValue(amount); }
    Core::IStatefulEvent<int>& Credits() override { return credits; }
    std::string Country() const override { return "US"; }
};

// Rewarded ads answered at once with `watched`, or held for the test with `hold`.
class TestAds : public Core::Module, public Core::IAdsManager {
public:
    bool watched = true;
    bool hold = false;
    // Filled only while `hold` is set. The test settles it with the result it wants, and `watched`
    // plays no part then. Another held request replaces it, so settle or copy the first one before
    // asking for a second ad.
    Promises::PromisePtr<bool> pending;
    // Placement ids in the order they were asked for through ShowRewardedWithLoadingWindow; the
    // other show calls leave no trace here.
    std::vector<std::string> placements;

    Core::IStatefulEvent<bool>& BannerShown() override { return banner_; }
    // Four string events share `text_`, and four events without arguments share `plain_`. The
    // class raises none of them; raising one of these from a test would reach the subscribers of
    // all the events that share it.
    Engine::Event<std::string>& OnRewardedShowStarted() override { return text_; }
    Engine::Event<>& OnRewardedAdLoaded() override { return plain_; }
    Engine::Event<std::string>& OnRewardedSuccessfully() override { return text_; }
    Engine::Event<std::string>& OnRewardedClosed() override { return text_; }
    Engine::Event<std::string>& OnRewardedAttemptToShow() override { return text_; }
    Engine::Event<>& OnRewardedAdRequested() override { return plain_; }
    Engine::Event<>& OnRewardedAdLoadingFailed() override { return plain_; }
    Engine::Event<Core::RewardedAdErrorArgs>& OnRewardedError() override { return error_; }
    Engine::Event<>& OnInterstitialWatched() override { return plain_; }
    bool IsRewardedReady() override { return true; }
    void SetBannerShown(bool) override {}
    // Succeeds whatever `watched` and `hold` say; those two steer only the variant with the
    // loading window.
    Promises::IPromisePtr<Core::RewardedShowResult> ShowRewarded(std::string) override {
        return Promises::Promise<Core::RewardedShowResult>::Resolved(Core::RewardedShowResult::Success);
    }
    Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string placementId) override {
        // Recorded before the answer is chosen, so a held or unwatched request is counted as well.
        placements.push_back(std::move(placementId));
        if (!hold) return Promises::Promise<bool>::Resolved(watched);
        pending = Promises::Promise<bool>::Create();
        return pending;
    }
    Promises::IPromisePtr<> ShowInterstitial(std::string) override { return Promises::Promise<>::Resolved(); }
    bool IsInterstitialReady() override { return true; }
    bool IsBannerEnabled() const override { return false; }

private:
    Core::StatefulEvent<bool> banner_{false};
    Engine::Event<std::string> text_;
    Engine::Event<> plain_;
    Engine::Event<Core::RewardedAdErrorArgs> error_;
};

// The progress tracker's behaviour towards its windows: lists read afresh from its records, a
// claim or increment replaces the record and raises the update, a failed claim raises the claim
// error.
class TestTracker : public Core::Module, public Core::IProgressTracker {
public:
    using QuestConfig = SharedData::QuestConfig;
    using QuestData = SharedData::QuestData;
    using AchievementConfig = SharedData::AchievementConfig;
    using AchievementData = SharedData::AchievementData;

    // Config and record pairs in the order they were added. The record pointer is swapped on a
    // change instead of the record being edited, so a pointer taken earlier goes on showing the
    // earlier state.
    std::vector<std::pair<std::shared_ptr<QuestConfig>, std::shared_ptr<QuestData>>> quests;
    std::vector<std::pair<std::shared_ptr<AchievementConfig>, std::shared_ptr<AchievementData>>> achievements;
    bool claimsFail = false;
    int refreshes = 0;
    // Counts GetQuests calls, which lets a test tell a list that was read again from one that was
    // merely redrawn.
    int questReads = 0;

    // Adds a quest as the back-end would list it. A non-zero `unlockAt` also makes the quest
    // repeatable; leaving it at 0 gives a one-off quest. For id "a" the title key becomes
    // "#quest_a", while the description key is the same for all quests.
    void AddQuest(const std::string& id, int progress, int target, int reward, std::int64_t unlockAt = 0) {
        auto config = std::make_shared<QuestConfig>();
        config->id = id;
        config->titleKey = "#quest_" + id;
        config->descriptionKey = "#quest_desc";
        config->targetAmount = target;
        config->reward = reward;
        config->repeatable = unlockAt != 0;
        auto data = std::make_shared<QuestData>();
        data->id = id;
        data->progress = progress;
        data->unlockTimestamp = unlockAt;
        quests.emplace_back(config, data);
    }
    // Builds config and record steps side by side, one per target. With targets {5, 10, 20}, step
    // 1 and progress 4, the config steps start with 10, 20 and 30, and the recorded progress is 5,
    // 4 and 0. `step` must be a valid index into `targets`, which therefore can't be empty.
    void AddAchievement(const std::string& id, std::vector<int> targets, int step, int progress) {
        auto config = std::make_shared<AchievementConfig>();
        config->id = id;
        config->titleKey = "#achievement_" + id;
        config->descriptionKey = "#achievement_desc";
        config->steps.clear();
        auto data = std::make_shared<AchievementData>();
        data->id = id;
        data->steps.clear();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            config->steps.push_back({static_cast<int>(10 * (i + 1)), 0, targets[i]});
            // Steps before the current one count as filled to their target, but their reward is
            // still marked unclaimed.
            data->steps.push_back({false, static_cast<int>(i) < step ? targets[i] : 0});
        }
        data->currentStep = step;
        // Overwrites the 0 that the loop left for the current step, so it has to run after the
        // loop.
        data->steps[static_cast<std::size_t>(step)].progress = progress;
        achievements.emplace_back(config, data);
    }

    Engine::Event<std::exception_ptr>& OnClaimError() override { return claimError_; }
    Engine::Event<const AchievementData&>& OnAchievementUpdated() override { return achievementUpdated_; }
    Engine::Event<const QuestData&>& OnQuestUpdated() override { return questUpdated_; }

    // Builds a new list on each call. The claim callback carries the id and not the record, so it
    // finds whichever record is current when it runs. It also holds `this`, so the tracker has to
    // outlive the entries.
    Promises::IPromisePtr<std::vector<Core::AchievementEntry>> GetAchievements() override {
        std::vector<Core::AchievementEntry> entries;
        for (auto& [config, data] : achievements)
            entries.push_back({config, data, [this, id = config->id] { return ClaimAchievementReward(id); }});
        return Promises::Promise<std::vector<Core::AchievementEntry>>::Resolved(std::move(entries));
    }
    Promises::IPromisePtr<std::vector<Core::QuestEntry>> GetQuests() override {
        ++questReads;
        std::vector<Core::QuestEntry> entries;
        for (auto& [config, data] : quests)
            entries.push_back({config, data, [this, id = config->id] { return ClaimQuestReward(id); }});
        return Promises::Promise<std::vector<Core::QuestEntry>>::Resolved(std::move(entries));
    }
    // Adds to the current step only. Progress isn't capped at the target and the step index
    // doesn't move on: 4 plus 3 on a step with target 5 is stored as 7.
    Promises::IPromisePtr<> IncrementAchievement(const std::string& id, int amount) override {
        for (auto& [config, data] : achievements) {
            if (data->id != id) continue;
            auto fresh = std::make_shared<AchievementData>(*data);
            fresh->steps[static_cast<std::size_t>(fresh->currentStep)].progress += amount;
            // `data` is a reference into the list, so this assignment swaps the stored pointer. It
            // comes before the event so that a handler which reads the list again finds the new
            // record.
            data = fresh;
            achievementUpdated_.Raise(*fresh);
            return Promises::Promise<>::Resolved();
        }
        return Missing(id);
    }
    Promises::IPromisePtr<> IncrementQuest(const std::string& id, int amount) override {
        for (auto& [config, data] : quests) {
            if (data->id != id) continue;
            auto fresh = std::make_shared<QuestData>(*data);
            fresh->progress += amount;
            data = fresh;
            questUpdated_.Raise(*fresh);
            return Promises::Promise<>::Resolved();
        }
        return Missing(id);
    }
    // Pays for the current step and marks it claimed, without moving on to the next step. The id
    // is matched before `claimsFail` is looked at, so an unknown id is rejected by Missing, with
    // no claim error event, even while claims are set to fail.
    Promises::IPromisePtr<> ClaimAchievementReward(const std::string& id) override {
        for (auto& [config, data] : achievements) {
            if (data->id != id) continue;
            if (claimsFail) return Fail();
            auto fresh = std::make_shared<AchievementData>(*data);
            // Read while the copy still equals the old record, before the step is marked claimed.
            const int reward = fresh->GetReward(*config);
            fresh->steps[static_cast<std::size_t>(fresh->currentStep)].rewardClaimed = true;
            data = fresh;
            Pay(reward);
            achievementUpdated_.Raise(*fresh);
            return Promises::Promise<>::Resolved();
        }
        return Missing(id);
    }
    // Whether the quest is ready to be claimed is the caller's decision; the status isn't
    // consulted here. On success the order is record, credits, event, so a handler of the update
    // sees both the claimed record and the new balance.
    Promises::IPromisePtr<> ClaimQuestReward(const std::string& id) override {
        for (auto& [config, data] : quests) {
            if (data->id != id) continue;
            // Leaves before anything is copied or paid, so a refused claim changes neither the
            // record nor the credits, and clearing the flag lets the same claim be tried again.
            if (claimsFail) return Fail();
            // The back-end answers a new record; the old one stays as it was.
            auto fresh = std::make_shared<QuestData>(*data);
            fresh->rewardClaimed = true;
            data = fresh;
            Pay(config->reward);
            questUpdated_.Raise(*fresh);
            return Promises::Promise<>::Resolved();
        }
        return Missing(id);
    }
    // Worked out from the current record on each call, so nothing has to be kept in step after a
    // claim. An unknown id reads as Obsolete instead of raising an error.
    ProgressItemStatus GetQuestStatus(const std::string& id) override {
        for (auto& [config, data] : quests)
            if (data->id == id) return data->GetStatus(*config);
        return ProgressItemStatus::Obsolete;
    }
    std::shared_ptr<QuestConfig> GetQuestConfig(const std::string& id) override {
        for (auto& [config, data] : quests)
            if (config->id == id) return config;
        return nullptr;
    }
    std::shared_ptr<AchievementConfig> GetAchievementConfig(const std::string& id) override {
        for (auto& [config, data] : achievements)
            if (config->id == id) return config;
        return nullptr;
    }
    Core::TimeSpan GetQuestCooldown(const std::string&) override { return Core::TimeSpan::zero(); }
    ProgressItemStatus GetAchievementStatus(const std::string& id) override {
        for (auto& [config, data] : achievements)
            if (data->id == id) return data->GetStatus(*config);
        return ProgressItemStatus::Obsolete;
    }
    // Only counts the request; the wallet keeps its balance.
    void RefreshCredits() override { ++refreshes; }
    // A fixed answer that doesn't depend on the quests added. Tests that need real progress read
    // it from the record.
    std::pair<int, int> GetQuestProgress(const std::string&) override { return {-1, -1}; }
    std::tuple<int, int, int> GetAchievementProgress(const std::string&) override { return {-1, -1, -1}; }
    // Quests are searched first and win: if a quest and an achievement are both completed, `quest`
    // comes back true. A true result with `quest` false means that only an achievement is waiting.
    // `quest` is written on every path, so the caller needn't set it beforehand.
    bool IsAnyRewardAvailable(bool& quest) override {
        for (auto& [config, data] : quests)
            if (data->GetStatus(*config) == ProgressItemStatus::Completed) return quest = true;
        quest = false;
        for (auto& [config, data] : achievements)
            if (data->GetStatus(*config) == ProgressItemStatus::Completed) return true;
        return false;
    }
    Core::IStatefulEvent<bool>& IsAppLive() override { return live_; }
    std::shared_ptr<QuestData> FindQuestData(const std::string& id) override {
        for (auto& [config, data] : quests)
            if (data->id == id) return data;
        return nullptr;
    }
    // Short form for tests. Call it again after a claim or an increment, since a pointer kept from
    // before still shows the old record.
    std::shared_ptr<QuestData> Quest(const std::string& id) { return FindQuestData(id); }

private:
    // Looks the wallet up at the moment of payment, so the tracker also works in an app without
    // one; the reward is then dropped and the claim still succeeds. With 100 credits, a reward of
    // 50 sets the total to 150.
    void Pay(int reward) {
        Core::IApp* app = Core::App<>::Core();
        if (auto* wallet = app != nullptr ? app->GetModule<Core::IWalletManager>() : nullptr)
            wallet->ForceRefresh(wallet->Credits().Value() + reward);
    }
    // Reports a refusal twice with the same exception: first through the claim error event, then
    // through the rejected promise. Handlers of the event have therefore run before the caller
    // gets the promise.
    Promises::IPromisePtr<> Fail() {
        auto error = std::make_exception_ptr(std::runtime_error("Claim refused"));
        claimError_.Raise(error);
        return Promises::Promise<>::Rejected(error);
    }
    // Rejects without raising the claim error event, which keeps an unknown id distinct from a
    // refused claim.
    static Promises::IPromisePtr<> Missing(const std::string& id) {
        return Promises::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("No record " + id)));
    }

    Engine::Event<std::exception_ptr> claimError_;
    Engine::Event<const AchievementData&> achievementUpdated_;
    Engine::Event<const QuestData&> questUpdated_;
    Core::StatefulEvent<bool> live_{true};
};

// The own offer wall as the window and its entries use it: offers kept in a list, fetches,
// accepts and claims answered at once or as the test says.
class TestOfferWall : public Core::Module, public Core::ICustomOfferWall {
public:
    std::vector<SharedData::OfferData> offers;
    bool fetchFails = false;
    bool acceptFails = false;
    bool claimFails = false;
    bool holdFetch = false;
    // Set by a fetch made while `holdFetch` is on, for the test to settle. A further held fetch
    // replaces it.
    Promises::PromisePtr<> pendingFetch;
    int fetches = 0;
    // Ids of the offers that were asked to be accepted, refused attempts included.
    std::vector<std::string> accepted;

    // Fills config and data with the same id, since the lookups here go by the config's id.
    // `start` 0 means not yet accepted, and an `hoursLimit` of 0 or less means no time limit to
    // count down.
    static SharedData::OfferData Offer(const std::string& id, int hoursLimit, std::int64_t start = 0,
                                       bool completed = false, bool claimed = false) {
        SharedData::OfferData offer;
        offer.config.id = id;
        offer.config.title = "Play " + id;
        offer.config.desc = "Reach level 10";
        offer.config.reward = 250;
        offer.config.hoursLimit = hoursLimit;
        offer.data.id = id;
        offer.data.startTimestamp = start;
        offer.data.completed = completed;
        offer.data.claimed = claimed;
        return offer;
    }

    // Returns a copy, so a list taken before an accept or a claim doesn't show its effect; callers
    // have to read the offers again.
    std::vector<SharedData::OfferData> GetOffers() override { return offers; }
    Promises::IPromisePtr<SharedData::OfferData> AcceptOffer(const SharedData::Offer& offer) override {
        accepted.push_back(offer.id);
        if (acceptFails)
            return Promises::Promise<SharedData::OfferData>::Rejected(
                std::make_exception_ptr(std::runtime_error("Accept refused")));
        for (auto& o : offers)
            if (o.config.id == offer.id) {
                // Starts the countdown in the stored offer. This needs an app with a server clock:
                // without one Now() gives 0, which GetTimeLeft treats as not started.
                o.data.startTimestamp = Now();
                return Promises::Promise<SharedData::OfferData>::Resolved(o);
            }
        return Promises::Promise<SharedData::OfferData>::Rejected(
            std::make_exception_ptr(std::runtime_error("No offer")));
    }
    Promises::IPromisePtr<> FetchOffersData() override {
        ++fetches;
        // Checked before `fetchFails`, so with both flags set the fetch stays pending and the test
        // decides how it ends. Whatever the outcome, `offers` is left alone; a test that wants new
        // offers to arrive changes the list itself.
        if (holdFetch) {
            pendingFetch = Promises::Promise<>::Create();
            return pendingFetch;
        }
        if (fetchFails)
            return Promises::Promise<>::Rejected(
                std::make_exception_ptr(std::runtime_error("Service unavailable")));
        return Promises::Promise<>::Resolved();
    }
    // Zero stands for three cases: not started, no limit, and run out. For a limit of 2 hours,
    // 3600 seconds after the start, 7200 - 3600 leaves 3600 seconds.
    Core::TimeSpan GetTimeLeft(const SharedData::OfferData& offer) override {
        if (offer.data.startTimestamp == 0 || offer.config.hoursLimit <= 0) return Core::TimeSpan::zero();
        const std::int64_t left = offer.data.startTimestamp + offer.config.hoursLimit * 3600 - Now();
        return std::chrono::seconds(left > 0 ? left : 0);
    }
    SharedData::OfferStatus GetStatus(const SharedData::OfferData& offer) override {
        return SharedData::GetOfferStatus(offer, Now());
    }
    // Reports success but keeps the offer in the list.
    Promises::IPromisePtr<> DeleteOffer(const SharedData::Offer&) override {
        return Promises::Promise<>::Resolved();
    }
    Promises::IPromisePtr<std::pair<SharedData::Wallet, SharedData::OfferData>> ClaimOfferReward(
        const SharedData::Offer& offer) override {
        using Answer = std::pair<SharedData::Wallet, SharedData::OfferData>;
        if (claimFails)
            return Promises::Promise<Answer>::Rejected(
                std::make_exception_ptr(std::runtime_error("Claim refused")));
        for (auto& o : offers)
            if (o.config.id == offer.id) {
                // Changes the stored offer before answering with it, so the answer and a later
                // GetOffers agree. The wallet half of the answer is default-built and the app's
                // wallet isn't touched, so tests shouldn't expect the credits to rise here.
                o.data.claimed = true;
                return Promises::Promise<Answer>::Resolved(Answer{SharedData::Wallet{}, o});
            }
        return Promises::Promise<Answer>::Rejected(std::make_exception_ptr(std::runtime_error("No offer")));
    }

private:
    // Goes through the app on each call, so moving the linked TestClock moves the offers'
    // countdowns too. Without an app or a server clock the time is 0.
    static std::int64_t Now() {
        Core::IApp* app = Core::App<>::Core();
        return app != nullptr && app->ServerTime() != nullptr ? app->ServerTime()->Now().Value() : 0;
    }
};

// Binds each double to the module base and to the one interface it stands for. The names given
// here must match the strings in ProgressWindowLinks exactly, as the lookup there goes by name.
inline void RegisterProgressWindowDoubles() {
    auto& registry = Engine::Reflect::Registry::Global();
    registry.Register<::Test::Stubs::SheetLocalization>("Test.ProgressWindow.Sheet")
        .Base<Core::Module>()
        .Implements<Core::ILocalizationManager>();
    registry.Register<TestClock>("Test.ProgressWindow.Clock")
        .Base<Core::Module>()
        .Implements<Core::IServerTime>();
    registry.Register<TestWallet>("Test.ProgressWindow.Wallet")
        .Base<Core::Module>()
        .Implements<Core::IWalletManager>();
    registry.Register<TestAds>("Test.ProgressWindow.Ads")
        .Base<Core::Module>()
        .Implements<Core::IAdsManager>();
    registry.Register<TestTracker>("Test.ProgressWindow.Tracker")
        .Base<Core::Module>()
        .Implements<Core::IProgressTracker>();
    registry.Register<TestOfferWall>("Test.ProgressWindow.OfferWall")
        .Base<Core::Module>()
        .Implements<Core::ICustomOfferWall>();
}

// The manifest's links: the real resources, timer and window manager modules with the doubles.
inline std::vector<Core::ModuleLink> ProgressWindowLinks(bool withOfferWall, bool withTracker) {
    auto& registry = Engine::Reflect::Registry::Global();
    auto link = [&](const char* type, const char* interface) {
        // Both lookups are dereferenced at once, so the double and its interface must already be
        // registered under these names; the real modules need their own registration as well.
        return Core::ModuleLink::Create(*registry.Find(type), *registry.Find(interface));
    };
    std::vector<Core::ModuleLink> links{
        link("Brevanto.ResourcesManager.ResourcesManager", "Brevanto.Core.IResourcesManager"),
        link("Test.ProgressWindow.Sheet", "Brevanto.Core.ILocalizationManager"),
        link("Brevanto.FrameTimer.FrameTimer", "Brevanto.Core.ITimer"),
        link("Test.ProgressWindow.Clock", "Brevanto.Core.IServerTime"),
        link("Test.ProgressWindow.Wallet", "Brevanto.Core.IWalletManager"),
        link("Test.ProgressWindow.Ads", "Brevanto.Core.IAdsManager"),
    };
    if (withTracker) links.push_back(link("Test.ProgressWindow.Tracker", "Brevanto.Core.IProgressTracker"));
    if (withOfferWall)
        links.push_back(link("Test.ProgressWindow.OfferWall", "Brevanto.Core.ICustomOfferWall"));
    // Built without the helper because this link takes a third argument, the prefab path for a
    // module that lives as a behaviour.
    links.push_back(Core::ModuleLink::Create(*registry.Find("Brevanto.Windows.WindowsManager"),
                                             *registry.Find("Brevanto.Core.IWindowsManager"),
                                             Core::BehaviourModuleLink("Prefabs/WindowsManager")));
    return links;
}

}  // namespace Brevanto::ProgressTracker::UI::Testing
