// The desktop ad network itself: answers on its own thread, the paths its settings drive, and the
// overlay played out on the manual clock.

#include "platform/ads/DesktopAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdOverlay.h"
#include "platform/ui/Button.h"
#include "tests/support/FrameDriver.h"

namespace Engine::Ads {
namespace {

// What an ad reported, and whether every report came on a thread other than the test's.
struct Reports {
    // Locks because the callbacks run on the network's thread while the test's thread reads the
    // list.
    void Add(const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
        if (std::this_thread::get_id() == testThread) offThread = false;
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
    // Polls every millisecond and gives up after 5 seconds, so a missing callback fails the test
    // instead of hanging it. It is satisfied by `count` or more reports, so callers still compare
    // the whole list to catch extra or misordered ones.
    bool WaitFor(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Lines().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Lines().size() >= count;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    // Taken when the object is built, so a Reports must be created on the test's own thread for
    // the comparison in Add to mean anything.
    std::thread::id testThread = std::this_thread::get_id();
    std::atomic<bool> offThread{true};
};

// Turns each callback into one line of text, so a whole ad run can be compared as a list. The
// lambdas refer to the caller's Reports, which has to outlive any callback the ad can still make.
RewardedAdCallbacks Follow(Reports& reports) {
    RewardedAdCallbacks c;
    c.loaded = [&] { reports.Add("loaded"); };
    c.failedToLoad = [&](const AdError& e) {
        reports.Add("failedToLoad " + std::to_string(e.code) + " " + e.message);
    };
    c.opening = [&] { reports.Add("opening"); };
    c.failedToShow = [&](const AdError& e) { reports.Add("failedToShow " + e.message); };
    c.userEarnedReward = [&] { reports.Add("reward"); };
    c.closed = [&] { reports.Add("closed"); };
    return c;
}

// Each case changes one setting of a common base and lists the exact reports it must cause, in
// order. A failed load ends after one report; a failed show ends after two, with no "opening" or
// "closed".
TEST(DesktopAdNetworkTest, LoadsAndShowsAnswerOnTheNetworksThreadAsTheSettingsSay) {
    struct Case {
        const char* name;
        DesktopAdSettings settings;
        std::vector<std::string> expected;
    };
    DesktopAdSettings base;
    // With no delay the answer still has to come from the network's thread, which the offThread
    // check at the end of each case confirms.
    base.loadDelay = 0.0;
    base.adLength = 1.0;
    DesktopAdSettings noFill = base;
    noFill.noFill = true;
    DesktopAdSettings loadError = base;
    loadError.loadError = "Bad gateway";
    DesktopAdSettings showError = base;
    showError.showError = "No renderer";
    DesktopAdSettings skip = base;
    skip.autoplay = Autoplay::Skip;
    const Case cases[] = {
        {"watched", base, {"loaded", "opening", "reward", "closed"}},
        {"skipped", skip, {"loaded", "opening", "closed"}},
        {"no fill", noFill, {"failedToLoad 3 No fill."}},
        {"load error", loadError, {"failedToLoad 0 Bad gateway"}},
        {"show error", showError, {"loaded", "failedToShow No renderer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::Test::FrameDriver driver;
        auto network = std::make_shared<DesktopAdNetwork>(c.settings);
        Reports reports;
        auto ad = network->CreateRewardedAd("unit/r");
        ad->SetCallbacks(Follow(reports));
        ad->LoadAd({});
        // The load is answered on another thread, so the first report must be in before the list
        // is indexed or IsLoaded is asked.
        ASSERT_TRUE(reports.WaitFor(1));
        if (reports.Lines()[0] == "loaded") {
            EXPECT_TRUE(ad->IsLoaded());
            ad->Show();
            // Shown once only; one that failed to show stays loaded.
            EXPECT_EQ(ad->IsLoaded(), !c.settings.showError.empty());
            // 1.5 s is past the 1.0 s countdown of the watched ad and past the skipped ad's early
            // close at 0.4 of it, so both have ended. In the show error case no overlay is up.
            driver.AdvanceReal(1.5);  // the overlay plays in real time on the frame clock
            ASSERT_TRUE(reports.WaitFor(c.expected.size()));
            EXPECT_EQ(network->Overlay(), nullptr);
        }
        EXPECT_EQ(reports.Lines(), c.expected);
        EXPECT_TRUE(reports.offThread.load());
    }
}

// Ad a holds the screen while b tries to show, then a is closed by its button before its countdown
// is over.
TEST(DesktopAdNetworkTest, OneFullScreenAdAtATimeAndAnEarlyCloseEarnsNothing) {
    ::Test::FrameDriver driver;
    DesktopAdSettings settings;
    settings.loadDelay = 0.0;
    settings.adLength = 3.0;
    // Without autoplay the press below is what closes the ad, so the test controls when that
    // happens.
    settings.autoplay = Autoplay::Off;
    auto network = std::make_shared<DesktopAdNetwork>(settings);
    Reports first, second;
    auto a = network->CreateRewardedAd("unit/a");
    auto b = network->CreateRewardedAd("unit/b");
    a->SetCallbacks(Follow(first));
    b->SetCallbacks(Follow(second));
    a->LoadAd({});
    b->LoadAd({});
    ASSERT_TRUE(first.WaitFor(1) && second.WaitFor(1));
    a->Show();
    ASSERT_NE(network->Overlay(), nullptr);
    b->Show();
    // The refusal is b's second report after "loaded"; waiting for two makes reading index 1
    // valid.
    ASSERT_TRUE(second.WaitFor(2));
    EXPECT_EQ(second.Lines()[1], "failedToShow Another full-screen ad is showing.");
    driver.AdvanceReal(1.0);
    ASSERT_NE(network->Overlay(), nullptr);
    // The 3.0 s countdown less the 1.0 s just played leaves 2.0 s.
    EXPECT_NEAR(network->Overlay()->Remaining(), 2.0, 0.05);
    // Pressed with about 2 s still to run, so the list below goes from "opening" straight to
    // "closed" with no "reward" between.
    network->Overlay()->CloseButton()->Press();
    ASSERT_TRUE(first.WaitFor(3));
    EXPECT_EQ(first.Lines(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

}  // namespace
}  // namespace Engine::Ads
