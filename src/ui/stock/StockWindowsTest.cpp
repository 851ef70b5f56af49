/*
 * Drives the stock windows through the real window manager on a manual clock and checks both what
 * is on screen and what the caller's promise receives. A test requests a showing, settles so that
 * queued shows, hides and animations run out, acts by pressing a button or sending the back key,
 * then settles again before it looks. Window objects are fetched by type and reused between
 * showings, so many tests show one window twice to prove that nothing carries over. The texts
 * expected here depend on the rows that the fixture puts in its sheet.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "ui/stock/DialogWindow.h"
#include "ui/stock/EnterTextWindow.h"
#include "ui/stock/PopUpMessage.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/stock/ProcessWindow.h"
#include "ui/stock/StockWindowsFixture.h"
#include "ui/windows/WindowResult.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Promises::PromiseState;

// Works for a promise of whatever value type, so the dialog's bool, the entry's string and their
// states can be compared in the same way.
template <class P>
PromiseState State(const P& promise) {
    return promise->CurrentState();
}

// The application is started anew for each test. A failed start is a fatal failure in SetUp, and
// gtest then skips the test body.
class StockWindowsTest : public StockWindowsFixture {
public:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // Runs one frame so the key press can be handled. A hide that it starts is not waited for, so
    // callers settle afterwards.
    void BackKey() {
        input_.Key(Engine::Input::KeyCode::Escape);
        driver_.Step();
    }
    // Shows the toast so that the next request waits in the manager's queue.
    void Busy() {
        // There must be no settling between this call and the request that is meant to queue, or
        // the toast's animation would be over. The assertion below leaves only this helper when it
        // fails; the calling test goes on.
        Manager().Show<PopUpMessage, std::string>(std::string("busy"));
        ASSERT_TRUE(Manager().IsShowingAnimation());
    }
};

// ---- texts ----

struct TextCase {
    // Either the key of a sheet row or plain text that the sheet does not have.
    const char* key;
    const char* shown;  // the label's visible text
    // gtest prints a parameter with this operator, so a failing case is named by its key instead
    // of by raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const TextCase& c) {
        return out << '"' << c.key << '"';
    }
};

class StockTextsTest : public StockWindowsTest, public ::testing::WithParamInterface<TextCase> {};

// The sheet's text may carry markup; a text the sheet lacks is outside text and shows as written.
TEST_P(StockTextsTest, EveryWindowShowsTheSheetTextOrTheKeyAsWritten) {
    // The comparison uses Shown, which reads the plain text, because the sheet row for "greeting"
    // holds bold tags and only "Hello" may be visible. For the outside texts the same reading must
    // give the tags back as ordinary characters.
    const TextCase& c = GetParam();
    Manager().Show<PopUpWindow, std::string>(std::string(c.key));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(W<PopUpWindow>(), "Message"), c.shown);

    Manager().Show<PopUpMessage, std::string>(std::string(c.key));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(W<PopUpMessage>(), "Message"), c.shown);

    // ShowDialog fills the labels at once, so they can be read without showing the dialog or
    // settling. The one key goes to the message and to both buttons, to cover all three labels.
    W<DialogWindow>().ShowDialog(c.key, c.key, c.key);
    for (const char* label : {"Message", "Yes/Label", "Cancel/Label"})
        EXPECT_EQ(Shown(W<DialogWindow>(), label), c.shown);

    EnterTextArgs args;
    args.titleKey = c.key;
    auto result = Manager().Show<EnterTextWindow, EnterTextArgs, std::string>(args);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(W<EnterTextWindow>(), "Title"), c.shown);
}

// The last case carries a closing noparse tag of its own: even such a text has to come out whole,
// with the link tag after it still visible.
INSTANTIATE_TEST_SUITE_P(Keys, StockTextsTest,
                         ::testing::Values(TextCase{"greeting", "Hello"}, TextCase{"Not a key", "Not a key"},
                                           TextCase{"<b>user</b> <color=red>name",
                                                    "<b>user</b> <color=red>name"},
                                           TextCase{"</noparse><link=\"x\">", "</noparse><link=\"x\">"}));

// ---- PopUpWindow ----

TEST_F(StockWindowsTest, APlainMessageBoxHasNoCancelAndOkayOnlyCloses) {
    // The window object can be fetched before its first showing, and the same reference stays
    // usable through the show and the hide.
    PopUpWindow& box = W<PopUpWindow>();
    Manager().Show<PopUpWindow, std::string>(std::string("Saved"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(box.IsShown());
    EXPECT_FALSE(ChildObject(box, "Cancel")->ActiveSelf());
    EXPECT_FALSE(box.HasOkayAction());
    Press(box, "Okay");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(box.IsShown());
}

// The action may be given when the show ran at once or while it still waits in the queue.
TEST_F(StockWindowsTest, OkayRunsTheConfirmationOnceAndALaterShowingHasNone) {
    // The two rounds share one application and one box, so the second also proves that the first
    // left no action behind.
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued show" : "immediate show");
        PopUpWindow& box = W<PopUpWindow>();
        // With the toast animating, the Show below is still waiting when OnOkay is called, so the
        // box has to keep the action until its own showing starts.
        if (queued) Busy();
        int runs = 0;
        Manager().Show<PopUpWindow, std::string>(std::string("Leave the game?"));
        box.OnOkay([&] { ++runs; });
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(box.IsShown());
        EXPECT_TRUE(ChildObject(box, "Cancel")->ActiveSelf());
        // Both presses come before another frame runs, so the second one reaches a box that is
        // still up. The action must be used up by the first press, which keeps runs at 1.
        Press(box, "Okay");
        Press(box, "Okay");  // before the hide has run
        ASSERT_TRUE(Settle());
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(box.IsShown());
        // In the queued round the toast may still be up; clearing everything gives the next
        // showing a fresh start.
        Manager().HideAll();
        ASSERT_TRUE(Settle());

        // The same box shown without OnOkay must not inherit the earlier action: Cancel is hidden
        // again and Okay leaves the count at 1.
        Manager().Show<PopUpWindow, std::string>(std::string("Plain"));
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(ChildObject(box, "Cancel")->ActiveSelf());
        Press(box, "Okay");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(StockWindowsTest, CancelCloseAndBackKeyCloseWithoutTheAction) {
    // The ways are functions that take the test, so the table can be built without capturing it.
    // They call Press and BackKey from outside the class, which is why those helpers are public.
    const std::vector<std::pair<const char*, std::function<void(StockWindowsTest&)>>> ways = {
        {"cancel", [](StockWindowsTest& t) { t.Press(t.W<PopUpWindow>(), "Cancel"); }},
        {"close button", [](StockWindowsTest& t) { t.Press(t.W<PopUpWindow>(), "Close"); }},
        {"back key", [](StockWindowsTest& t) { t.BackKey(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        PopUpWindow& box = W<PopUpWindow>();
        int runs = 0;
        Manager().Show<PopUpWindow, std::string>(std::string("Leave the game?"));
        box.OnOkay([&] { ++runs; });
        ASSERT_TRUE(Settle());
        close(*this);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(box.IsShown());
        // The action has to be dropped by the close, not just passed over, or a later plain
        // showing could still find it.
        EXPECT_FALSE(box.HasOkayAction());
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(StockWindowsTest, AThrowingOkayActionIsLoggedAndTheBoxStillCloses) {
    PopUpWindow& box = W<PopUpWindow>();
    Manager().Show<PopUpWindow, std::string>(std::string("Go"));
    // The exception is thrown while the button press is being handled. It must not come out of
    // Press, and it must not stop the hide that follows.
    box.OnOkay([] { throw std::runtime_error("cannot open the page"); });
    ASSERT_TRUE(Settle());
    Press(box, "Okay");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(box.IsShown());
    EXPECT_TRUE(log_.HasSubstring("cannot open the page"));
}

TEST_F(StockWindowsTest, TheConfirmationHelperShowsTheBoxWithItsAction) {
    Busy();  // the box's show waits in the queue, the action must survive it
    int runs = 0;
    // The helper joins the show and the OnOkay call that the tests above make one after the other.
    ShowPopUp("Leave the game?", [&] { ++runs; });
    ASSERT_TRUE(Settle());
    PopUpWindow& box = W<PopUpWindow>();
    ASSERT_TRUE(box.IsShown());
    EXPECT_EQ(Label(box, "Message"), "Leave the game?");
    EXPECT_TRUE(ChildObject(box, "Cancel")->ActiveSelf());
    Press(box, "Okay");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(runs, 1);
}

// ---- PopUpMessage ----

TEST_F(StockWindowsTest, TheToastHidesAfterItsDurationInRealTimeAndIgnoresRepeats) {
    // Scaled time stands still at zero, so the toast can only go away if its wait counts real
    // time.
    Engine::Time::SetTimeScale(0.0f);
    PopUpMessage& toast = W<PopUpMessage>();
    ASSERT_FLOAT_EQ(toast.ShowDuration(), 1.0f);
    const double start = driver_.Now();
    Manager().Show<PopUpMessage, std::string>(std::string("#too_short"));
    // The text is in place as soon as Show returns, before a frame has run.
    EXPECT_EQ(Label(toast, "Message"), "Too short");
    driver_.AdvanceReal(0.6);
    // Asked again while up: nothing changes, no second wait.
    Manager().Show<PopUpMessage, std::string>(std::string("Other"));
    // 0.6 and 0.3 make 0.9 seconds, just under the duration of 1.0, so the toast is up and no hide
    // has begun.
    driver_.AdvanceReal(0.3);
    EXPECT_TRUE(toast.IsShown());
    EXPECT_FALSE(Manager().IsShowingAnimation());
    // The next animation to start is the hide. Had the repeated request restarted the wait, it
    // would come near 1.6 seconds and miss the tolerance below.
    ASSERT_TRUE(driver_.StepUntil([&] { return Manager().IsShowingAnimation(); }));
    EXPECT_NEAR(driver_.Now() - start, 1.0,
                3 * driver_.FrameTime());  // the timer and the queue each start a frame later
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(toast.IsShown());
    EXPECT_EQ(Label(toast, "Message"), "Too short");
    // A second wait begun at 0.6 would end within these two seconds and start another animation.
    driver_.AdvanceReal(2.0);
    EXPECT_FALSE(Manager().IsShowingAnimation());
}

TEST_F(StockWindowsTest, AWaitOfAnEarlierShowingDoesNotCutTheNextOneShort) {
    PopUpMessage& toast = W<PopUpMessage>();
    Manager().Show<PopUpMessage, std::string>(std::string("first"));
    ASSERT_TRUE(Settle());
    // The first showing is cut off by hand while its one second wait is still running, which
    // leaves an old wait that could end during the second showing.
    Manager().HideAll();
    ASSERT_TRUE(Settle());
    Manager().Show<PopUpMessage, std::string>(std::string("second"));
    const double start = driver_.Now();
    ASSERT_TRUE(Settle());
    // Settling has seen the show animation out, so the next animation is the hide. If the old wait
    // had caused it, it would come sooner than one second after start.
    ASSERT_TRUE(driver_.StepUntil([&] { return Manager().IsShowingAnimation(); }));
    EXPECT_NEAR(driver_.Now() - start, 1.0,
                3 * driver_.FrameTime());  // the timer and the queue each start a frame later
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(toast.IsShown());
}

// ---- DialogWindow ----

TEST_F(StockWindowsTest, TheDialogAnswersEveryWayItCloses) {
    struct Way {
        const char* name;
        std::function<void(StockWindowsTest&)> close;
        bool answer;
    };
    // Pressing Yes twice must give one answer, and a close that comes from outside the dialog,
    // such as HideAll, counts as a cancel.
    const std::vector<Way> ways = {
        {"yes", [](StockWindowsTest& t) { t.Press(t.W<DialogWindow>(), "Yes"); }, true},
        {"yes twice",
         [](StockWindowsTest& t) {
             t.Press(t.W<DialogWindow>(), "Yes");
             t.Press(t.W<DialogWindow>(), "Yes");
         },
         true},
        {"cancel", [](StockWindowsTest& t) { t.Press(t.W<DialogWindow>(), "Cancel"); }, false},
        {"close button", [](StockWindowsTest& t) { t.Press(t.W<DialogWindow>(), "Close"); }, false},
        {"back key", [](StockWindowsTest& t) { t.BackKey(); }, false},
        {"hide all", [](StockWindowsTest& t) { t.Manager().HideAll(); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        DialogWindow& dialog = W<DialogWindow>();
        // The question is set first and the window is shown afterwards; the promise exists from
        // this call on. With no label keys given, the buttons read as the sheet's rows "#yes" and
        // "#cancel" do.
        auto answer = dialog.ShowDialog("Delete the save?");
        EXPECT_EQ(Label(dialog, "Yes/Label"), "Yes");
        EXPECT_EQ(Label(dialog, "Cancel/Label"), "Cancel");
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never ran cannot pass
        // for a right one.
        bool value = !way.answer;
        answer->Done([&](const bool& v) {
            ++answers;
            value = v;
        });
        Manager().Show<DialogWindow>();
        ASSERT_TRUE(Settle());
        way.close(*this);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(value, way.answer);
    }
}

TEST_F(StockWindowsTest, ANewQuestionAnswersTheOneItReplacesAsCancelled) {
    DialogWindow& dialog = W<DialogWindow>();
    auto first = dialog.ShowDialog("First?");
    Manager().Show<DialogWindow>();
    ASSERT_TRUE(Settle());
    // Asked while the first question is on screen. The texts change in place without another Show,
    // and the first promise is settled inside this call, since no frame runs before it is checked.
    auto second = dialog.ShowDialog("Second?", "#ok", "#no");
    ASSERT_EQ(State(first), PromiseState::Resolved);
    // Begins as true so that the check needs the callback to have run with false. A promise that
    // is already resolved calls back at once.
    bool firstValue = true;
    first->Done([&](const bool& v) { firstValue = v; });
    EXPECT_FALSE(firstValue);
    EXPECT_EQ(Label(dialog, "Message"), "Second?");
    EXPECT_EQ(State(second), PromiseState::Pending);
    Press(dialog, "Yes");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(State(second), PromiseState::Resolved);
}

// A question asked while the previous one is still hiding belongs to the next showing.
TEST_F(StockWindowsTest, AQuestionAskedDuringTheHideSurvivesIt) {
    DialogWindow& dialog = W<DialogWindow>();
    dialog.ShowDialog("First?");
    Manager().Show<DialogWindow>();
    ASSERT_TRUE(Settle());
    Press(dialog, "Yes");
    // One frame is enough to start the hide but not to finish it, which puts the next question in
    // the middle of the old one's closing.
    driver_.Step();
    ASSERT_TRUE(Manager().IsShowingAnimation());
    auto next = dialog.ShowDialog("Next?");
    // This showing has to wait for the hide. When the hide ends, it must not cancel the question
    // that was set meanwhile.
    Manager().Show<DialogWindow>();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(State(next), PromiseState::Pending);
    Press(dialog, "Cancel");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(State(next), PromiseState::Resolved);
}

// ---- EnterTextWindow ----

struct EntryCase {
    // The text is put in the field through the window's arguments, and minChars is the shortest
    // length that Confirm accepts.
    const char* typed;
    int minChars;
    bool accepted;
    friend std::ostream& operator<<(std::ostream& out, const EntryCase& c) {
        return out << '"' << c.typed << "\" min " << c.minChars;
    }
};

class EnterTextCases : public StockWindowsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EnterTextCases, ShortTextsGetTheToastAndStayLongerOnesResolve) {
    const EntryCase& c = GetParam();
    EnterTextWindow& window = W<EnterTextWindow>();
    EnterTextArgs args;
    args.titleKey = "Your name";
    args.minCharsAmount = c.minChars;
    args.originalText = c.typed;
    auto result = Manager().Show<EnterTextWindow, EnterTextArgs, std::string>(args);
    ASSERT_TRUE(Settle());
    // An accepted text closes the window and resolves with exactly what was typed. A short one
    // keeps the window, the text and the pending promise, and only adds the toast, so the user can
    // go on typing.
    Press(window, "Confirm");
    ASSERT_TRUE(Settle());
    if (c.accepted) {
        EXPECT_FALSE(window.IsShown());
        ASSERT_EQ(State(result), PromiseState::Resolved);
        std::string value;
        result->Done([&](const std::string& v) { value = v; });
        EXPECT_EQ(value, c.typed);
        EXPECT_FALSE(W<PopUpMessage>().IsShown());
    } else {
        EXPECT_TRUE(window.IsShown());
        EXPECT_EQ(State(result), PromiseState::Pending);
        EXPECT_EQ(window.TextField()->GetText(), c.typed);
        EXPECT_TRUE(W<PopUpMessage>().IsShown());
        EXPECT_EQ(Label(W<PopUpMessage>(), "Message"), "Too short");
    }
}

// A length equal to the minimum passes, and a minimum of 0 accepts an empty text. Length is
// counted in units, not bytes: the four bytes of the fifth text make 2 units and fall short of 3,
// while the six bytes of the last make 3 and pass.
INSTANTIATE_TEST_SUITE_P(Lengths, EnterTextCases,
                         ::testing::Values(EntryCase{"ab", 3, false}, EntryCase{"abc", 3, true},
                                           EntryCase{"", 3, false}, EntryCase{"", 0, true},
                                           EntryCase{"\xC3\xA9\xC3\xA9", 3, false},           // 2 units
                                           EntryCase{"\xC3\xA9\xF0\x9D\x84\x9E", 3, true}));  // 1 + 2 units

TEST_F(StockWindowsTest, TheEntryKeepsToItsCharacterLimit) {
    EnterTextWindow& window = W<EnterTextWindow>();
    EnterTextArgs args;
    args.originalText = "abcdefghijklmnop";
    Manager().Show<EnterTextWindow, EnterTextArgs, std::string>(args);
    ASSERT_TRUE(Settle());
    // The arguments leave the limit alone, so the default of 12 applies and the sixteen letters
    // are cut after "l".
    EXPECT_EQ(window.TextField()->CharacterLimit(), 12);
    EXPECT_EQ(window.TextField()->GetText(), "abcdefghijkl");
    // What the user types shows as typed, never as markup.
    ASSERT_NE(window.TextField()->TextComponent(), nullptr);
    EXPECT_FALSE(window.TextField()->TextComponent()->SupportRichText());
    Manager().HideAll();
    ASSERT_TRUE(Settle());

    // The second showing must replace the limit left by the first. It also holds for text set
    // later: "Tommy Lee" has nine characters and keeps the first five.
    args.characherLimit = 5;
    args.originalText = "Tom";
    Manager().Show<EnterTextWindow, EnterTextArgs, std::string>(args);
    ASSERT_TRUE(Settle());
    window.TextField()->SetText("Tommy Lee");
    EXPECT_EQ(window.TextField()->GetText(), "Tommy");
}

TEST_F(StockWindowsTest, AnEntryClosedWithoutConfirmIsRejected) {
    auto result = Manager().Show<EnterTextWindow, EnterTextArgs, std::string>(EnterTextArgs{});
    ASSERT_TRUE(Settle());
    BackKey();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(result), PromiseState::Rejected);
    bool closed = false;
    // The error arrives as an exception pointer and has to be thrown again to learn its type.
    // Another type would leave closed false and fail the check below.
    result->Catch([&](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const Windows::WindowClosedError&) {
            closed = true;
        } catch (...) {
        }
    });
    EXPECT_TRUE(closed);
}

// ---- ProcessWindow ----

class ProcessWindowTest : public StockWindowsTest {
protected:
    // Working and FailedFace are exact opposites in each part, so a half switched window satisfies
    // neither. ActiveSelf is an object's own flag, which is why the spinner is checked apart from
    // its parent.
    bool Working() {
        ProcessWindow& w = W<ProcessWindow>();
        return ChildObject(w, "Process")->ActiveSelf() && ChildObject(w, "Process/Spinner")->ActiveSelf() &&
               !ChildObject(w, "Error")->ActiveSelf() && !ChildObject(w, "Close")->ActiveSelf() &&
               !w.Failed();
    }
    bool FailedFace() {
        ProcessWindow& w = W<ProcessWindow>();
        return !ChildObject(w, "Process")->ActiveSelf() && !ChildObject(w, "Process/Spinner")->ActiveSelf() &&
               ChildObject(w, "Error")->ActiveSelf() && ChildObject(w, "Close")->ActiveSelf() && w.Failed();
    }
};

TEST_F(ProcessWindowTest, TheWindowHidesWhenTheWorkIsDone) {
    auto work = Promises::Promise<>::Create();
    Manager().Show<ProcessWindow, Promises::IPromisePtr<>>(work);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Working());
    BackKey();  // ignored while the work runs
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(W<ProcessWindow>().IsShown());
    // The test settles the work from outside; the window has to notice and hide without a press.
    work->Resolve();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(W<ProcessWindow>().IsShown());
}

TEST_F(ProcessWindowTest, FailedWorkShowsTheErrorUntilTheUserCloses) {
    for (const char* way : {"close button", "back key"}) {
        SCOPED_TRACE(way);
        auto work = Promises::Promise<>::Create();
        Manager().Show<ProcessWindow, Promises::IPromisePtr<>>(work);
        ASSERT_TRUE(Settle());
        work->Reject(std::make_exception_ptr(std::runtime_error("offline")));
        // Checked with no frame in between, so the switch to the error face must happen within the
        // Reject call.
        EXPECT_TRUE(FailedFace());
        // Three seconds without a hide show that the error face does not go away on a timer.
        driver_.AdvanceReal(3.0);
        EXPECT_TRUE(W<ProcessWindow>().IsShown());
        if (std::string(way) == "back key")
            BackKey();
        else
            Press(W<ProcessWindow>(), "Close");
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(W<ProcessWindow>().IsShown());
    }
}

// Covers a promise that is settled before the window sees it, and none at all. Resolved work
// leaves the window hidden, rejected work shows the error, and an empty pointer is treated as
// failed work instead of waiting forever.
TEST_F(ProcessWindowTest, SettledAndMissingPromisesAtTheStart) {
    Manager().Show<ProcessWindow, Promises::IPromisePtr<>>(Promises::Promise<>::Resolved());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(W<ProcessWindow>().IsShown());

    Manager().Show<ProcessWindow, Promises::IPromisePtr<>>(
        Promises::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("x"))));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(FailedFace());
    Manager().HideAll();
    ASSERT_TRUE(Settle());

    Manager().Show<ProcessWindow, Promises::IPromisePtr<>>(Promises::IPromisePtr<>());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(W<ProcessWindow>().IsShown());
    EXPECT_TRUE(FailedFace());
}

TEST_F(ProcessWindowTest, WorkOfAnEarlierShowingNoLongerActs) {
    auto old = Promises::Promise<>::Create();
    Manager().Show<ProcessWindow, Promises::IPromisePtr<>>(old);
    ASSERT_TRUE(Settle());
    Manager().HideAll();
    ASSERT_TRUE(Settle());
    auto current = Promises::Promise<>::Create();
    Manager().Show<ProcessWindow, Promises::IPromisePtr<>>(current);
    ASSERT_TRUE(Settle());
    // The first promise fails only after its showing has ended and another has begun. The window
    // must ignore it and go on following the current work.
    old->Reject(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_TRUE(Working());
    current->Resolve();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(W<ProcessWindow>().IsShown());
}

TEST_F(ProcessWindowTest, TheSpinnerTurnsAtOneTurnPerRealSecond) {
    Engine::Time::SetTimeScale(0.0f);
    auto work = Promises::Promise<>::Create();
    Manager().Show<ProcessWindow, Promises::IPromisePtr<>>(work);
    ASSERT_TRUE(Settle());
    auto* spinner = Child<Engine::UI::RectTransform>(W<ProcessWindow>(), "Process/Spinner");
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->LocalEulerAngles().z;
    // Fifteen frames for a quarter of a second means sixty frames a second, so one turn a second
    // gives 15 / 60 of 360, which is 90 degrees. With the time scale at zero, the turn must follow
    // real time.
    driver_.Step(15);  // a quarter of a second
    float turned = spinner->LocalEulerAngles().z - before;
    // The angle can wrap during the step: from 350 to 80 the difference is -270, and adding a turn
    // gives 90. A spinner going the other way would give 270 and fail.
    if (turned < 0) turned += 360.0f;
    EXPECT_NEAR(turned, 90.0f, 0.5f);
    work->Resolve();
    ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
