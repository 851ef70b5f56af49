// The ad mediator over test ad-network modules: the choice of module for each call, the relayed
// events and banner flag, the editor rules, and a listed module that fails its start-up.

#include "integrations/ads/AdsMediator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "integrations/ads/AdsFixture.h"

namespace Brevanto::AdsTesting {
namespace {

using Core::RewardedShowResult;
using Strings = std::vector<std::string>;

// An ad-network module whose readiness the test sets; it notes every call it serves.
template <int N>
class FakeNetwork : public Core::Module, public Core::IAdsManager {
public:
    Core::IStatefulEvent<bool>& BannerShown() override { return banner; }
    Engine::Event<std::string>& OnRewardedShowStarted() override { return showStarted; }
    Engine::Event<>& OnRewardedAdLoaded() override { return loaded; }
    Engine::Event<std::string>& OnRewardedSuccessfully() override { return successfully; }
    Engine::Event<std::string>& OnRewardedClosed() override { return closed; }
    Engine::Event<std::string>& OnRewardedAttemptToShow() override { return attempt; }
    Engine::Event<>& OnRewardedAdRequested() override { return requested; }
    Engine::Event<>& OnRewardedAdLoadingFailed() override { return failed; }
    Engine::Event<Core::RewardedAdErrorArgs>& OnRewardedError() override { return error; }
    Engine::Event<>& OnInterstitialWatched() override { return watched; }
    bool IsRewardedReady() override { return rewardedReady; }
    // Notes the call without its value, then changes its own flag, which is how the mediator's
    // BannerShown gets to follow.
    void SetBannerShown(bool shown) override {
        calls.push_back("SetBannerShown");
        banner.SetValue(shown);
    }
    // Succeeds whatever rewardedReady says, so the test learns from calls, not from the result,
    // which module was picked.
    Promises::IPromisePtr<RewardedShowResult> ShowRewarded(std::string placement) override {
        calls.push_back("ShowRewarded(" + placement + ")");
        return Promises::Promise<RewardedShowResult>::Resolved(RewardedShowResult::Success);
    }
    // Answers true even when not ready; that is why the mediator's fallback to the first module
    // yields true.
    Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string placement) override {
        calls.push_back("ShowRewardedWithLoadingWindow(" + placement + ")");
        return Promises::Promise<bool>::Resolved(true);
    }
    Promises::IPromisePtr<> ShowInterstitial(std::string placement) override {
        calls.push_back("ShowInterstitial(" + placement + ")");
        return Promises::Promise<>::Resolved();
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    bool IsBannerEnabled() const override { return bannerEnabled; }

    bool rewardedReady = false;
    bool interstitialReady = false;
    bool bannerEnabled = false;
    Strings calls;
    Core::StatefulEvent<bool> banner{false};
    // Separate objects for each event, so a relay wired to the wrong one would show up in the
    // journal.
    Engine::Event<std::string> showStarted, successfully, closed, attempt;
    Engine::Event<> loaded, requested, failed, watched;
    Engine::Event<Core::RewardedAdErrorArgs> error;

protected:
    Promises::IPromisePtr<> GetInitPromise() override {
        requested.Raise();  // before the mediator follows it: not relayed
        return Core::Module::GetInitPromise();
    }
};
using First = FakeNetwork<1>;
using Second = FakeNetwork<2>;

// Claims to be ready for everything, yet its start-up is rejected. Were it adopted all the same,
// it would sit at the front of the list and win each choice.
class Failing : public Core::Module, public Core::IAdsManager {
public:
    Core::IStatefulEvent<bool>& BannerShown() override { return banner; }
    Engine::Event<std::string>& OnRewardedShowStarted() override { return text; }
    Engine::Event<>& OnRewardedAdLoaded() override { return plain; }
    Engine::Event<std::string>& OnRewardedSuccessfully() override { return text; }
    Engine::Event<std::string>& OnRewardedClosed() override { return text; }
    Engine::Event<std::string>& OnRewardedAttemptToShow() override { return text; }
    Engine::Event<>& OnRewardedAdRequested() override { return plain; }
    Engine::Event<>& OnRewardedAdLoadingFailed() override { return plain; }
    Engine::Event<Core::RewardedAdErrorArgs>& OnRewardedError() override { return error; }
    Engine::Event<>& OnInterstitialWatched() override { return plain; }
    bool IsRewardedReady() override { return true; }
    void SetBannerShown(bool) override {}
    Promises::IPromisePtr<RewardedShowResult> ShowRewarded(std::string) override {
        return Promises::Promise<RewardedShowResult>::Resolved(RewardedShowResult::Error);
    }
    Promises::IPromisePtr<bool> ShowRewardedWithLoadingWindow(std::string) override {
        return Promises::Promise<bool>::Resolved(false);
    }
    Promises::IPromisePtr<> ShowInterstitial(std::string) override { return Promises::Promise<>::Resolved(); }
    bool IsInterstitialReady() override { return true; }
    bool IsBannerEnabled() const override { return true; }
    Core::StatefulEvent<bool> banner{false};
    Engine::Event<std::string> text;
    Engine::Event<> plain;
    Engine::Event<Core::RewardedAdErrorArgs> error;

protected:
    Promises::IPromisePtr<> GetInitPromise() override {
        // This text must come out at the end of the mediator's log line for the skipped module.
        return Promises::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("no network")));
    }
};

// Builds one entry of the adManagers list. The type name goes in unescaped, so it must be plain
// text without quotes.
std::string LinkJson(const char* type) {
    return std::string(R"({"implementationType":")") + type +
           R"(","interfaceType":"Brevanto.Core.IAdsManager","behaviourLink":{"Path":"null"},"configLink":{"Path":"null"}})";
}

class MediatorTest : public AdsFixture {
protected:
    MediatorTest() {
        auto& registry = Engine::Reflect::Registry::Global();
        // First and Second differ only in their template number, but that makes them separate
        // classes, so each can have its own registered name and be found by GetModule.
        // Test.Ads.Unknown is left unregistered on purpose.
        registry.Register<First>("Test.Ads.First").Base<Core::Module>().Implements<Core::IAdsManager>();
        registry.Register<Second>("Test.Ads.Second").Base<Core::Module>().Implements<Core::IAdsManager>();
        registry.Register<Failing>("Test.Ads.Failing").Base<Core::Module>().Implements<Core::IAdsManager>();
    }
    // Writes the configuration before the application starts, since the mediator reads it during
    // its start-up. The order of types becomes the order of preference, and an empty list gives
    // "adManagers":[].
    AdsMediator::AdsMediator& StartMediator(std::vector<const char*> types) {
        std::string list;
        for (const char* type : types) list += (list.empty() ? "" : ",") + LinkJson(type);
        WriteFile("AdsMediatorConfig",
                  R"({"$type":"Brevanto.AdsMediator.AdsMediatorConfig","adManagers":[)" + list + "]}");
        // Returning normally also shows that the mediator's own start-up ended, whatever became of
        // the listed modules.
        if (!StartWith({Link("Brevanto.AdsMediator.AdsMediator", "Configs/AdsMediatorConfig")}))
            throw std::runtime_error("the application did not start");
        auto* mediator = AdsApp::Main().GetModule<AdsMediator::AdsMediator>();
        // The journal joins after the start-up, so it notes what is raised from here on.
        journal.Follow(*mediator);
        return *mediator;
    }
    template <class T>
    T& Network() {
        // Dereferenced unchecked: ask only for a type that was listed and has started.
        return *AdsApp::Main().GetModule<T>();
    }
};

TEST_F(MediatorTest, EachCallGoesToTheFirstModuleThatCanServeIt) {
    AdsMediator::AdsMediator& ads = StartMediator({"Test.Ads.First", "Test.Ads.Second"});
    First& first = Network<First>();
    Second& second = Network<Second>();
    // Compares addresses, so it checks both the order and that these are the very modules the
    // application returns.
    ASSERT_EQ(ads.Managers(), (std::vector<Core::IAdsManager*>{&first, &second}));

    EXPECT_FALSE(ads.IsRewardedReady());
    // Answered by the mediator itself: the check of first.calls below finds no ShowRewarded entry.
    EXPECT_EQ(Value(ads.ShowRewarded("a")), RewardedShowResult::NotReady);
    EXPECT_EQ(Value(ads.ShowRewardedWithLoadingWindow("w")), std::optional<bool>(true));
    EXPECT_EQ(Outcome(ads.ShowInterstitial("i")), "rejected: ");
    EXPECT_EQ(first.calls, (Strings{"ShowRewardedWithLoadingWindow(w)"}));  // none ready: the first waits
    EXPECT_TRUE(second.calls.empty());

    // The first module stays unready, so the calls below must pass over it to the second despite
    // its higher preference.
    second.rewardedReady = second.interstitialReady = true;
    second.bannerEnabled = true;
    EXPECT_TRUE(ads.IsRewardedReady());
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsBannerEnabled());
    EXPECT_EQ(Value(ads.ShowRewarded("b")), RewardedShowResult::Success);
    // The same call that fell back to the first module above now goes to the second, because one
    // is ready.
    ads.ShowRewardedWithLoadingWindow("c");
    EXPECT_EQ(Outcome(ads.ShowInterstitial("d")), "resolved");
    EXPECT_EQ(second.calls,
              (Strings{"ShowRewarded(b)", "ShowRewardedWithLoadingWindow(c)", "ShowInterstitial(d)"}));

    // The banner goes to the first only; a change reported by any module is the mediator's.
    ads.SetBannerShown(true);
    EXPECT_EQ(first.calls.back(), "SetBannerShown");
    EXPECT_EQ(std::count(second.calls.begin(), second.calls.end(), "SetBannerShown"), 0);
    // The value made a round trip: mediator to first module, then back through the handler set in
    // Adopt.
    EXPECT_TRUE(ads.BannerShown().Value());
    // The second module's flag is false already while the mediator's is true, so the expectation
    // holds only if setting an equal value still reaches the mediator's handler.
    second.banner.SetValue(false);
    EXPECT_FALSE(ads.BannerShown().Value());
}

TEST_F(MediatorTest, EventsOfItsModulesAreRelayedFromTheirSubscriptionOn) {
    AdsMediator::AdsMediator& ads = StartMediator({"Test.Ads.First", "Test.Ads.Second"});
    EXPECT_TRUE(journal.Take().empty());  // the start-up requests came before it followed them
    // The two modules take turns, so the journal must match the order of raising, not the order of
    // the modules.
    Network<Second>().attempt.Raise("p");
    Network<First>().error.Raise({"p", "failed_to_load", "No fill."});
    Network<First>().successfully.Raise("p");
    Network<Second>().watched.Raise();
    EXPECT_EQ(journal.Take(), (Strings{"AttemptToShow(p)", "Error(p,failed_to_load,No fill.)",
                                       "Successfully(p)", "InterstitialWatched"}));
    (void)ads;
}

TEST_F(MediatorTest, AModuleThatFailsItsStartUpIsSkippedAndTheRestStillStart) {
    // Covers two ways to fail, a rejected start-up at index 0 and a name with no registered class
    // at index 1, and both must still lead on to index 2.
    AdsMediator::AdsMediator& ads =
        StartMediator({"Test.Ads.Failing", "Test.Ads.Unknown", "Test.Ads.Second"});
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(ads.Managers().size(), 1u);
    EXPECT_EQ(ads.Managers().front(), &Network<Second>());
    // The line carries the index in the configured list, the type name and the text of the
    // rejection.
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error,
                        "Ads mediator: skipping ad module 0 (Test.Ads.Failing): no network"));
}

TEST_F(MediatorTest, AnEmptyListAnswersAsWhenNothingIsReady) {
    AdsMediator::AdsMediator& ads = StartMediator({});
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_FALSE(ads.IsBannerEnabled());
    EXPECT_EQ(Value(ads.ShowRewarded("a")), RewardedShowResult::NotReady);
    // False here, against true with an unready module in the list: there is no front module to
    // fall back on.
    EXPECT_EQ(Value(ads.ShowRewardedWithLoadingWindow("a")), std::optional<bool>(false));
    EXPECT_EQ(Outcome(ads.ShowInterstitial("a")), "rejected: ");
    // Must do nothing on an empty list; the flag keeps its initial false because no module reports
    // a change.
    ads.SetBannerShown(true);
    EXPECT_FALSE(ads.BannerShown().Value());
}

TEST_F(MediatorTest, InTheEditorEveryShowSucceedsAtOnceWithoutAskingAModule) {
    // Set before the start-up, and the module is started even so; the editor changes how calls are
    // answered, not what is created.
    Engine::Device::Application::SetEditor(true);
    AdsMediator::AdsMediator& ads = StartMediator({"Test.Ads.First"});
    EXPECT_EQ(Value(ads.ShowRewarded("a")), RewardedShowResult::Success);
    EXPECT_EQ(Value(ads.ShowRewardedWithLoadingWindow("a")), std::optional<bool>(true));
    EXPECT_EQ(Outcome(ads.ShowInterstitial("a")), "resolved");
    // True although the module's own rewardedReady is still false.
    EXPECT_TRUE(ads.IsRewardedReady());
    EXPECT_TRUE(Network<First>().calls.empty());
    // These successes raise no events, so code that waits for a closed or successful event gets
    // none from an editor show.
    EXPECT_TRUE(journal.Take().empty());
}

}  // namespace
}  // namespace Brevanto::AdsTesting
