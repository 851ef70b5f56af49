// The reward-programme window with its three tabs, claims and claim-error pop-up, the offer
// entries, the completion toast, the open button, the badge and the quest-for-ad button, over the
// packaged templates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/PrefabAsset.h"
#include "platform/device/UrlOpener.h"
#include "platform/reflect/Instantiate.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"
#include "rewards/progresswindow/AchievementView.h"
#include "rewards/progresswindow/CompleteQuestForAdButton.h"
#include "rewards/progresswindow/NotificationWindow.h"
#include "rewards/progresswindow/OfferView.h"
#include "rewards/progresswindow/OpenProgressTrackerButton.h"
#include "rewards/progresswindow/ProgressNotificator.h"
#include "rewards/progresswindow/ProgressTrackerWindow.h"
#include "rewards/progresswindow/ProgressViewTestSupport.h"
#include "rewards/progresswindow/ProgressWindowFixture.h"
#include "rewards/progresswindow/QuestView.h"
#include "rewards/sdk/Quarvex.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/utils/UIExtentions.h"

namespace Brevanto::ProgressTracker::UI::Testing {
namespace {

using Quarvex::UI::OfferView;
using SharedData::OfferStatus;

// Helpers that reach the window by type and its parts by object path, so the names in the packaged
// templates are part of what these tests rely on. Start has to run before any of them.
class ProgressWindowTest : public ProgressWindowFixture {
protected:
    ProgressTrackerWindow& Window() { return W<ProgressTrackerWindow>(); }

    // Waits until the opening has finished, so callers can look at the tab and its entries at
    // once. The assertion inside leaves only this helper when it fails.
    void Open() {
        Manager().Show<ProgressTrackerWindow, Core::IProgressTracker*>(&Tracker());
        ASSERT_TRUE(Settle());
    }
    // Reads the object's own switch and ignores its parents. A path that leads nowhere counts as
    // not shown, so it is worth checking the spelling of a path in a negative expectation.
    static bool Shows(Engine::Component* view, const char* path) {
        Engine::GameObject* object = view->GameObject()->Find(path);
        return object != nullptr && object->ActiveSelf();
    }
    // Returns nothing because the ASSERT macros need a void function. A failure here ends the
    // press, not the test that called it.
    static void Press(Engine::Component* view, const char* path) {
        Engine::GameObject* object = view->GameObject()->Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<Engine::UI::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    bool PopUpShows() { return W<Utils::UI::PopUpWindow>().IsShown(); }
    std::string Balance() {
        return Window().GameObject()->Find("Balance/Amount")->GetComponent<Engine::UI::Text>()->GetText();
    }
};

// ---- tabs ----

TEST_F(ProgressWindowTest, OpeningPicksTheTabOfAClaimableRewardElseTheLastOne) {
    // The arguments of AddQuest are id, progress, target and reward; those of AddAchievement are
    // id, step targets, current step and progress. So 1 of 5 and 2 of 10 leave nothing to claim.
    Start();
    Tracker().AddQuest("win", 1, 5, 40);
    Tracker().AddAchievement("levels", {10, 20}, 0, 2);
    // The reference stays good through the whole test: hiding and showing reuse the same window,
    // which is how it can remember its last tab.
    ProgressTrackerWindow& window = Window();
    // Nothing claimable at the first opening: the achievements.
    Open();
    EXPECT_EQ(window.ActiveTabPanel(), window.AchievementsPanel());
    // Which tab shows is read from the canvas groups, 1 for the chosen panel and 0 for the other.
    EXPECT_EQ(window.AchievementsPanel()->Group()->Alpha(), 1.0f);
    EXPECT_EQ(window.QuestsPanel()->Group()->Alpha(), 0.0f);
    // The player picks the quests; the next opening without a reward returns to them.
    window.QuestsPanel()->OpenButton()->Press();
    EXPECT_EQ(window.ActiveTabPanel(), window.QuestsPanel());
    window.Hide();
    ASSERT_TRUE(Settle());
    Open();
    EXPECT_EQ(window.ActiveTabPanel(), window.QuestsPanel());

    // The quest's target is 5 and the achievement's first step needs 10, so progress 5 or 10 makes
    // a reward claimable, while 1 and 2 do not.
    const struct {
        const char* name;
        int questProgress, achievementProgress;
        TabPanel* expected;
    } cases[] = {
        {"a quest reward wins over the last tab", 5, 2, window.QuestsPanel()},
        {"an achievement reward alone", 1, 10, window.AchievementsPanel()},
        {"both: the quest's", 5, 10, window.QuestsPanel()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the achievements the last tab before every case, so where the quests are expected,
        // only the claimable reward can have brought them up.
        window.AchievementsPanel()->OpenButton()->Press();
        window.Hide();
        ASSERT_TRUE(Settle());
        // Writes straight into the tracker's records and so raises no update event. The window has
        // to find the reward by itself when it opens.
        Tracker().quests[0].second->progress = c.questProgress;
        Tracker().achievements[0].second->steps[0].progress = c.achievementProgress;
        Open();
        EXPECT_EQ(window.ActiveTabPanel(), c.expected);
    }
}

// The window's last refresh time starts at 0. The first opening comes before 5 s and reads
// nothing; after 6 s more the count goes to 1; 3 s later it stays; another 3 s make about 6 since
// the last read, and the count goes to 2.
TEST_F(ProgressWindowTest, TheBalanceIsReadAgainAtMostOncePerFiveSeconds) {
    Start();
    ProgressTrackerWindow& window = Window();
    auto openAndClose = [&] {
        Open();
        window.Hide();
        ASSERT_TRUE(Settle());
    };
    // Within the first seconds after start-up nothing is refreshed.
    openAndClose();
    EXPECT_EQ(Tracker().refreshes, 0);
    // Moves real time without an opening. The count changes only through the openAndClose calls,
    // since the window does not poll while it is closed.
    driver.AdvanceReal(6.0);
    openAndClose();
    EXPECT_EQ(Tracker().refreshes, 1);
    driver.AdvanceReal(3.0);
    openAndClose();
    EXPECT_EQ(Tracker().refreshes, 1);
    driver.AdvanceReal(3.0);
    openAndClose();
    EXPECT_EQ(Tracker().refreshes, 2);
}

TEST_F(ProgressWindowTest, WithoutTheOwnOfferWallItsTabButtonAndTheOutsideWallButtonStayHidden) {
    Start();
    ProgressTrackerWindow& window = Window();
    Open();
    EXPECT_FALSE(window.OfferWallPanel()->OpenButton()->GameObject()->ActiveSelf());
    EXPECT_TRUE(window.QuestsPanel()->OpenButton()->GameObject()->ActiveSelf());
    // Calls the click handler directly for both remaining tabs, because a tab change is a moment
    // at which the outside wall's button could be switched on.
    for (TabPanel* tab : {window.AchievementsPanel(), window.QuestsPanel()}) {
        window.OnTabPanelClick(*tab);
        EXPECT_FALSE(window.ExternalOfferWallButton()->ActiveSelf());
    }
    // A list was bound: the loading look fades out.
    driver.Step(30);
    EXPECT_FALSE(window.Loading());
    EXPECT_EQ(window.LoadingIcon()->Alpha(), 0.0f);
}

// ---- entries and claims ----

TEST_F(ProgressWindowTest, QuestEntriesShowTheirTextsAndAClaimPaysAndShowsTheNewRecord) {
    Start();
    // One quest at its target and one short of it, so the same list shows both sides: a claim
    // button without an ad slot, and an ad slot without a claim button.
    Tracker().AddQuest("win", 5, 5, 40);
    Tracker().AddQuest("ads", 1, 3, 15);
    Wallet().credits.SetValue(100);
    ProgressTrackerWindow& window = Window();
    Open();
    ASSERT_EQ(window.ActiveTabPanel(), window.QuestsPanel());
    EXPECT_EQ(Balance(), "100");
    std::vector<QuestView*> entries = Entries<QuestView>(window.QuestsPanel());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(TextOf(entries[0], "Title"), "Win 5 levels");
    EXPECT_EQ(TextOf(entries[0], "Progress"), "5/5");
    EXPECT_EQ(TextOf(entries[0], "RewardPill/Amount"), "40");
    EXPECT_TRUE(Shows(entries[0], "Claim"));
    EXPECT_FALSE(Shows(entries[0], "AdSlot"));
    EXPECT_EQ(TextOf(entries[1], "Title"), "Watch 3 ads");
    EXPECT_EQ(TextOf(entries[1], "Progress"), "1/3");
    EXPECT_FALSE(Shows(entries[1], "Claim"));
    EXPECT_TRUE(Shows(entries[1], "AdSlot"));

    // The count before the press is kept because opening the window has already read the quests an
    // unknown number of times; what matters is that it grows.
    const int readsBefore = Tracker().questReads;
    Press(entries[0], "Claim");
    driver.Step();
    EXPECT_EQ(Balance(), "140");
    // The list was read again: the entry holds the claim's record, not the one it showed before.
    EXPECT_GT(Tracker().questReads, readsBefore);
    // Fetched again because the claim rebuilt the list. The next check compares the record itself
    // with the tracker's current one, not just its values.
    entries = Entries<QuestView>(window.QuestsPanel());
    EXPECT_EQ(entries[0]->Value().data, Tracker().Quest("win"));
    EXPECT_TRUE(Shows(entries[0], "Done"));
    EXPECT_FALSE(Shows(entries[0], "Claim"));
    EXPECT_FALSE(PopUpShows());
}

// A long list shows the rows in view in the frame the tab opens; the rest follow within a few
// frames, in the tracker's order, each laid out below the one before.
TEST_F(ProgressWindowTest, ALongListShowsItsFirstRowsAtOnceAndTheRestInOrderSoonAfter) {
    Start();
    // All twenty share one id and differ in their target, 5 to 24, so a title such as "Win 7
    // levels" tells which row it is.
    for (int i = 0; i < 20; ++i) Tracker().AddQuest("win", 0, 5 + i, 10);
    ProgressTrackerWindow& window = Window();
    Open();
    window.QuestsPanel()->OpenButton()->Press();
    auto titles = [&] {
        std::vector<std::string> shown;
        for (QuestView* entry : Entries<QuestView>(window.QuestsPanel()))
            shown.push_back(TextOf(entry, "Title"));
        return shown;
    };
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) expected.push_back("Win " + std::to_string(5 + i) + " levels");
    // Taken right after the press with no frame in between. The bounds below then show both
    // halves: at least 6 rows are there at once, and fewer than 20, so the rest really is put off.
    const std::vector<std::string> first = titles();
    ASSERT_GE(first.size(), 6u);  // a view's worth
    ASSERT_LT(first.size(), expected.size());
    // The early rows must be the beginning of the full list in the same order, however many of
    // them there are.
    EXPECT_EQ(first, std::vector<std::string>(expected.begin(), expected.begin() + first.size()));
    driver.Step(5);
    EXPECT_EQ(titles(), expected);
    // Starts above any real position. Every row must then lie strictly lower than the one before,
    // so two rows at the same place fail as well.
    float above = 1e9f;
    for (QuestView* entry : Entries<QuestView>(window.QuestsPanel())) {
        const float y = entry->RectTransform()->AnchoredPosition().y;
        EXPECT_LT(y, above);
        above = y;
    }
}

TEST_F(ProgressWindowTest, AchievementEntriesShowTheirStepsAsStars) {
    Start();
    // Step index 1 of {10, 20, 30} with progress 4: the target is the second step's, giving "Reach
    // level 20" and "4/20", and the one step already passed gives one lit star of three.
    Tracker().AddAchievement("levels", {10, 20, 30}, 1, 4);
    Tracker().AddAchievement("single", {5}, 0, 1);
    ProgressTrackerWindow& window = Window();
    Open();
    std::vector<AchievementView*> entries = Entries<AchievementView>(window.AchievementsPanel());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(TextOf(entries[0], "Title"), "Reach level 20");
    EXPECT_EQ(TextOf(entries[0], "Progress"), "4/20");
    EXPECT_TRUE(Shows(entries[0], "Stars"));
    int lit = 0, stars = 0;
    for (Engine::GameObject* star : entries[0]->GameObject()->Find("Stars")->Children()) {
        // Children that are switched off are not visible stars, so they are left out of both
        // counts.
        if (!star->ActiveSelf()) continue;
        ++stars;
        if (star->Find("Lit")->ActiveSelf()) ++lit;
    }
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(lit, 1);
    EXPECT_FALSE(Shows(entries[1], "Stars"));
}

TEST_F(ProgressWindowTest, AFailedClaimShowsTheErrorPopUpFromTheFirstOpeningOnAlsoWhileHidden) {
    Start();
    Tracker().AddQuest("win", 5, 5, 40);
    // Set before any claim, so that the call ahead of the first opening and the ones after it fail
    // in the same way.
    Tracker().claimsFail = true;
    // Before the first opening the window does not listen.
    Tracker().ClaimQuestReward("win");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(PopUpShows());

    Open();
    // Goes through the entry's button; the claim near the end goes straight to the tracker. Both
    // have to reach the pop-up by way of the tracker's error event.
    Press(Entries<QuestView>(Window().QuestsPanel())[0], "Claim");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(PopUpShows());
    EXPECT_EQ(W<Utils::UI::PopUpWindow>().Arguments(), "generic_error");
    EXPECT_EQ(Wallet().credits.Value(), 100);
    // The pop-up is closed together with the window, so the last check can only be met by a new
    // failure and not by the one still showing.
    W<Utils::UI::PopUpWindow>().Hide();
    Window().Hide();
    ASSERT_TRUE(Settle());

    Tracker().ClaimQuestReward("win");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(PopUpShows());
}

TEST_F(ProgressWindowTest, UpdatesRebuildTheirListWhileTheWindowIsHidden) {
    Start();
    Tracker().AddQuest("win", 1, 5, 40);
    ProgressTrackerWindow& window = Window();
    Open();
    window.QuestsPanel()->OpenButton()->Press();
    window.Hide();
    ASSERT_TRUE(Settle());
    // From 1 by 2 to 3 of 5. No frame is stepped and the window stays hidden, so the rebuild has
    // to happen inside the tracker's update event.
    Tracker().IncrementQuest("win", 2);
    EXPECT_EQ(TextOf(Entries<QuestView>(window.QuestsPanel())[0], "Progress"), "3/5");
}

// ---- offers ----

TEST_F(ProgressWindowTest, TheOfferTabListsTheOffersAndARejectedFetchSaysWhyAndStopsLoading) {
    Start(true);
    // The second argument of Offer is the time limit in hours, with 0 for none. The list is set
    // before the tab is pressed, since that is when the window fetches it.
    OfferWall().offers = {TestOfferWall::Offer("alpha", 24), TestOfferWall::Offer("beta", 0)};
    ProgressTrackerWindow& window = Window();
    Open();
    TabPanel* offers = window.OfferWallPanel();
    ASSERT_TRUE(offers->OpenButton()->GameObject()->ActiveSelf());
    offers->OpenButton()->Press();
    driver.Step(30);
    EXPECT_EQ(Entries<OfferView>(offers).size(), 2u);
    EXPECT_FALSE(window.Loading());
    EXPECT_EQ(window.LoadingIcon()->Alpha(), 0.0f);
    EXPECT_FALSE(window.OfferWallMessage()->GameObject()->ActiveSelf());

    // While a fetch runs the icon fades in and the old list is gone.
    OfferWall().holdFetch = true;
    // Pressing the tab that already shows starts a new fetch. With the hold on, it stays open
    // until the test settles pendingFetch, which gives the fade time to reach 1.
    offers->OpenButton()->Press();
    driver.Step(30);
    EXPECT_TRUE(window.Loading());
    EXPECT_EQ(window.LoadingIcon()->Alpha(), 1.0f);
    EXPECT_TRUE(Entries<OfferView>(offers).empty());
    // The reason's text has to arrive in two places: after the fixed prefix in the message label,
    // and in the logged warning.
    OfferWall().pendingFetch->Reject(std::make_exception_ptr(std::runtime_error("Service unavailable")));
    driver.Step(30);
    EXPECT_FALSE(window.Loading());
    EXPECT_EQ(window.LoadingIcon()->Alpha(), 0.0f);
    EXPECT_TRUE(window.OfferWallMessage()->GameObject()->ActiveSelf());
    EXPECT_EQ(window.OfferWallMessage()->GetText(), "Offers could not be loaded: Service unavailable");
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning,
                        "ProgressTrackerWindow: the offers could not be fetched: Service unavailable"));
}

class OfferViewTest : public ProgressWindowTest {
protected:
    // Sets the list first, then opens the window and presses the tab, which fetches it. Returns
    // the first entry, or null when none shows. A caller that shows a second list hides the window
    // in between, so every list goes through a full opening.
    OfferView* ShowOffers(std::vector<SharedData::OfferData> list) {
        OfferWall().offers = std::move(list);
        Open();
        Window().OfferWallPanel()->OpenButton()->Press();
        driver.Step();
        std::vector<OfferView*> views = Entries<OfferView>(Window().OfferWallPanel());
        return views.empty() ? nullptr : views[0];
    }
    // Names the visible parts in the fixed order of the loop with a space between them. Comparing
    // the whole string also catches a part that should have gone off, and "" means that none
    // shows.
    std::string Visible(OfferView* view) {
        std::string shown;
        for (const char* part : {"Accept", "ClaimReward", "Completed", "Timer"})
            if (Shows(view, part)) shown += std::string(shown.empty() ? "" : " ") + part;
        return shown;
    }
};

TEST_F(OfferViewTest, EachStatusShowsItsTextAndButtons) {
    Start(true);
    const std::int64_t now = TestClock::START;
    // After the hours come the time of acceptance, then the completed and rewarded flags. Accepted
    // 3600 s ago with 24 hours is still running; accepted 7200 s ago with 1 hour is over. A
    // finished offer shows its claim button until it is rewarded.
    const struct {
        const char* name;
        SharedData::OfferData offer;
        const char* status;
        const char* visible;
    } cases[] = {
        {"available", TestOfferWall::Offer("a", 24), "AVAILABLE", "Accept"},
        {"in progress", TestOfferWall::Offer("a", 24, now - 3600), "IN PROGRESS", "Timer"},
        {"expired", TestOfferWall::Offer("a", 1, now - 7200), "EXPIRED", ""},
        {"reward available", TestOfferWall::Offer("a", 24, now - 60, true), "COMPLETED", "ClaimReward"},
        {"rewarded", TestOfferWall::Offer("a", 24, now - 60, true, true), "REWARDED", "Completed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfferView* view = ShowOffers({c.offer});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextOf(view, "Status"), c.status);
        EXPECT_EQ(Visible(view), c.visible);
        EXPECT_EQ(TextOf(view, "Title"), "Play a");
        EXPECT_EQ(TextOf(view, "RewardPill/Amount"), "250");
        // Closes the window so that the next case opens it afresh with its own list.
        Window().Hide();
        ASSERT_TRUE(Settle());
    }
    // A deleted offer hides everything and leaves the status text as the row had it.
    SharedData::OfferData deleted = TestOfferWall::Offer("a", 24);
    deleted.data.deleted = true;
    OfferView* view = ShowOffers({deleted});
    // "REWARDED" was written by the table's last case into the row that is used again here. A case
    // added after that one changes what this line has to expect.
    EXPECT_EQ(TextOf(view, "Status"), "REWARDED");
    EXPECT_EQ(Visible(view), "");
}

TEST_F(OfferViewTest, AnAcceptedOfferCountsDownAndAFailedAcceptShowsThePopUp) {
    Start(true);
    OfferView* view = ShowOffers({TestOfferWall::Offer("a", 2), TestOfferWall::Offer("b", 0)});
    // The entry updates in place, so the same pointer is read afterwards. Two hours are 7200 s,
    // and moving the clock by 60 leaves 7140.
    Press(view, "Accept");
    driver.Step();
    EXPECT_EQ(TextOf(view, "Status"), "IN PROGRESS");
    EXPECT_EQ(Visible(view), "Timer");
    EXPECT_EQ(TextOf(view, "Timer"), Utils::UIExtentions::ToTimerString(std::int64_t{7200}));
    Clock().now.SetValue(TestClock::START + 60);
    EXPECT_EQ(TextOf(view, "Timer"), Utils::UIExtentions::ToTimerString(std::int64_t{7140}));
    // A disabled entry does not follow the clock.
    view->SetEnabled(false);
    // A listening entry would now show 7080 s; the text has to stay at 7140.
    Clock().now.SetValue(TestClock::START + 120);
    EXPECT_EQ(TextOf(view, "Timer"), Utils::UIExtentions::ToTimerString(std::int64_t{7140}));
    view->SetEnabled(true);

    // No time limit: in progress with an empty timer.
    OfferView* unlimited = Entries<OfferView>(Window().OfferWallPanel())[1];
    // The second entry has a limit of 0 hours, so there is no end time to count down to.
    Press(unlimited, "Accept");
    driver.Step();
    EXPECT_EQ(TextOf(unlimited, "Status"), "IN PROGRESS");
    EXPECT_EQ(TextOf(unlimited, "Timer"), "");
    EXPECT_FALSE(PopUpShows());

    Window().Hide();
    ASSERT_TRUE(Settle());
    OfferWall().acceptFails = true;
    // A new list after a new opening, so the view pointer is taken again. The failure must leave
    // the offer as it was, with its accept button showing.
    view = ShowOffers({TestOfferWall::Offer("c", 2)});
    Press(view, "Accept");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(PopUpShows());
    EXPECT_EQ(W<Utils::UI::PopUpWindow>().Arguments(), "generic_error");
    EXPECT_EQ(TextOf(view, "Status"), "AVAILABLE");
    EXPECT_EQ(Visible(view), "Accept");
    // The button's promise resolved: it takes clicks again.
    EXPECT_FALSE(view->GameObject()->Find("Accept")->GetComponent<Utils::UI::AsyncButton>()->Loading());
}

TEST_F(OfferViewTest, AClaimShowsTheRewardedOfferAndAFailedOneShowsNothing) {
    Start(true);
    const std::int64_t now = TestClock::START;
    // The failed claim comes first and the second press uses the same view, which also shows that
    // a failure leaves the claim button usable. Unlike a failed accept, it brings up no pop-up.
    OfferWall().claimFails = true;
    OfferView* view = ShowOffers({TestOfferWall::Offer("a", 24, now - 60, true)});
    Press(view, "ClaimReward");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(PopUpShows());
    EXPECT_EQ(TextOf(view, "Status"), "COMPLETED");
    OfferWall().claimFails = false;
    Press(view, "ClaimReward");
    driver.Step();
    EXPECT_EQ(TextOf(view, "Status"), "REWARDED");
    EXPECT_EQ(Visible(view), "Completed");
}

TEST_F(OfferViewTest, TheIconIsTheDefaultWithoutAWebAddressAndATapOpensTheStorePage) {
    Start(true);
    std::vector<std::string> opened;
    // The opener is global and its lambda refers to the local vector, so the Reset at the end has
    // to run before that vector goes away. No browser is started.
    Engine::Device::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    SharedData::OfferData offer = TestOfferWall::Offer("a", 24);
    offer.config.storeUrl = "https://store.example/app";
    // An address with a file scheme must not be loaded. The entry keeps its default picture: the
    // image is on, the spinner is off and a warning names the address.
    offer.config.iconUrl = "file:///etc/passwd";
    OfferView* view = ShowOffers({offer});
    auto* icon = view->GameObject()->Find("Icon")->GetComponent<Engine::UI::RawImage>();
    EXPECT_TRUE(icon->Enabled());
    EXPECT_FALSE(view->GameObject()->Find("Icon/Spinner")->ActiveSelf());
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning,
                        "OfferView: the icon address is not a web address: file:///etc/passwd"));
    // The icon object carries a button as well as the image, and pressing it hands over the store
    // address and not the icon's.
    Press(view, "Icon");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
    Engine::Device::UrlOpener::Reset();
}

// ---- toast, badge and open button ----

TEST_F(ProgressWindowTest, ACompletedQuestShowsTheToastWhichHidesByItselfOrOpensTheWindow) {
    Start();
    // The quest takes two steps to its target: the first, to 4 of 5, must stay silent, and the
    // second, to 5 of 5, is announced. The achievement at 8 needs 2 more for its first step of 10.
    Tracker().AddQuest("win", 3, 5, 40);
    Tracker().AddAchievement("levels", {10, 20}, 0, 8);
    NotificationWindow& toast = W<NotificationWindow>();
    // Updates of items that cannot be claimed announce nothing.
    Tracker().IncrementQuest("win", 1);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(toast.IsShown());

    Tracker().IncrementQuest("win", 1);
    // Stops at the first frame in which the toast shows. Running on for long could take it past
    // its stay, after which it hides itself.
    ASSERT_TRUE(driver.StepUntil([&] { return toast.IsShown(); }, 5));
    EXPECT_TRUE(toast.IsShown());
    EXPECT_TRUE(toast.QuestTitle()->ActiveSelf());
    EXPECT_FALSE(toast.AchievementTitle()->ActiveSelf());
    EXPECT_EQ(toast.ItemNameText()->GetText(), "Win 5 levels");
    EXPECT_EQ(toast.RewardText()->GetText(), "40");
    // It stays its time in real seconds, then hides without opening anything.
    driver.AdvanceReal(toast.StayDuration() + 0.5);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(toast.IsShown());
    EXPECT_FALSE(Window().IsShown());

    Tracker().IncrementAchievement("levels", 2);
    ASSERT_TRUE(driver.StepUntil([&] { return toast.IsShown(); }, 5));
    EXPECT_TRUE(toast.IsShown());
    EXPECT_TRUE(toast.AchievementTitle()->ActiveSelf());
    EXPECT_EQ(toast.ItemNameText()->GetText(), "Reach level 10");
    EXPECT_EQ(toast.RewardText()->GetText(), "10");
    // The other way out: the toast goes away and the reward window opens in its place.
    toast.ViewButton()->Press();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(toast.IsShown());
    EXPECT_TRUE(Window().IsShown());
}

TEST_F(ProgressWindowTest, TheOpenButtonShowsTheWindowAndTheBadgeFollowsClaimableRewards) {
    Start();
    Tracker().AddQuest("win", 4, 5, 40);
    auto prefab =
        Engine::Assets::Resources::Load<Engine::Assets::PrefabAsset>("Prefabs/ProgressTrackerButton");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* scene = Engine::GameObject::Create("Scene");
    Engine::GameObject* root = Engine::Instantiate(prefab->Root(), scene);
    // The button and the badge set themselves up in this frame, so their state is read only after
    // it.
    driver.Step();
    Engine::GameObject* button = root->Find("Button");
    Engine::GameObject* badge = root->Find("Button/Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());

    // Takes the quest from 4 to 5 of 5. The badge is checked without another frame, here and after
    // the claim, so it has to follow the tracker's events directly.
    Tracker().IncrementQuest("win", 1);
    EXPECT_TRUE(badge->ActiveSelf());
    Tracker().ClaimQuestReward("win");
    EXPECT_FALSE(badge->ActiveSelf());

    // A default event is enough, as the click is passed to the component directly and no pointer
    // has to hit anything.
    Engine::UI::PointerEventData click;
    button->GetComponent<OpenProgressTrackerButton>()->OnPointerClick(click);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Window().IsShown());
    EXPECT_EQ(Window().Arguments(), &Tracker());
}

TEST_F(ProgressWindowTest, WithoutATrackerTheOpenButtonAndTheBadgeLeaveTheScreen) {
    // The second argument leaves the tracker out of the modules.
    Start(false, false);
    auto prefab =
        Engine::Assets::Resources::Load<Engine::Assets::PrefabAsset>("Prefabs/ProgressTrackerButton");
    Engine::GameObject* root = Engine::Instantiate(prefab->Root(), Engine::GameObject::Create("Scene"));
    driver.Step();
    EXPECT_FALSE(root->Find("Button")->ActiveSelf());
    // The badge is a child of the button, so its own switch does not matter here and visibility is
    // asked through the whole hierarchy.
    EXPECT_FALSE(root->Find("Button/Badge")->ActiveInHierarchy());
    // The facade's door shows the window all the same, with nothing in it.
    QuarvexSDK::Quarvex::OpenInterface();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Window().IsShown());
    // The window is opened with a null tracker, so everything it does on showing has to allow for
    // that.
    EXPECT_EQ(Window().Arguments(), nullptr);
}

TEST_F(ProgressWindowTest, TheFacadeOpensTheWindowWithTheTracker) {
    Start();
    Tracker().AddQuest("win", 1, 5, 40);
    QuarvexSDK::Quarvex::OpenInterface();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Window().IsShown());
    EXPECT_EQ(Window().Arguments(), &Tracker());
    // With 1 of 5 nothing is claimable, so the window opened on the achievements. The quest list
    // is filled when its tab is chosen, which is why the count goes from 0 to 1 with the press.
    EXPECT_EQ(Entries<QuestView>(Window().QuestsPanel()).size(), 0u);
    Window().QuestsPanel()->OpenButton()->Press();
    EXPECT_EQ(Entries<QuestView>(Window().QuestsPanel()).size(), 1u);
}

// ---- quest for an ad ----

TEST_F(ProgressWindowTest, TheAdButtonShowsForActiveQuestsAndAWatchedAdAdvancesTheQuest) {
    Start();
    Tracker().AddQuest("win", 3, 5, 40);
    // The last argument is the unlock time, 600 s ahead of the clock, so this quest is cooling
    // down and offers no ad although its target is not reached.
    Tracker().AddQuest("cool", 1, 2, 5, TestClock::START + 600);
    ProgressTrackerWindow& window = Window();
    Open();
    window.QuestsPanel()->OpenButton()->Press();
    driver.Step();
    std::vector<QuestView*> entries = Entries<QuestView>(window.QuestsPanel());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(Shows(entries[0], "AdSlot/WatchAd"));
    EXPECT_FALSE(Shows(entries[1], "AdSlot"));

    // A second press while the ad runs does nothing.
    Ads().hold = true;
    Press(entries[0], "AdSlot/WatchAd");
    Press(entries[0], "AdSlot/WatchAd");
    EXPECT_EQ(Ads().placements, std::vector<std::string>{"quests_window"});
    // A refused ad leaves the quest as it was and the button usable.
    Ads().pending->Resolve(false);
    driver.Step();
    EXPECT_EQ(Tracker().Quest("win")->progress, 3);
    // From here an ad is answered without the test's help, and a watched one counts as one step: 3
    // to 4, then 4 to 5.
    Ads().hold = false;
    Press(entries[0], "AdSlot/WatchAd");
    driver.Step();
    EXPECT_EQ(Ads().placements.size(), 2u);
    EXPECT_EQ(Tracker().Quest("win")->progress, 4);
    // The list has been rebuilt by the quest's update, and the entry fetched at the start is still
    // the row that shows this quest.
    EXPECT_EQ(TextOf(entries[0], "Progress"), "4/5");
    EXPECT_TRUE(Shows(entries[0], "AdSlot/WatchAd"));
    // The step that reaches the target hides the button.
    Press(entries[0], "AdSlot/WatchAd");
    driver.Step();
    EXPECT_EQ(TextOf(entries[0], "Progress"), "5/5");
    EXPECT_FALSE(Shows(entries[0], "AdSlot/WatchAd"));
}

TEST_F(ProgressWindowTest, TheAdButtonOutsideAQuestEntryLogsOnceAndDoesNothing) {
    Start();
    Engine::GameObject* object = Engine::GameObject::Create("Loose");
    Engine::GameObject* child = Engine::GameObject::Create("WatchAd", object);
    auto* button = child->AddComponent<Engine::UI::Button>();
    // The component sits on an object with no quest entry above it, which is the misplacement it
    // has to report.
    auto* ad = object->AddComponent<QuarvexSDK::CompleteQuestForAdButton>();
    ad->SetWatchAdButton(button);
    // Several frames, so that a message repeated in every frame would push the count below past 1.
    // That count covers the whole log, so no other error may appear in this test either.
    driver.Step(3);
    button->Press();
    driver.Step();
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error, "Place this button inside quest view!"));
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1);
    // The press has to end without a request to the ads module, as there is no quest that it could
    // advance.
    EXPECT_TRUE(Ads().placements.empty());
}

}  // namespace
}  // namespace Brevanto::ProgressTracker::UI::Testing
