// The async button, the press and loop animations and the wallet label, on the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "promise/Promise.h"
#include "ui/widgets/AsyncButton.h"
#include "ui/widgets/BounceAnimation.h"
#include "ui/widgets/ButtonClickBounce.h"
#include "ui/widgets/CustomLoopAnimation.h"
#include "ui/widgets/WalletView.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Promises::Promise;

class AsyncButtonTest : public WidgetTest {
protected:
    AsyncButtonTest() {
        canvas_ = MakeCanvas();
        Engine::GameObject* object = MakeRect("Claim", canvas_);
        uiButton = object->AddComponent<Engine::UI::Button>();
        loadingLook = Engine::GameObject::Create("Loading", object);
        mainLook = Engine::GameObject::Create("Main", object);
        button = object->AddComponent<AsyncButton>();
        button->SetGroups(loadingLook, mainLook);
    }
    // Installs an action that answers a fresh pending promise and counts its calls.
    void UsePendingAction() {
        button->Init([this] {
            ++calls;
            pending = Promise<>::Create();
            return Promises::IPromisePtr<>(pending);
        });
    }
    bool LooksLoading() const { return loadingLook->ActiveSelf() && !mainLook->ActiveSelf(); }
    bool LooksIdle() const { return !loadingLook->ActiveSelf() && mainLook->ActiveSelf(); }

    Engine::GameObject* canvas_ = nullptr;
    Engine::UI::Button* uiButton = nullptr;
    Engine::GameObject* loadingLook = nullptr;
    Engine::GameObject* mainLook = nullptr;
    AsyncButton* button = nullptr;
    Promises::PromisePtr<> pending;
    int calls = 0;
};

TEST_F(AsyncButtonTest, AClickShowsTheLoadingLookUntilThePromiseSettlesEitherWay) {
    for (bool resolve : {true, false}) {
        SCOPED_TRACE(resolve ? "resolved" : "rejected");
        calls = 0;
        UsePendingAction();
        uiButton->Press();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(button->Loading());
        EXPECT_TRUE(LooksLoading());
        uiButton->Press();  // a second click while loading is ignored
        EXPECT_EQ(calls, 1);
        if (resolve)
            pending->Resolve();
        else
            pending->Reject(std::make_exception_ptr(std::runtime_error("claim failed")));
        EXPECT_FALSE(button->Loading());
        EXPECT_TRUE(LooksIdle());
    }
}

TEST_F(AsyncButtonTest, ClicksBeforeInitAndSettledActionsLeaveTheButtonIdle) {
    uiButton->Press();
    EXPECT_FALSE(button->Loading());
    button->Init([this] {
        ++calls;
        return Promise<>::Resolved();
    });
    uiButton->Press();
    uiButton->Press();
    EXPECT_EQ(calls, 2);  // each click ran and ended at once
    EXPECT_FALSE(button->Loading());
    EXPECT_TRUE(LooksIdle());
}

TEST_F(AsyncButtonTest, AThrowingActionIsLoggedAndDoesNotLockTheButton) {
    button->Init([]() -> Promises::IPromisePtr<> { throw std::runtime_error("no network"); });
    uiButton->Press();
    EXPECT_FALSE(button->Loading());
    EXPECT_TRUE(LooksIdle());
    EXPECT_TRUE(log.HasSubstring("no network"));
}

TEST_F(AsyncButtonTest, ReEnablingWhileLoadingShowsTheMainLookButStillIgnoresClicks) {
    UsePendingAction();
    uiButton->Press();
    button->Owner()->SetActive(false);
    button->Owner()->SetActive(true);
    EXPECT_TRUE(LooksIdle());
    EXPECT_TRUE(button->Loading());
    uiButton->Press();
    EXPECT_EQ(calls, 1);
    pending->Resolve();
    EXPECT_FALSE(button->Loading());
    uiButton->Press();
    EXPECT_EQ(calls, 2);
}

TEST_F(AsyncButtonTest, TheIdleLoopPausesWhileLoadingAndResumesAfter) {
    auto* loop = button->Owner()->AddComponent<CustomLoopAnimation>();
    loop->SetCurve(Engine::UI::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f));
    Frame(30);
    const float timeBefore = loop->Time();
    EXPECT_GT(button->Transform()->LocalScale().x, 1.0f);
    UsePendingAction();
    uiButton->Press();
    EXPECT_FALSE(loop->Enabled());
    EXPECT_FLOAT_EQ(button->Transform()->LocalScale().x, 1.0f);
    Frame(10);
    EXPECT_FLOAT_EQ(loop->Time(), timeBefore);
    pending->Resolve();
    EXPECT_TRUE(loop->Enabled());
    Frame(1);
    EXPECT_GT(loop->Time(), timeBefore);
}

TEST_F(AsyncButtonTest, ADestroyedButtonIgnoresThePromiseSettlingLater) {
    UsePendingAction();
    uiButton->Press();
    Engine::DestroyImmediate(button->Owner());
    pending->Resolve();  // must not touch the destroyed button
    SUCCEED();
}

class LoopAnimationTest : public WidgetTest {};

TEST_F(LoopAnimationTest, TheScaleFollowsTheCurveOncePerDurationAndWrapsToZero) {
    Engine::GameObject* object = Engine::GameObject::Create("Pulse");
    auto* loop = object->AddComponent<CustomLoopAnimation>();
    loop->SetCurve(Engine::UI::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.5f));
    Frame(1);  // first frame: scale at time 0
    EXPECT_FLOAT_EQ(object->Transform()->LocalScale().x, 1.0f);
    Frame(30);  // half a second later
    EXPECT_NEAR(object->Transform()->LocalScale().y, 1.25f, 0.01f);
    ASSERT_TRUE(driver.StepUntil([&] { return loop->Time() < 0.5f; }, 40));
    EXPECT_EQ(loop->Time(), 0.0f);  // reached 1 and wrapped to 0, not to the remainder
    Frame(10);
    loop->Pause();
    EXPECT_EQ(object->Transform()->LocalScale(), Engine::Vector3(1, 1, 1));
    const float kept = loop->Time();
    Frame(20);
    EXPECT_EQ(loop->Time(), kept);
    loop->Resume();
    Frame(1);
    EXPECT_GT(loop->Time(), kept);
}

TEST_F(LoopAnimationTest, AZeroDurationHoldsTheLoopAtItsStart) {
    Engine::GameObject* object = Engine::GameObject::Create("Pulse");
    auto* loop = object->AddComponent<CustomLoopAnimation>();
    loop->SetDuration(0.0f);
    Frame(5);
    EXPECT_EQ(loop->Time(), 0.0f);
    EXPECT_TRUE(std::isfinite(object->Transform()->LocalScale().x));
}

class BounceTest : public WidgetTest {
protected:
    BounceTest() {
        StartApp(false);
        canvas_ = MakeCanvas();
        object = MakeRect("Play", canvas_);
        uiButton = object->AddComponent<Engine::UI::Button>();
        bounceLink = object->AddComponent<ButtonClickBounce>();
    }
    float Scale() const { return object->Transform()->LocalScale().x; }

    Engine::GameObject* canvas_ = nullptr;
    Engine::GameObject* object = nullptr;
    Engine::UI::Button* uiButton = nullptr;
    ButtonClickBounce* bounceLink = nullptr;
    Engine::UI::PointerEventData event;
};

TEST_F(BounceTest, APressTakesNineStepsAndTheReleaseEndsExactlyAtTheRestScale) {
    ASSERT_NE(bounceLink->Bounce(), nullptr);  // added with its defaults
    bounceLink->OnPointerDown(event);
    EXPECT_TRUE(bounceLink->Bounce()->Clicked());
    Frame(12);
    // t = 0, 1/9, ..., 8/9: the press stops just short of the full 0.9.
    EXPECT_NEAR(Scale(), 1.0f - 0.1f * 8.0f / 9.0f, 1e-3f);
    bounceLink->OnPointerUp(event);
    Frame(12);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    bounceLink->OnPointerExit(event);  // a release without a press does nothing
    Frame(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(bounceLink->Bounce()->Clicked());
}

TEST_F(BounceTest, AButtonThatIsNotInteractableDoesNotBounce) {
    uiButton->SetInteractable(false);
    bounceLink->OnPointerDown(event);
    Frame(12);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(bounceLink->Bounce()->Clicked());
}

TEST_F(BounceTest, AButtonDestroyedMidPressEndsItsAnimation) {
    bounceLink->OnPointerDown(event);
    Frame(2);
    Engine::DestroyImmediate(object);
    Frame(12);  // the routine runs on the runner's object and must not touch the dead transform
    SUCCEED();
}

class WalletViewTest : public WidgetTest {
protected:
    WalletView* MakeView(const std::string& editorText = "---") {
        Engine::GameObject* canvas = MakeCanvas();
        Engine::GameObject* label = MakeRect("Balance", canvas);
        label->SetActive(false);  // as a template is built: fields set before the view wakes
        text = label->AddComponent<Engine::UI::Text>();
        text->SetText(editorText);
        auto* view = label->AddComponent<WalletView>();
        view->SetAmountText(text);
        label->SetActive(true);
        return view;
    }
    Engine::UI::Text* text = nullptr;
};

TEST_F(WalletViewTest, AViewMadeAfterStartUpShowsTheBalanceAndFollowsIt) {
    StartApp(true);
    Wallet()->credits.SetValue(777);
    MakeView();
    EXPECT_EQ(text->GetText(), "777");
    Wallet()->ForceRefresh(1250);
    EXPECT_EQ(text->GetText(), "1250");
}

TEST_F(WalletViewTest, AViewMadeDuringStartUpKeepsItsTextUntilTheApplicationHasStarted) {
    HeldWallet::hold = true;
    StartApp(true);
    MakeView("...");
    EXPECT_EQ(text->GetText(), "...");
    HeldWallet::pending->Resolve();
    driver.StepUntil([] { return WidgetsApp::Initialized(); }, 10);
    EXPECT_EQ(text->GetText(), "0");
}

TEST_F(WalletViewTest, WithoutAWalletTheLabelIsNeverChanged) {
    StartApp(false);
    MakeView("Glimmets");
    Frame(2);
    EXPECT_EQ(text->GetText(), "Glimmets");
}

TEST_F(WalletViewTest, ADestroyedViewStopsFollowingTheBalance) {
    StartApp(true);
    WalletView* view = MakeView();
    Engine::DestroyImmediate(view->Owner());
    Wallet()->ForceRefresh(5);  // must not reach the destroyed label
    EXPECT_EQ(Wallet()->Credits().Value(), 5);
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
