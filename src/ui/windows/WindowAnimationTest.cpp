/*
 * Tests the show and hide animation, the top bar and the root canvases through the manager, with
 * frames and real time advanced by driver_. While a window animates it sits in the show or hide
 * container of its root canvas, so the tests check its parent during the animation and again
 * afterwards. The journal records hook calls in order, and reading it also empties it. Start(0.0f)
 * removes the duration, which lets shows finish inside the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/ScreenSimulation.h"
#include "ui/windows/TopBar.h"
#include "ui/windows/WindowsFixture.h"

namespace Brevanto::Windows::Testing {
namespace {

using ::testing::ElementsAre;

class WindowAnimationTest : public WindowsFixture {
protected:
    // These helpers dereference what they find, so they are for use after Start, when the canvases
    // and the bar exist. A container needs no preparation, as ShowContainer and HideContainer make
    // it on first use.
    RootCanvas& WindowCanvas() { return *Manager().FindCanvas(Core::CanvasType::Window); }
    Engine::UI::RectTransform& ShowBox() { return *WindowCanvas().ShowContainer().rectTransform.Get(); }
    Engine::UI::CanvasGroup& ShowGroup() { return *WindowCanvas().ShowContainer().canvasGroup.Get(); }
    Engine::UI::RectTransform& HideBox() { return *WindowCanvas().HideContainer().rectTransform.Get(); }
    Core::ITopBar& Bar() { return *Manager().TopBar(); }
    Engine::Transform* BarParent() { return Bar().RectTransform()->Parent(); }
};

TEST_F(WindowAnimationTest, AShowScalesAndFadesInOverHalfASecondOfRealTime) {
    Start();
    // Drops what start-up wrote, so the next read holds only the hooks of this show.
    TakeJournal();
    Manager().Show<PopUpA>();
    // The start runs inside the call: shown, hook called, window inside the container at scale 0.
    EXPECT_THAT(TakeJournal(), ElementsAre("04_PopUpA.OnStartShowing"));
    EXPECT_TRUE(W<PopUpA>().IsShown());
    EXPECT_EQ(W<PopUpA>().RectTransform()->Parent(), &ShowBox());
    EXPECT_FLOAT_EQ(ShowBox().LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(ShowGroup().Alpha(), 0.0f);

    // Halfway through the 0.5 seconds, scale and opacity both stand near 0.5, and no hook runs
    // between the start and the end.
    driver_.AdvanceReal(0.25);
    EXPECT_NEAR(ShowBox().LocalScale().x, 0.5f, 0.05f);
    EXPECT_NEAR(ShowGroup().Alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(TakeJournal().empty());

    // 0.25 + 0.2 = 0.45 seconds, just short of the full duration, so the animation must still be
    // running; the rest has to fit into ten steps.
    driver_.AdvanceReal(0.2);
    EXPECT_TRUE(Manager().IsShowingAnimation());
    ASSERT_TRUE(driver_.StepUntil([&] { return !Manager().IsShowingAnimation(); }, 10));
    EXPECT_THAT(TakeJournal(), ElementsAre("04_PopUpA.OnShown"));
    EXPECT_GT(ShowBox().LocalScale().x, 0.9f);
    // Back under its canvas at full scale, drawn above the other windows.
    Engine::UI::RectTransform* rect = W<PopUpA>().RectTransform();
    EXPECT_EQ(rect->Parent(), WindowCanvas().RectTransform());
    EXPECT_EQ(rect->LocalScale(), Engine::Vector3(1.0f));
    // Indexes count from 0: among five children the one drawn on top has index 4.
    EXPECT_EQ(rect->SiblingIndex(), rect->Parent()->ChildCount() - 1);
    // The trip into the container and back must not change the window's own offset.
    EXPECT_EQ(rect->AnchoredPosition(), Engine::Vector2(10.0f, 20.0f));
}

TEST_F(WindowAnimationTest, AHideRunsTheOtherWayAndHidesAtTheEnd) {
    Start();
    Manager().Show<PopUpA>();
    ASSERT_TRUE(Settle());
    TakeJournal();
    Manager().Hide<PopUpA>();
    // The hide of a pop-up is started by the queue and not inside the call, so a frame has to pass
    // before OnStartHiding.
    driver_.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("04_PopUpA.OnStartHiding"));
    EXPECT_TRUE(W<PopUpA>().IsShown());  // shown until the hide ends
    EXPECT_GT(HideBox().LocalScale().x, 0.9f);
    // The hide container shrinks from 1 towards 0, so a quarter of a second again gives about 0.5.
    driver_.AdvanceReal(0.25);
    EXPECT_NEAR(HideBox().LocalScale().x, 0.5f, 0.05f);
    ASSERT_TRUE(Settle());
    EXPECT_THAT(TakeJournal(), ElementsAre("04_PopUpA.OnHidden"));
    // PopUpA is not kept alive, so the end of the hide deactivates its whole object and not just a
    // canvas.
    EXPECT_FALSE(W<PopUpA>().GameObject()->ActiveSelf());
    EXPECT_EQ(W<PopUpA>().RectTransform()->Parent(), WindowCanvas().RectTransform());
}

TEST_F(WindowAnimationTest, WindowsAnimateWhileGameTimeStandsStill) {
    Start();
    // A time scale of 0 stops game time. An animation counting game time would never end and would
    // use up the 100 steps below; one counting real time still takes about 0.5 seconds.
    Engine::Time::SetTimeScale(0.0f);
    const double started = driver_.Now();
    Manager().Show<PopUpA>();
    ASSERT_TRUE(driver_.StepUntil([&] { return !Manager().IsShowingAnimation(); }, 100));
    EXPECT_NEAR(driver_.Now() - started, 0.5, 0.05);
    EXPECT_EQ(W<PopUpA>().RectTransform()->Parent(), WindowCanvas().RectTransform());
}

TEST_F(WindowAnimationTest, WithoutDurationTheWholeShowAndHideHappenInTheCall) {
    Start(0.0f);
    TakeJournal();
    Manager().Show<PopUpA>();
    // Both hooks are in the journal without a single step of the driver, and the animation is
    // already reported as over.
    EXPECT_THAT(TakeJournal(), ElementsAre("04_PopUpA.OnStartShowing", "04_PopUpA.OnShown"));
    EXPECT_FALSE(Manager().IsShowingAnimation());
    Manager().HideTopFullScreenWindow();
    EXPECT_THAT(TakeJournal(), ElementsAre("04_PopUpA.OnStartHiding", "04_PopUpA.OnHidden"));
}

TEST_F(WindowAnimationTest, AFullScreenShowHidesThePreviousScreenAtTheSameTime) {
    Start();
    Manager().Show<ScreenA>();
    ASSERT_TRUE(Settle());
    TakeJournal();
    Manager().Show<ScreenB>();
    // One call starts both halves, the old screen's hook before the new one's. The same order
    // holds at the end, when both have finished.
    EXPECT_THAT(TakeJournal(), ElementsAre("01_ScreenA.OnStartHiding", "02_ScreenB.OnStartShowing"));
    EXPECT_EQ(W<ScreenA>().RectTransform()->Parent(), &HideBox());
    EXPECT_EQ(W<ScreenB>().RectTransform()->Parent(), &ShowBox());
    ASSERT_TRUE(Settle());
    EXPECT_THAT(TakeJournal(), ElementsAre("01_ScreenA.OnHidden", "02_ScreenB.OnShown"));
}

TEST_F(WindowAnimationTest, AHookThatThrowsDoesNotStopTheQueue) {
    Start();
    Manager().Show<ThrowingPopUp>();
    Manager().Show<PopUpA>();
    ASSERT_TRUE(Settle());
    // A hook that throws is logged and the window still counts as shown. PopUpA, requested after
    // it, proves that the queue went on.
    EXPECT_TRUE(W<ThrowingPopUp>().IsShown());
    EXPECT_TRUE(W<PopUpA>().IsShown());
    EXPECT_TRUE(log_.HasSubstring("hook failed"));
}

// ---- the top bar ----

TEST_F(WindowAnimationTest, TheTopBarFollowsTheFullScreenWindows) {
    Start();
    // The bar's parent and position at rest. Each animation may borrow the bar, but has to return
    // it to exactly this place.
    Engine::Transform* home = BarParent();
    const Engine::Vector3 homePosition = Bar().RectTransform()->LocalPosition();
    ASSERT_FALSE(Bar().IsShown());

    // A screen with the bar: it grows in with the screen.
    Manager().Show<ScreenA>();
    EXPECT_TRUE(Bar().IsShown());
    EXPECT_EQ(BarParent(), &ShowBox());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BarParent(), home);
    EXPECT_EQ(Bar().RectTransform()->LocalPosition(), homePosition);

    // A pop-up leaves it alone.
    Manager().Show<PopUpA>();
    // Checked before settling, while the pop-up is still animating: a bar taken along would be in
    // the show container now.
    EXPECT_EQ(BarParent(), home);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Bar().IsShown());

    // A screen without the bar: the bar leaves with the old screen, then is hidden and put back.
    Manager().Show<ScreenB>();
    // The bar counts as shown until its leaving animation ends, just as a window does; only after
    // Settle does IsShown turn false.
    EXPECT_TRUE(Bar().IsShown());
    EXPECT_EQ(BarParent(), &HideBox());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Bar().IsShown());
    EXPECT_EQ(BarParent(), home);
    EXPECT_EQ(Bar().RectTransform()->LocalPosition(), homePosition);

    // Back to the screen with the bar.
    Manager().HideTopFullScreenWindow();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Bar().IsShown());
    // The bar came back through the show container, so its parent must be the original one again.
    EXPECT_EQ(BarParent(), home);
}

TEST_F(WindowAnimationTest, TheTopBarStartsHiddenAndHearsOfTheStartedApplication) {
    auto ready = Start();
    ASSERT_EQ(ready->CurrentState(), Promises::PromiseState::Resolved);
    EXPECT_FALSE(Bar().IsShown());
    // Hidden here means that the bar's canvas is disabled; its object is not what gets switched.
    EXPECT_FALSE(Manager().TopBar()->RectTransform()->GetComponent<Engine::UI::Canvas>()->Enabled());
    const auto lines = TakeJournal();
    // OnInit waits for the application's start promise, so it must appear once that promise is
    // resolved, and only once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "TopBar.OnInit"), 1);
    Manager().SetTopBarShown(true);
    EXPECT_TRUE(Manager().TopBar()->RectTransform()->GetComponent<Engine::UI::Canvas>()->Enabled());
}

TEST_F(WindowAnimationTest, TheFirstFullScreenWindowOfAShowDecidesTheBar) {
    Start(0.0f);
    // The last type listed ends on top of the stack.
    Manager().SetStack<ScreenB, ScreenA>();  // shows ScreenA only: the bar comes
    EXPECT_TRUE(Bar().IsShown());
    Manager().SetStack<ScreenA, PopUpA, ScreenB>();  // shows ScreenB: the bar goes
    EXPECT_FALSE(Bar().IsShown());
    // Removing ScreenB uncovers a screen and a pop-up together. The bar follows the full-screen
    // one, whatever lies above it.
    Manager().HideTopFullScreenWindow();  // back to [ScreenA, PopUpA]: ScreenA decides
    EXPECT_TRUE(Bar().IsShown());
    // A direct call overrides the choice made by the window, even while ScreenA is showing.
    Manager().SetTopBarShown(false);
    EXPECT_FALSE(Bar().IsShown());
}

// ---- root canvases ----

TEST_F(WindowAnimationTest, TheSafeAreaPlacesTheWindows) {
    // Applied before Start, because the anchors are fitted when the canvas becomes active. An
    // inset of 80 on a width of 1080 moves the left anchor to 80 / 1080, about 0.074, and the
    // other edges stay at 0 and 1.
    Engine::UI::ScreenSimulation::Apply(1080, 1920,
                                        {.top = 0.0f, .bottom = 0.0f, .left = 80.0f, .right = 0.0f});
    Start();
    Engine::UI::RectTransform* safe = WindowCanvas().SafeAreaRect();
    ASSERT_NE(safe, nullptr);
    EXPECT_FLOAT_EQ(safe->AnchorMin().x, 80.0f / 1080.0f);
    EXPECT_FLOAT_EQ(safe->AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(safe->AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(safe->AnchorMax().y, 1.0f);

    // A safe area that is not a number keeps the anchors.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Engine::Device::Screen::SetSafeArea({nan, 0.0f, 1000.0f, 1920.0f});
    WindowCanvas().ApplySafeArea();
    EXPECT_FLOAT_EQ(safe->AnchorMin().x, 80.0f / 1080.0f);
    // Infinity is not finite either, so it is refused like the NaN above and the right anchor
    // stays at 1.
    Engine::Device::Screen::SetSafeArea({0.0f, 0.0f, std::numeric_limits<float>::infinity(), 1920.0f});
    WindowCanvas().ApplySafeArea();
    EXPECT_FLOAT_EQ(safe->AnchorMax().x, 1.0f);
}

TEST_F(WindowAnimationTest, RootCanvasesAreFoundByType) {
    Start();
    // The two names differ, so a lookup that ignored the type would fail one of these checks.
    EXPECT_EQ(Manager().GetRootCanvas(Core::CanvasType::HUD)->Canvas()->Name(), "HudCanvas");
    EXPECT_EQ(Manager().GetRootCanvas(Core::CanvasType::Window)->Canvas()->Name(), "WindowCanvas");
}

TEST_F(WindowAnimationTest, AMissingRootCanvasIsMadeOnceWithDefaults) {
    // With false as the third argument there is no HUD canvas to find, so the manager makes one,
    // named after the type, and warns.
    Start(0.0f, DefaultTemplates(), false);
    const auto warnings = log_.Lines(Engine::Log::Level::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "Canvas root of type HUD not found. Creating default one"),
              1);
    Core::IRootCanvas* hud = Manager().GetRootCanvas(Core::CanvasType::HUD);
    EXPECT_EQ(hud->Canvas()->Name(), "HUD");
    // The window is placed under the new canvas before its first show, and showing it must not
    // move it elsewhere.
    EXPECT_EQ(W<HudPopUp>().RectTransform()->Parent()->Name(), "HUD");
    Manager().Show<HudPopUp>();
    EXPECT_TRUE(W<HudPopUp>().IsShown());
    EXPECT_EQ(W<HudPopUp>().RectTransform()->Parent()->Name(), "HUD");
    // The lookup and the show above both needed the canvas again. A count still at 1 means that
    // they reused it.
    const auto later = log_.Lines(Engine::Log::Level::Warning);
    EXPECT_EQ(
        std::count(later.begin(), later.end(), "Canvas root of type HUD not found. Creating default one"), 1);
}

}  // namespace
}  // namespace Brevanto::Windows::Testing
