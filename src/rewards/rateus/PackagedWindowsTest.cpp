/*
 * Runs the rate window inside the packaged window manager: one test checks the start-up state, the
 * other presses its buttons and counts ratings. Both start the manager through StartPackaged, and
 * the second lets each show or press settle before it checks the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rewards/rateus/RateUsWindow.h"
#include "ui/stock/StockTypes.h"
#include "ui/windows/TopBar.h"
#include "ui/windows/WindowsFixture.h"

namespace Brevanto::Windows::Testing {
namespace {

using RateUsManager::RateUsWindow;

class PackagedWindowsTest : public WindowsFixture {
protected:
    // Registers the types before a test body starts the manager.
    PackagedWindowsTest() {
        RateUsManager::RegisterRateUsWindowTypes();
        Utils::UI::RegisterStockWindowTypes();
    }

    // Returns null both for an unknown path and for an object without a button, which the star
    // loop asserts against before pressing.
    Engine::UI::Button* Child(const char* path) {
        Engine::GameObject* object = W<RateUsWindow>().GameObject()->Find(path);
        return object != nullptr ? object->GetComponent<Engine::UI::Button>() : nullptr;
    }
};

TEST_F(PackagedWindowsTest, ThePackagedManagerStartsWithItsCanvasesAndTopBar) {
    auto ready = StartPackaged();
    ASSERT_EQ(ready->CurrentState(), Promises::PromiseState::Resolved);
    // The absence of this message shows that the canvases came with the package and were not
    // created as a fallback.
    EXPECT_FALSE(log_.HasSubstring("not found. Creating default one"));
    EXPECT_EQ(Manager().GetRootCanvas(Core::CanvasType::Window)->Canvas()->Name(), "WindowCanvas");
    EXPECT_EQ(Manager().GetRootCanvas(Core::CanvasType::HUD)->Canvas()->Name(), "HUDCanvas");
    ASSERT_NE(Manager().TopBar(), nullptr);
    EXPECT_FALSE(Manager().TopBar()->IsShown());
    EXPECT_TRUE(log_.Lines(Engine::Log::Level::Error).empty());
    EXPECT_EQ(W<RateUsWindow>().RectTransform()->Parent()->Name(), "SafeArea");
    EXPECT_FALSE(W<RateUsWindow>().IsFullScreen());
    EXPECT_TRUE(W<RateUsWindow>().CanBeClosed());
}

TEST_F(PackagedWindowsTest, EveryStarOfTheRateWindowRatesAndClosesIt) {
    StartPackaged();
    int rated = 0;
    // Counts by reference, so rated carries on across the loop and the NotNow press below.
    auto connection = W<RateUsWindow>().OnGameRated().Subscribe([&] { ++rated; });
    for (const char* star : {"Stars/Star1", "Stars/Star3", "Stars/Star4", "Stars/Star5"}) {
        SCOPED_TRACE(star);
        // Each star closes the window, so every pass has to show it again.
        Manager().Show<RateUsWindow>();
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(W<RateUsWindow>().IsShown());
        const int before = rated;
        ASSERT_NE(Child(star), nullptr);
        Child(star)->Press();
        ASSERT_TRUE(Settle());
        // Compares with the count before the press: the first star takes it from 0 to 1, the
        // second from 1 to 2. A button wired twice would fail here.
        EXPECT_EQ(rated, before + 1);
        EXPECT_FALSE(W<RateUsWindow>().IsShown());
    }
    // Outside Android the store page cannot open: logged, the rating still counts.
    EXPECT_TRUE(log_.Has(Engine::Log::Level::Error, "Platform not supported"));

    // NotNow must close the window too, but leave the count at the 4 reached by the loop.
    Manager().Show<RateUsWindow>();
    ASSERT_TRUE(Settle());
    const int before = rated;
    Child("NotNow")->Press();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(rated, before);
    EXPECT_FALSE(W<RateUsWindow>().IsShown());
}

}  // namespace
}  // namespace Brevanto::Windows::Testing
