/*
 * Tests what a single window keeps to itself: how it hides, where it reappears, its close button,
 * and how its promises end when it is destroyed. Windows are fetched with W and mostly driven
 * through the manager. Even with Start(0.0f) a requested hide needs a step of the driver, because
 * the queue carries it out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "promise/ExceptionMessage.h"
#include "ui/windows/WindowsFixture.h"

namespace Brevanto::Windows::Testing {
namespace {

class WindowTest : public WindowsFixture {};

TEST_F(WindowTest, AKeptAliveWindowOnlySwitchesItsCanvasOff) {
    Start(0.0f);
    KeptWindow& kept = W<KeptWindow>();
    ASSERT_NE(kept.GetComponent<Engine::UI::Canvas>(), nullptr);  // added by the first hide
    EXPECT_TRUE(kept.GameObject()->ActiveSelf());
    EXPECT_FALSE(kept.GetCanvas()->Enabled());

    // Its per-frame step keeps running while it is hidden.
    const int before = kept.updates;
    // Three frames must add exactly three updates; a deactivated object would add none.
    driver_.Step(3);
    EXPECT_EQ(kept.updates, before + 3);

    Manager().Show<KeptWindow>();
    EXPECT_TRUE(kept.IsShown());
    EXPECT_TRUE(kept.GetCanvas()->Enabled());
    Manager().Hide<KeptWindow>();
    driver_.Step();
    EXPECT_FALSE(kept.IsShown());
    EXPECT_FALSE(kept.GetCanvas()->Enabled());
    EXPECT_TRUE(kept.GameObject()->ActiveSelf());
}

TEST_F(WindowTest, AShownWindowReturnsToItsPlaceAndThePopUpShownLastIsOnTop) {
    Start(0.0f);
    Manager().Show<PopUpA>();
    Engine::UI::RectTransform* rect = W<PopUpA>().RectTransform();
    const Engine::Vector3 home = rect->LocalPosition();
    // Moved 50 to the right while open; the next show has to undo this. PopUpB is shown in
    // between, so PopUpA must also climb back above it.
    rect->SetLocalPosition(home + Engine::Vector3(50.0f, 0.0f, 0.0f));
    Manager().Show<PopUpB>();
    Manager().Hide<PopUpA>();
    driver_.Step();
    ASSERT_FALSE(W<PopUpA>().IsShown());
    Manager().Show<PopUpA>();
    EXPECT_EQ(rect->LocalPosition(), home);
    EXPECT_GT(rect->SiblingIndex(), W<PopUpB>().RectTransform()->SiblingIndex());
}

TEST_F(WindowTest, TheCloseButtonCanBeHiddenWithoutLosingTheClosePath) {
    Start(0.0f);
    PopUpA& popUp = W<PopUpA>();
    popUp.SetCloseButtonActive(false);
    EXPECT_FALSE(popUp.CloseButton()->GameObject()->ActiveSelf());
    // CanBeClosed asks whether a button is set, not whether its object is active, so hiding the
    // button leaves it true.
    EXPECT_TRUE(popUp.CanBeClosed());
    popUp.SetCloseButtonActive(true);
    EXPECT_TRUE(popUp.CloseButton()->GameObject()->ActiveSelf());
    EXPECT_FALSE(W<LockedPopUp>().CanBeClosed());
    W<LockedPopUp>().SetCloseButtonActive(true);  // nothing to do
}

TEST_F(WindowTest, ShowAndHideOfTheWindowGoThroughTheManager) {
    Start();
    W<TextWindow>().Show("direct");
    EXPECT_TRUE(Manager().IsShowingAnimation());
    ASSERT_TRUE(Settle());
    // The hook received "direct", so the argument was stored before the manager started the
    // showing.
    EXPECT_THAT(TakeJournal(), ::testing::Contains("09_TextWindow.Text(direct)"));
    W<TextWindow>().Hide();
    EXPECT_TRUE(W<TextWindow>().IsShown());  // a pop-up's hide waits for the queue
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(W<TextWindow>().IsShown());
}

TEST_F(WindowTest, PromisesOfAWindowThatGoesAwayDoNotHang) {
    Start(0.0f);
    std::optional<std::string> hideError;
    std::optional<std::string> resultError;
    // Asked for before the show, so that a hide promise is pending when the window is destroyed.
    W<ConfirmWindow>().HidePromise()->Catch(
        [&](const std::exception_ptr& e) { hideError = Promises::ExceptionMessage(e); });
    Manager().Show<ConfirmWindow, bool>()->Catch(
        [&](const std::exception_ptr& e) { resultError = Promises::ExceptionMessage(e); });
    WindowsApp::Unload();
    driver_.Step();  // the manager's object goes at the end of the frame
    // OnDestroy rejects the hide promise first and then closes the open result with destroyed set,
    // which is why the second message ends in "without a result".
    EXPECT_EQ(hideError, "Window 11_ConfirmWindow was destroyed");
    EXPECT_EQ(resultError, "Window 11_ConfirmWindow was destroyed without a result");
}

}  // namespace
}  // namespace Brevanto::Windows::Testing
