/*
 * Checks a WindowsManager from the outside, through start-up, queue, stack, back key, results and
 * hide promises. A test calls Start, makes requests, lets driver steps or Settle work off the
 * queue, and then compares the stack, the shown flags and the journal of window callbacks.
 * TakeJournal also empties the journal, so a call before the interesting part limits the
 * comparison to what follows. Most tests pass a duration of 0 to Start to get hides and shows
 * without waiting; those about overlapping requests keep an animation running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "promise/ExceptionMessage.h"
#include "ui/windows/WindowsFixture.h"

namespace Brevanto::Windows::Testing {
namespace {

using Engine::Log::Level;
using ::testing::ElementsAre;

// A result window class that the test below requests without a registered instance, so the promise
// is the only way for the show to report its failure.
class Unplaced : public Recording<WindowWithResult<bool>> {};

// What a promise has answered so far.
template <class T>
struct Outcome {
    // At most one of the two is filled, because a promise settles once.
    std::optional<T> value;
    std::optional<std::string> error;
    // The callbacks hold this object's address, so an Outcome must stay where it was built and
    // live until the promise settles; a copy would not receive the answer. Tests read the fields
    // right after construction when the promise has settled by then.
    explicit Outcome(const Promises::IPromisePtr<T>& promise) {
        promise->Done([this](const T& v) { value = v; });
        promise->Catch([this](const std::exception_ptr& e) { error = Promises::ExceptionMessage(e); });
    }
    // Tests whether an answer exists, not what it is: an Outcome<bool> holding false is no longer
    // pending.
    bool Pending() const { return !value && !error; }
};

// Turns pointers to different window classes into the vector type of Stack(), so that both sides
// compare directly. The order is from the top down, the reverse of the manager's own vector, whose
// top is at the back.
std::vector<Core::IWindow*> Windows(std::initializer_list<Core::IWindow*> windows) {
    return windows;
}

class WindowsManagerTest : public WindowsFixture {};

// ---- start-up ----

TEST_F(WindowsManagerTest, StartUpMakesOneHiddenInstancePerClassUnderItsCanvas) {
    auto ready = Start();
    // One template that throws and one duplicate are skipped with a log entry; neither may fail
    // the start-up as a whole.
    ASSERT_EQ(ready->CurrentState(), Promises::PromiseState::Resolved);
    WindowsManager& manager = Manager();

    std::vector<std::string> names;
    for (Window* window : manager.Windows()) {
        names.push_back(window->Name());
        EXPECT_FALSE(window->IsShown());
        // Hidden does not always mean inactive: a window with KeepAlive keeps its object active
        // while hidden, the others are switched off.
        EXPECT_EQ(window->GameObject()->ActiveSelf(), window->KeepAlive()) << window->Name();
        EXPECT_FALSE(window->GameObject()->IsTemplate());
        EXPECT_EQ(window->Manager(), &manager);
    }
    // The broken template and the second template of PopUpA are not registered.
    EXPECT_THAT(names, ElementsAre("01_ScreenA", "02_ScreenB", "03_ScreenC", "04_PopUpA", "05_PopUpB",
                                   "06_LockedPopUp", "07_HudPopUp", "09_TextWindow", "10_AskWindow",
                                   "11_ConfirmWindow", "13_ThrowingPopUp", "14_KeptWindow"));
    // The first template of a class wins: 04_PopUpA is registered before 12_PopUpA_Copy is met, so
    // the later one is refused.
    EXPECT_TRUE(log_.Has(Level::Error,
                         "Ignoring window 12_PopUpA_Copy of type PopUpA. Already added! Remove the "
                         "duplicate from Resources/Windows"));
    EXPECT_TRUE(
        log_.Has(Level::Error, "Window <b>08_Broken</b> not initialized! Exception was thrown. Ignoring..."));
    EXPECT_TRUE(log_.HasSubstring("broken template"));
    EXPECT_EQ(W<PopUpA>().Name(), "04_PopUpA");

    // Windows live inside the safe area of their canvas; a pop-up keeps the template's placement,
    // a full-screen window fills its canvas.
    EXPECT_EQ(W<PopUpA>().RectTransform()->Parent()->Name(), "SafeArea");
    EXPECT_EQ(W<HudPopUp>().RectTransform()->Parent()->Name(), "HudCanvas");
    EXPECT_EQ(W<PopUpA>().RectTransform()->AnchoredPosition(), Engine::Vector2(10.0f, 20.0f));
    EXPECT_EQ(W<PopUpA>().RectTransform()->SizeDelta(), Engine::Vector2(300.0f, 200.0f));
    EXPECT_EQ(W<ScreenA>().RectTransform()->AnchoredPosition(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(W<ScreenA>().RectTransform()->SizeDelta(), Engine::Vector2(0.0f, 0.0f));

    // Each registered window heard of the ready application once, after its Init.
    const auto lines = TakeJournal();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "04_PopUpA.OnAppInitialized"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "08_Broken.OnAppInitialized"), 0);
    // A missing Init line fails here too, because find then returns end(), which is not less than
    // any position.
    EXPECT_LT(std::find(lines.begin(), lines.end(), "04_PopUpA.Init"),
              std::find(lines.begin(), lines.end(), "04_PopUpA.OnAppInitialized"));
}

TEST_F(WindowsManagerTest, LookUpsFindOnlyTheExactClass) {
    Start();
    // Start-up has logged errors of its own, which must not satisfy the checks below.
    log_.Clear();
    EXPECT_EQ(Manager().GetWindow<BaseOnly>(), nullptr);
    EXPECT_TRUE(log_.Has(Level::Error,
                         "Error trying to get window of type BaseOnly. Not found! Put window prefab "
                         "with script BaseOnly attached to it inside Resources/Windows"));
    EXPECT_EQ(Manager().GetWindow<Window>(), nullptr);  // a base class finds nothing

    log_.Clear();
    EXPECT_EQ(Manager().Show<BaseOnly>(), nullptr);
    // One error is for the look-up that finds nothing, the other for the show that then receives
    // null. The count relies on the log having been cleared just before.
    EXPECT_EQ(log_.Lines(Level::Error).size(), 2u);
    EXPECT_TRUE(log_.Has(Level::Error, "Cannot show window! Argument is null"));
    EXPECT_EQ(Manager().Hide<BaseOnly>(), nullptr);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(WindowsManagerTest, AResultShowOfAClassWithoutWindowRejects) {
    Start();
    // The caller gets a promise instead of null, and it is rejected without a frame having to
    // pass.
    Outcome<bool> result(Manager().Show<Unplaced, bool>());
    ASSERT_TRUE(result.error.has_value());
    EXPECT_NE(result.error->find("not found"), std::string::npos);
}

// ---- the queue ----

TEST_F(WindowsManagerTest, OneActionAtATimeAndNeverDuringAnAnimation) {
    // Without a duration argument the show takes time, and that running animation is what holds
    // the second request back.
    Start();
    TakeJournal();
    Manager().Show<PopUpA>();
    Manager().Show<PopUpB>();
    // The first runs inside its call; the second waits for the animation.
    EXPECT_TRUE(W<PopUpA>().IsShown());
    EXPECT_TRUE(Manager().IsShowingAnimation());
    EXPECT_FALSE(W<PopUpB>().IsShown());
    // The action of PopUpA left the queue when it started, so only that of PopUpB is counted.
    EXPECT_EQ(Manager().QueuedActionCount(), 1);
    // A quarter of a second is still inside the first animation, so passing time alone does not
    // release the queue.
    driver_.AdvanceReal(0.25);
    EXPECT_FALSE(W<PopUpB>().IsShown());

    ASSERT_TRUE(Settle());
    // PopUpA is completely shown before PopUpB starts; an interleaved order would mean that two
    // actions overlapped.
    EXPECT_THAT(TakeJournal(), ElementsAre("04_PopUpA.OnStartShowing", "04_PopUpA.OnShown",
                                           "05_PopUpB.OnStartShowing", "05_PopUpB.OnShown"));
    EXPECT_EQ(Stack(), Windows({&W<PopUpB>(), &W<PopUpA>()}));
}

TEST_F(WindowsManagerTest, AHideOfAPopUpRunsAtTheNextFrameNotInTheCall) {
    Start(0.0f);
    Manager().Show<PopUpA>();
    ASSERT_TRUE(W<PopUpA>().IsShown());
    TakeJournal();
    Manager().Hide<PopUpA>();
    // The request is only queued here, even with an idle manager and no animation time. Code that
    // hides a pop-up must not count on it being gone when the call returns.
    EXPECT_TRUE(W<PopUpA>().IsShown());
    driver_.Step();
    EXPECT_FALSE(W<PopUpA>().IsShown());
    EXPECT_THAT(TakeJournal(), ElementsAre("04_PopUpA.OnStartHiding", "04_PopUpA.OnHidden"));
    EXPECT_TRUE(Stack().empty());
}

TEST_F(WindowsManagerTest, RequestsThatMeanNothingChangeNothing) {
    Start(0.0f);
    Manager().Show<ScreenA>();
    Manager().Show<ScreenB>();
    Manager().Show<PopUpA>();
    // One action runs per processing, so three requests get three frames.
    driver_.Step(3);
    ASSERT_EQ(Stack(), Windows({&W<PopUpA>(), &W<ScreenB>(), &W<ScreenA>()}));
    TakeJournal();

    Manager().Show<PopUpA>();   // already shown
    Manager().Show<ScreenB>();  // already shown
    Manager().Hide<PopUpB>();   // hidden pop-up
    // ScreenA waits under ScreenB. Taking it out would leave nothing to come back to when ScreenB
    // closes.
    Manager().Hide<ScreenA>();  // full-screen, but not the topmost one
    // Emptying the queue first shows that the requests were processed without effect, not merely
    // still waiting.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(Stack(), Windows({&W<PopUpA>(), &W<ScreenB>(), &W<ScreenA>()}));
}

// ---- the stack ----

TEST_F(WindowsManagerTest, AFullScreenWindowReplacesTheScreenAndHidingItBringsBackThePrevious) {
    Start(0.0f);
    Manager().Show<ScreenA>();
    Manager().Show<PopUpA>();
    Manager().Show<PopUpB>();
    driver_.Step(3);
    ASSERT_EQ(Stack(), Windows({&W<PopUpB>(), &W<PopUpA>(), &W<ScreenA>()}));

    // From the top, the stack goes from PopUpB, PopUpA, ScreenA to ScreenB, ScreenA. All three old
    // windows are hidden, but only the pop-ups lose their place.
    Manager().Show<ScreenB>();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stack(), Windows({&W<ScreenB>(), &W<ScreenA>()}));
    EXPECT_FALSE(W<ScreenA>().IsShown());
    EXPECT_FALSE(W<PopUpA>().IsShown());
    EXPECT_FALSE(W<PopUpB>().IsShown());

    Manager().Hide<ScreenB>();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stack(), Windows({&W<ScreenA>()}));
    EXPECT_TRUE(W<ScreenA>().IsShown());
    EXPECT_FALSE(W<PopUpA>().IsShown());  // the pop-ups do not come back
    EXPECT_FALSE(W<ScreenB>().IsShown());
}

TEST_F(WindowsManagerTest, APopUpStacksOverTheScreen) {
    Start(0.0f);
    Manager().Show<ScreenA>();
    Manager().Show<PopUpA>();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(W<ScreenA>().IsShown());
    EXPECT_TRUE(W<PopUpA>().IsShown());
    EXPECT_EQ(Manager().GetTopWindow(), &W<PopUpA>());
    EXPECT_EQ(Manager().GetBottomWindow(), &W<ScreenA>());
}

TEST_F(WindowsManagerTest, HidingTheTopScreenOfPopUpsOnlyHidesThemAll) {
    Start(0.0f);
    Manager().Show<PopUpA>();
    Manager().Show<PopUpB>();
    ASSERT_TRUE(Settle());
    // With no full-screen window on the stack, the pop-ups together count as the top screen and
    // leave in one request.
    Manager().HideTopFullScreenWindow();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(W<PopUpA>().IsShown());
    EXPECT_FALSE(W<PopUpB>().IsShown());
}

TEST_F(WindowsManagerTest, ASetStackShowsItsTopScreenAndHidingItShowsWhatIsUnder) {
    Start(0.0f);
    Manager().Show<PopUpB>();
    ASSERT_TRUE(Settle());
    TakeJournal();
    // The arguments run from the bottom up, so ScreenB ends on top. Only the part from the topmost
    // full-screen window upwards is shown; ScreenA and PopUpA take their places without any
    // callback.
    Manager().SetStack<ScreenA, PopUpA, ScreenB>();
    ASSERT_TRUE(Settle());
    EXPECT_THAT(TakeJournal(), ElementsAre("02_ScreenB.OnStartShowing", "02_ScreenB.OnShown"));
    // Being shown and being on the stack are separate states: PopUpB is visible here although
    // Stack() does not list it.
    EXPECT_TRUE(W<PopUpB>().IsShown());  // shown before and not in the new stack: stays
    EXPECT_EQ(Stack(), Windows({&W<ScreenB>(), &W<PopUpA>(), &W<ScreenA>()}));

    Manager().HideTopFullScreenWindow();
    ASSERT_TRUE(Settle());
    // The hide is complete before anything beneath starts to show. ScreenA and PopUpA then come
    // back as one group, lower window first, both started before either is reported shown.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("02_ScreenB.OnStartHiding", "02_ScreenB.OnHidden", "01_ScreenA.OnStartShowing",
                            "04_PopUpA.OnStartShowing", "01_ScreenA.OnShown", "04_PopUpA.OnShown"));
    EXPECT_EQ(Stack(), Windows({&W<PopUpA>(), &W<ScreenA>()}));
}

TEST_F(WindowsManagerTest, ASetStackLeavesOutClassesWithoutWindowAndShowsShownWindowsAgain) {
    Start(0.0f);
    Manager().Show<ScreenA>();
    ASSERT_TRUE(Settle());
    TakeJournal();
    // BaseOnly has no instance and is dropped, leaving two windows. ScreenA is already shown, yet
    // it gets its showing callbacks again, unlike with a plain Show of a shown window.
    Manager().SetStack<ScreenA, BaseOnly, PopUpA>();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stack(), Windows({&W<PopUpA>(), &W<ScreenA>()}));
    EXPECT_THAT(TakeJournal(), ElementsAre("01_ScreenA.OnStartShowing", "04_PopUpA.OnStartShowing",
                                           "01_ScreenA.OnShown", "04_PopUpA.OnShown"));
}

TEST_F(WindowsManagerTest, HideAllHidesEveryShownWindowInRegistryOrder) {
    Start(0.0f);
    Manager().Show<PopUpB>();
    // This full-screen show removes and hides PopUpB, so HideAll finds only ScreenA and PopUpA to
    // hide.
    Manager().Show<ScreenA>();
    Manager().Show<PopUpA>();
    ASSERT_TRUE(Settle());
    TakeJournal();
    Manager().HideAll();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Stack().empty());
    EXPECT_THAT(TakeJournal(), ElementsAre("01_ScreenA.OnStartHiding", "04_PopUpA.OnStartHiding",
                                           "01_ScreenA.OnHidden", "04_PopUpA.OnHidden"));
}

TEST_F(WindowsManagerTest, ACloseButtonClosesItsWindow) {
    Start(0.0f);
    Manager().Show<ScreenA>();
    Manager().Show<ScreenB>();
    Manager().Show<PopUpA>();
    ASSERT_TRUE(Settle());
    W<PopUpA>().CloseButton()->Press();
    EXPECT_FALSE(W<PopUpA>().IsShown());  // processed at once on an idle manager
    // ScreenB is the topmost full-screen window now, so its button also brings ScreenA back, which
    // takes until the queue has settled.
    W<ScreenB>().CloseButton()->Press();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stack(), Windows({&W<ScreenA>()}));
    EXPECT_TRUE(W<ScreenA>().IsShown());
}

// ---- the back key ----

struct BackKeyCase {
    const char* name;
    std::function<void(WindowsManager&)> setUp;
    // A function rather than a ready vector, because the table is built before Start, when there
    // are no window instances to point to.
    std::function<std::vector<Core::IWindow*>(WindowsManagerTest&)> expected;
};

TEST_F(WindowsManagerTest, TheBackKeyClosesOnlyAClosableTopWindow) {
    const std::vector<BackKeyCase> cases = {
        {"top pop-up with a close button",
         [](WindowsManager& m) {
             m.Show<ScreenA>();
             m.Show<PopUpA>();
         },
         [](WindowsManagerTest& t) { return Windows({&t.W<ScreenA>()}); }},
        {"top pop-up without close button stops the key",
         [](WindowsManager& m) {
             m.Show<PopUpA>();
             m.Show<LockedPopUp>();
         },
         [](WindowsManagerTest& t) {
             // The locked pop-up absorbs the key: PopUpA beneath it has a close button but stays
             // as well.
             return Windows({&t.W<LockedPopUp>(), &t.W<PopUpA>()});
         }},
        {"top full-screen window brings back the previous one",
         [](WindowsManager& m) {
             m.Show<ScreenA>();
             m.Show<ScreenB>();
         },
         [](WindowsManagerTest& t) { return Windows({&t.W<ScreenA>()}); }},
        {"empty stack", [](WindowsManager&) {}, [](WindowsManagerTest&) { return Windows({}); }},
    };
    Start(0.0f);
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so each begins by clearing what the previous one left.
        Manager().HideAll();
        ASSERT_TRUE(Settle());
        c.setUp(Manager());
        ASSERT_TRUE(Settle());
        input_.Key(Engine::Input::KeyCode::Escape);
        // The key is read in a frame update, so a step must follow the press before there is
        // anything to settle.
        driver_.Step();
        ASSERT_TRUE(Settle());
        const auto expected = c.expected(*this);
        EXPECT_EQ(Stack(), expected);
        for (Core::IWindow* window : expected) EXPECT_TRUE(window->IsShown());
    }
}

TEST_F(WindowsManagerTest, TheBackKeyTwiceDuringOneAnimationClosesTwoLevels) {
    Start(0.0f);
    Manager().Show<ScreenA>();
    Manager().Show<ScreenB>();
    Manager().Show<ScreenC>();
    ASSERT_TRUE(Settle());
    // The stack was built without animation; from here on a hide lasts long enough for the second
    // press to fall into it.
    Manager().SetAnimationDuration(0.5f);
    input_.Key(Engine::Input::KeyCode::Escape);
    driver_.Step();
    ASSERT_TRUE(Manager().IsShowingAnimation());
    input_.Key(Engine::Input::KeyCode::Escape);
    // The press made during the animation is kept: ScreenC closes first, then ScreenB, which
    // leaves ScreenA.
    driver_.Step(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stack(), Windows({&W<ScreenA>()}));
    EXPECT_TRUE(W<ScreenA>().IsShown());
    EXPECT_FALSE(W<ScreenB>().IsShown());
    EXPECT_FALSE(W<ScreenC>().IsShown());
}

// ---- arguments and results ----

TEST_F(WindowsManagerTest, TheArgumentIsReadWhenTheShowingStarts) {
    Start();
    TakeJournal();
    Manager().Show<PopUpA>();
    Core::IWindow* window = Manager().Show<TextWindow, std::string>("first");
    EXPECT_EQ(window, &W<TextWindow>());
    // The show of TextWindow still waits behind the animation of PopUpA, so this replaces "first",
    // and the window reads "second" when it starts.
    W<TextWindow>().SetArgs("second");  // before the queued show runs
    ASSERT_TRUE(Settle());
    auto lines = TakeJournal();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "09_TextWindow.Text(second)"), lines.end());

    W<TextWindow>().SetArgs("third");  // already shown: no new start of showing
    EXPECT_EQ(W<TextWindow>().Arguments(), "third");
    driver_.Step();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(WindowsManagerTest, AResultSettlesOnceWithTheWindowsDecision) {
    Start(0.0f);
    Outcome<int> answer(Manager().Show<AskWindow, std::string, int>("how many?"));
    EXPECT_THAT(TakeJournal(), ::testing::Contains("10_AskWindow.Ask(how many?)"));
    EXPECT_TRUE(answer.Pending());
    W<AskWindow>().Resolve(7);
    // The first decision stands; a later value or rejection is ignored without an error.
    W<AskWindow>().Resolve(8);
    W<AskWindow>().Reject(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_EQ(answer.value, 7);
    EXPECT_TRUE(W<AskWindow>().Resolved());

    // Closed after deciding: the result stays as decided.
    W<AskWindow>().Hide();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(answer.value, 7);
    EXPECT_FALSE(answer.error);
}

TEST_F(WindowsManagerTest, AResultWindowClosedWithoutDecidingRejects) {
    const std::vector<std::pair<const char*, std::function<void(WindowsManagerTest&)>>> closers = {
        {"hide", [](WindowsManagerTest& t) { t.Manager().Hide<ConfirmWindow>(); }},
        {"close button", [](WindowsManagerTest& t) { t.W<ConfirmWindow>().CloseButton()->Press(); }},
        {"back key",
         [](WindowsManagerTest& t) {
             // This way of closing needs its own step, since the key has no effect until the next
             // update.
             t.input_.Key(Engine::Input::KeyCode::Escape);
             t.driver_.Step();
         }},
        {"hide all", [](WindowsManagerTest& t) { t.Manager().HideAll(); }},
    };
    Start(0.0f);
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        Outcome<bool> confirmed(Manager().Show<ConfirmWindow, bool>());
        ASSERT_TRUE(W<ConfirmWindow>().IsShown());
        EXPECT_TRUE(confirmed.Pending());
        close(*this);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(W<ConfirmWindow>().IsShown());
        // Every way of closing gives the same message. Comparing the optional itself also fails
        // when no error arrived.
        EXPECT_EQ(confirmed.error, "Window 11_ConfirmWindow was closed without a result");
    }
}

TEST_F(WindowsManagerTest, AnotherShowingOfAnOpenResultWindowRejectsTheEarlierResult) {
    Start(0.0f);
    Outcome<int> first(Manager().Show<AskWindow, std::string, int>("one"));
    // There is one instance per class, so it can owe only one result. The earlier promise is
    // rejected at once, which keeps its caller from waiting forever; the 2 below reaches the
    // second caller alone.
    Outcome<int> second(Manager().Show<AskWindow, std::string, int>("two"));
    EXPECT_EQ(first.error, "Window 10_AskWindow was shown again before it gave a result");
    EXPECT_TRUE(second.Pending());
    W<AskWindow>().Resolve(2);
    EXPECT_EQ(second.value, 2);
}

// A full-screen result window among the default ones.
std::vector<WindowTemplate> WithPickWindow() {
    std::vector<WindowTemplate> templates = DefaultTemplates();
    // Added only for the tests that ask for it, so the list of names in the start-up test is
    // unaffected.
    templates.push_back({"15_PickWindow", "Test.Windows.PickWindow", true});
    return templates;
}

TEST_F(WindowsManagerTest, AResultWindowUnderAnotherFullScreenWindowKeepsItsResultUntilItComesBack) {
    // A hide completes differently with and without an animation, and the result must not depend
    // on it.
    for (const float duration : {0.0f, 0.5f}) {
        SCOPED_TRACE(duration);
        ASSERT_EQ(Start(duration, WithPickWindow())->CurrentState(), Promises::PromiseState::Resolved);
        Outcome<int> picked(Manager().Show<PickWindow, int>());
        ASSERT_TRUE(Settle());
        Manager().Show<ScreenA>();
        ASSERT_TRUE(Settle());
        // The extra frame gives a wrongly sent rejection time to arrive before the check.
        driver_.Step();
        EXPECT_FALSE(W<PickWindow>().IsShown());
        // Being covered is not being closed: the window is hidden but keeps its place on the stack
        // and its open promise. The message uses value_or because this check can also fail on a
        // value, with no error present.
        EXPECT_TRUE(picked.Pending()) << picked.error.value_or("");
        Manager().HideTopFullScreenWindow();
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(W<PickWindow>().IsShown());
        W<PickWindow>().PickAndHide(4);
        ASSERT_TRUE(Settle());
        driver_.Step();
        EXPECT_EQ(picked.value, 4);
        EXPECT_FALSE(picked.error);
        // The next round starts a new application with another duration, so this one has to be
        // taken down first.
        WindowsApp::Unload();
        driver_.Step();
    }
}

TEST_F(WindowsManagerTest, AWindowThatAnswersAsItHidesResolvesEvenWithoutAnAnimation) {
    for (const float duration : {0.0f, 0.5f}) {
        SCOPED_TRACE(duration);
        ASSERT_EQ(Start(duration, WithPickWindow())->CurrentState(), Promises::PromiseState::Resolved);
        Outcome<int> picked(Manager().Show<PickWindow, int>());
        ASSERT_TRUE(Settle());
        W<PickWindow>().PickAndHide(7);
        ASSERT_TRUE(Settle());
        driver_.Step(2);
        // The answer and the hide come from one call, and the 7 must win over the rejection for
        // closing without a result.
        EXPECT_EQ(picked.value, 7);
        // The error is dereferenced only when the check fails, and then it is set.
        EXPECT_FALSE(picked.error) << *picked.error;
        EXPECT_FALSE(W<PickWindow>().IsShown());
        WindowsApp::Unload();
        driver_.Step();
    }
}

TEST_F(WindowsManagerTest, AResultWindowWaitingUnderAFullScreenWindowIsClosedWhenItLeavesTheStack) {
    Start(0.0f, WithPickWindow());
    Outcome<int> picked(Manager().Show<PickWindow, int>());
    ASSERT_TRUE(Settle());
    Manager().Show<ScreenA>();
    ASSERT_TRUE(Settle());
    // PickWindow is already hidden, so no hide of a shown window can settle its promise; leaving
    // the stack has to do it.
    Manager().HideAll();
    ASSERT_TRUE(Settle());
    driver_.Step();
    EXPECT_EQ(picked.error, "Window 15_PickWindow was closed without a result");
}

// ---- hide promises ----

TEST_F(WindowsManagerTest, AHidePromiseResolvesAtTheNextCompletedHide) {
    Start(0.0f);
    // The promise may be asked for while the window is still hidden; it refers to the next hide to
    // complete, and the show in between leaves it pending.
    auto asked = W<PopUpA>().HidePromise();
    EXPECT_EQ(W<PopUpA>().HidePromise(), asked);  // the same until a hide completes
    Manager().Show<PopUpA>();
    EXPECT_EQ(asked->CurrentState(), Promises::PromiseState::Pending);
    Manager().Hide<PopUpA>();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(asked->CurrentState(), Promises::PromiseState::Resolved);
    // A completed hide uses the promise up, so a later caller gets a new one for the following
    // hide.
    EXPECT_NE(W<PopUpA>().HidePromise(), asked);
}

}  // namespace
}  // namespace Brevanto::Windows::Testing
