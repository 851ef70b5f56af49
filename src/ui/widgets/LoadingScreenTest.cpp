// The loading screen's bar and label on the manual clock (60 frames a second).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promise/Promise.h"
#include "ui/widgets/LoadingScreen.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

// Each test gets its own screen, with the bar and label already handed over and nothing shown yet,
// so a test has to call Show or Hide itself.
class LoadingScreenTest : public WidgetTest {
protected:
    LoadingScreenTest() {
        Engine::GameObject* canvas = MakeCanvas();
        screenObject = MakeRect("Loading", canvas);
        bar = MakeRect("Bar", screenObject)->AddComponent<Engine::UI::Image>();
        bar->SetType(Engine::UI::Image::Type::Filled);
        version = MakeRect("Version", screenObject)->AddComponent<Engine::UI::Text>();
        screen = screenObject->AddComponent<LoadingScreen>();
        screen->SetParts(bar, version);
    }
    // The time scale is static and shared by the whole process, so a value left by one test would
    // speed up or stop the clock of the next.
    ~LoadingScreenTest() override { Engine::Time::SetTimeScale(1.0f); }

    Engine::GameObject* screenObject = nullptr;
    Engine::UI::Image* bar = nullptr;
    Engine::UI::Text* version = nullptr;
    LoadingScreen* screen = nullptr;
};

TEST_F(LoadingScreenTest, TheBarFillsSmoothlyTowardsTheProgressAndNeverPassesIt) {
    // A leftover fill, so that the zero expected below can only come from Show.
    bar->SetFillAmount(0.7f);
    ASSERT_EQ(screen->Show()->CurrentState(), Promises::PromiseState::Resolved);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);  // each showing starts empty
    screen->SetLoadProgress(1.0f);
    Frame();
    // One frame of 1/60 s closes a twelfth of the gap.
    EXPECT_NEAR(bar->FillAmount(), 5.0f / 60.0f, 1e-5f);
    // The gap shrinks to 11/12 of itself each frame, so the steps get smaller but stay above zero:
    // after the 121 frames run here about 0.00003 of it is left, still enough for the strict
    // comparison to hold in float.
    float previous = bar->FillAmount();
    for (int i = 0; i < 120; ++i) {
        Frame();
        EXPECT_GT(bar->FillAmount(), previous);
        EXPECT_LE(bar->FillAmount(), 1.0f);
        previous = bar->FillAmount();
    }
    EXPECT_GT(bar->FillAmount(), 0.99f);
    // A lower progress brings the bar back down the same way.
    screen->SetLoadProgress(0.25f);
    // The same rule works downwards: 240 frames leave next to nothing of the 0.75 gap, far inside
    // the tolerance.
    Frame(240);
    EXPECT_NEAR(bar->FillAmount(), 0.25f, 1e-3f);
}

TEST_F(LoadingScreenTest, TheBarFollowsScaledTimeAndAPausedGameHoldsIt) {
    screen->Show();
    screen->SetLoadProgress(1.0f);
    // At scale 0 a frame lasts no scaled time, so the share of the gap closed is zero however many
    // frames run.
    Engine::Time::SetTimeScale(0.0f);
    Frame(30);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    // A frame longer than a fifth of a second closes the whole gap, no more.
    Engine::Time::SetTimeScale(20.0f);
    // One frame is now 20/60 = 1/3 s. Five times that is about 1.67 of the gap, which without the
    // limit would carry the bar past 1.
    Frame();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
}

TEST_F(LoadingScreenTest, ShowAndHideSwitchTheScreenAndTheVersionGoesToTheLabel) {
    ASSERT_EQ(screen->Hide()->CurrentState(), Promises::PromiseState::Resolved);
    EXPECT_FALSE(screenObject->ActiveSelf());
    screen->Show();
    EXPECT_TRUE(screenObject->ActiveSelf());
    screen->SetVersion("1.4.2");
    EXPECT_EQ(version->GetText(), "1.4.2");
}

TEST_F(LoadingScreenTest, ProgressOutsideTheBarsRangeIsHeldToIt) {
    screen->Show();
    for (float progress : {-3.0f, 7.5f, std::numeric_limits<float>::infinity()}) {
        screen->SetLoadProgress(progress);
        EXPECT_GE(screen->CurrentLoadingProgress(), 0.0f);
        EXPECT_LE(screen->CurrentLoadingProgress(), 1.0f);
    }
    // NaN is tried apart from the loop because it compares false with every bound, so a plain
    // range check can let it through. The 0.5 set first shows that the earlier progress is kept
    // rather than replaced by 0 or 1.
    screen->SetLoadProgress(0.5f);
    screen->SetLoadProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(screen->CurrentLoadingProgress(), 0.5f);
    // A NaN that reached the fill would stay there, since each step builds on the last fill, so
    // the bar is also followed until it settles.
    Frame(300);
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-3f);
}

TEST_F(LoadingScreenTest, AScreenWithoutBarOrLabelAcceptsEveryCall) {
    // SetParts is left out on purpose: both parts stay unset while each call, and the per-frame
    // step, still runs.
    Engine::GameObject* bare = MakeRect("Bare", MakeCanvas("Other"));
    LoadingScreen* plain = bare->AddComponent<LoadingScreen>();
    plain->Show();
    plain->SetLoadProgress(0.6f);
    plain->SetVersion("2.0");
    Frame(5);
    EXPECT_FLOAT_EQ(plain->CurrentLoadingProgress(), 0.6f);
    plain->Hide();
    EXPECT_FALSE(bare->ActiveSelf());
    // The framework finds it through its interface.
    EXPECT_EQ(bare->GetComponent<Core::ILoadingScreen>(), plain);
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
