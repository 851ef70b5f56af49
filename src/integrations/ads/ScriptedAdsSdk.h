/*
 * Fakes the platform's ads SDK so that a test plays the part of the ad network. Each ad object
 * keeps the callbacks given to SetCallbacks and only counts or marks what the module under test
 * asks of it. The test then calls methods such as Load, FailLoad or Close, which run the stored
 * callbacks at once on the calling thread. The SDK object shares ownership of every ad it makes,
 * so a test can look it up by creation order and drive it.
 */
#pragma once
// A scripted ads SDK for tests: it records every ad it makes and answers only when the test says
// so (load, fail, earn, close, fail to show), calling back on the test's thread or on a thread of
// the test's choosing.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace Brevanto::AdsTesting {

class ScriptedRewarded : public Engine::Ads::IRewardedAd {
public:
    // The unit id is taken by value and moved in, and AdUnitId returns a reference that stays good
    // as long as the ad lives.
    explicit ScriptedRewarded(std::string unit) : unit_(std::move(unit)) {}
    const std::string& AdUnitId() const override { return unit_; }
    void SetCallbacks(Engine::Ads::RewardedAdCallbacks callbacks) override {
        callbacks_ = std::move(callbacks);
    }
    // Counts the request and nothing more, so loads > 0 tells a test that this ad was asked for
    // and is waiting for an answer.
    void LoadAd(const Engine::Ads::AdRequest&) override { ++loads; }
    // Showing uses the ad up: after Load it answers true, after Show false again, although loaded
    // keeps its value.
    bool IsLoaded() const override { return loaded && !shown; }
    void Show() override { shown = true; }

    // The flag is set before the callback, so a handler that asks IsLoaded at once already gets
    // true.
    void Load() {
        loaded = true;
        callbacks_.loaded();
    }
    // Leaves loaded false and shown untouched, so the same object can still be answered with Load
    // after a retry.
    void FailLoad(const std::string& message) { callbacks_.failedToLoad({3, message}); }
    void Open() { callbacks_.opening(); }
    void Earn() { callbacks_.userEarnedReward(); }
    void Close() { callbacks_.closed(); }
    void FailShow(const std::string& message) { callbacks_.failedToShow({4, message}); }

    int loads = 0;
    bool loaded = false;
    bool shown = false;
    bool closedByTest = false;

private:
    std::string unit_;
    Engine::Ads::RewardedAdCallbacks callbacks_;
};

// Works like the rewarded ad but has no opening or reward step: a test goes from Load to Close.
class ScriptedInterstitial : public Engine::Ads::IInterstitialAd {
public:
    explicit ScriptedInterstitial(std::string unit) : unit_(std::move(unit)) {}
    const std::string& AdUnitId() const override { return unit_; }
    void SetCallbacks(Engine::Ads::InterstitialAdCallbacks callbacks) override {
        callbacks_ = std::move(callbacks);
    }
    void LoadAd(const Engine::Ads::AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded && !shown; }
    void Show() override { shown = true; }

    void Load() {
        loaded = true;
        callbacks_.loaded();
    }
    void FailLoad(const std::string& message) { callbacks_.failedToLoad({3, message}); }
    void Close() { callbacks_.closed(); }
    void FailShow(const std::string& message) { callbacks_.failedToShow({4, message}); }

    int loads = 0;
    bool loaded = false;
    bool shown = false;
    bool closedByTest = false;

private:
    std::string unit_;
    Engine::Ads::InterstitialAdCallbacks callbacks_;
};

class ScriptedBanner : public Engine::Ads::IBannerView {
public:
    ScriptedBanner(std::string unit, Engine::Ads::AdPosition position)
        : unit_(std::move(unit)), position_(position) {}
    const std::string& AdUnitId() const override { return unit_; }
    Engine::Ads::AdPosition Position() const override { return position_; }
    void SetCallbacks(Engine::Ads::BannerCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void LoadAd(const Engine::Ads::AdRequest&) override { ++loads; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
    void FailLoad() { callbacks_.failedToLoad({2, "Network error"}); }

    int loads = 0;
    // A banner starts out visible, so a test sees false only after a Hide.
    bool visible = true;
    bool destroyed = false;

private:
    std::string unit_;
    Engine::Ads::AdPosition position_;
    Engine::Ads::BannerCallbacks callbacks_;
};

class ScriptedAdsSdk : public Engine::Ads::IAdsSdk {
public:
    void Initialize(std::function<void()> done) override {
        ++initialized;
        // The callback is stored, not run, so Initialize returns before anything is reported as
        // ready. A second call replaces the first callback.
        onInitialized = std::move(done);
    }
    std::shared_ptr<Engine::Ads::IRewardedAd> CreateRewardedAd(const std::string& unit) override {
        // New ads go to the back, so rewarded[0] is the first one made and stays at that index.
        rewarded.push_back(std::make_shared<ScriptedRewarded>(unit));
        return rewarded.back();
    }
    std::shared_ptr<Engine::Ads::IInterstitialAd> CreateInterstitialAd(const std::string& unit) override {
        interstitials.push_back(std::make_shared<ScriptedInterstitial>(unit));
        return interstitials.back();
    }
    std::shared_ptr<Engine::Ads::IBannerView> CreateBannerView(const std::string& unit, Engine::Ads::AdSize,
                                                               Engine::Ads::AdPosition position) override {
        banners.push_back(std::make_shared<ScriptedBanner>(unit, position));
        return banners.back();
    }

    int initialized = 0;
    std::function<void()> onInitialized;
    std::vector<std::shared_ptr<ScriptedRewarded>> rewarded;
    std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials;
    std::vector<std::shared_ptr<ScriptedBanner>> banners;
};

}  // namespace Brevanto::AdsTesting
