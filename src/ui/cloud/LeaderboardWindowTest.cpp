// The leaderboard window over scripted boards: tabs, the global and friends lists, the player's
// own row, the loading look and the empty state, with the packaged template.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/cloud/CloudTestSupport.h"
#include "ui/cloud/LeaderboardWindow.h"
#include "ui/widgets/ToolbarButton.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Core::LeaderboardPlayerEntry;

// A board whose fetches answer when the test says; it keeps its rows as the real boards do.
class ScriptedBoard : public Core::ILeaderboard {
public:
    explicit ScriptedBoard(std::string title) : title_(std::move(title)) {}

    // Gives the board rows named "<prefix>1".."<prefix>n".
    void Fill(const std::string& prefix, int count) {
        // rows_ points into owned_, so the two are always rebuilt together. Refilling destroys the
        // previous entries, so nothing may still be showing them.
        owned_.clear();
        rows_.clear();
        for (int i = 1; i <= count; ++i) {
            auto entry = std::make_unique<LeaderboardPlayerEntry>();
            entry->SetPosition(i);
            entry->SetDisplayName(prefix + std::to_string(i));
            // Scores fall as positions rise: row 1 gets 999 and row 3 gets 997.
            entry->SetScore(Core::BigNumber(1000 - i));
            // The raw pointer is taken before the move, which leaves entry empty.
            rows_.push_back(entry.get());
            owned_.push_back(std::move(entry));
        }
        inSync = true;
    }
    // Replaces the player's entry and destroys the old one. It raises no event, so a test that
    // wants the window to react raises updated itself.
    void SetOwn(const std::string& name, std::int64_t position) {
        own_ = std::make_unique<LeaderboardPlayerEntry>();
        own_->SetDisplayName(name);
        own_->SetPosition(position);
    }

    bool EntriesInSync() const override { return inSync; }
    Engine::Event<>& OnPlayerEntryUpdated() override { return updated; }
    std::string GetId() const override { return title_; }
    std::string GetTitle() const override { return title_; }
    Promises::IPromisePtr<const Entries*> FetchEntries(bool isFriendsOnly) override {
        // Records the filter of each call, so tests can check both how many fetches ran and which
        // kind they were. Each call also replaces pendingRows, so an answer goes to the latest
        // fetch only.
        fetches.push_back(isFriendsOnly);
        pendingRows = Promise<const Entries*>::Create();
        return pendingRows;
    }
    const Entries& GetPlayers() const override { return rows_; }
    // Null until SetOwn is called, which is what makes the window ask for the entry through
    // FetchPlayerEntry.
    LeaderboardPlayerEntry* GetPlayerEntry() override { return own_.get(); }
    Promises::IPromisePtr<LeaderboardPlayerEntry*> FetchPlayerEntry() override {
        pendingOwn = Promise<LeaderboardPlayerEntry*>::Create();
        return pendingOwn;
    }
    void TryPostScore() override {}
    Promises::IPromisePtr<> PostScore() override { return Promise<>::Resolved(); }

    // Needs a fetch to have run first, as there is no promise to resolve before that. The rows are
    // filled in before resolving because the promise hands over a pointer to them.
    void AnswerRows(const std::string& prefix, int count) {
        Fill(prefix, count);
        pendingRows->Resolve(&rows_);
    }
    void AnswerOwn(const std::string& name, std::int64_t position) {
        SetOwn(name, position);
        // Makes the window fetch this board's rows again the next time it is selected, even though
        // rows_ is still filled.
        inSync = false;
        pendingOwn->Resolve(own_.get());
    }

    bool inSync = false;
    std::vector<bool> fetches;
    PromisePtr<const Entries*> pendingRows;
    PromisePtr<LeaderboardPlayerEntry*> pendingOwn;
    Engine::Event<> updated;

private:
    std::string title_;
    Entries rows_;
    std::vector<std::unique_ptr<LeaderboardPlayerEntry>> owned_;
    std::unique_ptr<LeaderboardPlayerEntry> own_;
};

// Fixture with two boards that start with no rows and no player entry. The helpers read what the
// template's parts show, so the tests check the screen and not the window's private state.
class LeaderboardWindowTest : public CloudTest {
protected:
    // The titles get their translations here, before any test body starts the app, so that the
    // tabs can show them.
    LeaderboardWindowTest() {
        ::Test::Stubs::SheetLocalization::DefaultRows()["lb_weekly"] = "This week";
        ::Test::Stubs::SheetLocalization::DefaultRows()["lb_all"] = "All time";
    }
    void Start(bool withFacebook) {
        std::vector<Core::ModuleLink> extra;
        if (withFacebook)
            extra.push_back(
                Link("Test.Cloud.ScriptedFacebookCloud", "Brevanto.Core.IFacebookCloudAuthentication"));
        StartApp(true, std::move(extra));
    }
    // Settle lets the showing finish before the window is returned. Showing again with no hiding
    // in between is allowed, and one test relies on it.
    LeaderboardWindow& Show(std::vector<Core::ILeaderboard*> boards) {
        Manager().Show<LeaderboardWindow, std::vector<Core::ILeaderboard*>>(std::move(boards));
        Settle();
        return W<LeaderboardWindow>();
    }
    Engine::GameObject* Part(const char* path) { return W<LeaderboardWindow>().GameObject()->Find(path); }
    bool Loading() { return Part("Loading")->ActiveSelf(); }
    // The names of the list's shown rows, top first.
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        auto* set = Part("Rows")->GetComponent<InfiniteElementSet>();
        // Walks the element slots the list has on screen, not its data. Empty slots and inactive
        // elements are skipped, so a cleared list gives no names.
        for (int slot = 0; slot < set->VisibleElementCount(); ++slot)
            if (Element* row = set->WindowElementAt(slot); row != nullptr && row->GameObject()->ActiveSelf())
                names.push_back(row->GameObject()->Find("Name")->GetComponent<Engine::UI::Text>()->GetText());
        return names;
    }
    // Joins name and position, as in "Me #42", so one comparison covers both the row's content and
    // whether it is visible.
    std::string Own() {
        Engine::GameObject* player = Part("Player");
        return player->ActiveSelf()
                   ? player->Find("Name")->GetComponent<Engine::UI::Text>()->GetText() + " #" +
                         player->Find("Position")->GetComponent<Engine::UI::Text>()->GetText()
                   : "<hidden>";
    }
    std::vector<std::string> TabNames() {
        std::vector<std::string> names;
        auto* set = Part("Tabs")->GetComponent<ElementSet>();
        for (int i = 0; i < set->ActiveElementsCount(); ++i)
            names.push_back(set->GetElementAt<ToolbarButton>(i)
                                ->GameObject()
                                ->Find("Name")
                                ->GetComponent<Engine::UI::Text>()
                                ->GetText());
        return names;
    }
    // Goes through the toolbar, so the window's own value handler does the switching.
    void SelectTab(int index) {
        Part("Tabs")->GetComponent<Toolbar>()->SetSelected(index);
        Frame();
    }

    ScriptedBoard weekly{"lb_weekly"};
    ScriptedBoard allTime{"lb_all"};
};

TEST_F(LeaderboardWindowTest, TwoBoardsGiveTwoTabsAndTheFirstIsFetchedAndShownAtOnce) {
    Start(false);
    weekly.SetOwn("Me", 42);
    LeaderboardWindow& window = Show({&weekly, &allTime});
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"This week", "All time"}));
    EXPECT_FALSE(Part("Empty")->ActiveSelf());
    // One fetch, unfiltered. The second board is not asked for rows until it is selected.
    ASSERT_EQ(weekly.fetches, std::vector<bool>{false});
    EXPECT_TRUE(Loading());
    // The board already knew this entry, so the player's row is visible while the list is still
    // loading.
    EXPECT_EQ(Own(), "Me #42");
    weekly.AnswerRows("w", 3);
    Frame();
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"w1", "w2", "w3"}));
    EXPECT_EQ(window.TabCount(), 2);
}

TEST_F(LeaderboardWindowTest, ABoardInSyncShowsWithoutAFetchAndOneWithoutRowsLoadsUntilItsAnswer) {
    Start(false);
    // Fill also marks the board as in sync, so both conditions for showing rows without a fetch
    // hold.
    allTime.Fill("a", 2);
    Show({&weekly, &allTime});
    weekly.AnswerRows("w", 1);
    SelectTab(1);
    EXPECT_TRUE(allTime.fetches.empty());
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a1", "a2"}));
    // The player's own row was unknown: its fetch ran, and the board's rows go out of sync.
    EXPECT_EQ(Own(), "<hidden>");
    // The answer counts because this board's display is still the current one. It also puts the
    // board out of sync, which prepares the fetch checked at the end.
    allTime.AnswerOwn("Me", 7);
    EXPECT_EQ(Own(), "Me #7");
    SelectTab(0);
    SelectTab(1);
    // The first visit to this tab added no fetch and the second added one, so exactly one is
    // recorded.
    EXPECT_EQ(allTime.fetches, std::vector<bool>{false});
    EXPECT_TRUE(Loading());
}

TEST_F(LeaderboardWindowTest, AFailedFetchEndsTheLoadingAndAMissingPlayerRowStaysHidden) {
    Start(false);
    Show({&weekly});
    weekly.pendingOwn->Reject(std::make_exception_ptr(std::runtime_error("no entry for this player")));
    EXPECT_EQ(Own(), "<hidden>");
    // The player's entry and the rows are fetched separately, so the failure of one does not end
    // the loading of the other.
    EXPECT_TRUE(Loading());
    weekly.pendingRows->Reject(std::make_exception_ptr(std::runtime_error("leaderboard unavailable")));
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(LeaderboardWindowTest, WithoutBoardsItShowsItsEmptyState) {
    Start(false);
    LeaderboardWindow& window = Show({});
    EXPECT_TRUE(window.IsShown());
    EXPECT_TRUE(Part("Empty")->ActiveSelf());
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Own(), "<hidden>");
    // Runs further frames so that the window's Update is exercised with no rows bound.
    Frame(5);
}

TEST_F(LeaderboardWindowTest, WithoutFacebookLinkingTheWindowStaysOnTheGlobalLists) {
    Start(false);
    LeaderboardWindow& window = Show({&weekly});
    weekly.AnswerRows("w", 1);
    Part("Friends")->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(window.IsCurrentlyFriendsOnly());
    // The press still refetches the board, but with the global filter.
    EXPECT_EQ(weekly.fetches.back(), false);
    // The Friends button stays available, so the player can try again later.
    EXPECT_TRUE(Part("Friends")->ActiveSelf());
    EXPECT_FALSE(Part("Global")->ActiveSelf());
}

TEST_F(LeaderboardWindowTest, FriendsListsNeedALinkedAccountAndFetchEveryBoardFriendsOnly) {
    Start(true);
    auto& facebook = Module<ScriptedFacebookCloud, Core::IFacebookCloudAuthentication>();
    LeaderboardWindow& window = Show({&weekly, &allTime});
    weekly.AnswerRows("w", 2);
    Part("Friends")->GetComponent<Engine::UI::Button>()->Press();
    // Not linked: the link runs first and nothing is fetched before it answers.
    ASSERT_TRUE(facebook.pendingLink);
    // The one fetch is from the showing itself; the press has added none yet.
    EXPECT_EQ(weekly.fetches.size(), 1u);
    EXPECT_TRUE(allTime.fetches.empty());
    // The double is marked as linked before the promise resolves, so its state and its answer
    // agree.
    facebook.linked = true;
    // A null profile is enough, since the window does not look at it.
    facebook.pendingLink->Resolve(nullptr);
    EXPECT_TRUE(window.IsCurrentlyFriendsOnly());
    // The first entry is from the showing and the second from the friends refetch.
    EXPECT_EQ(weekly.fetches, (std::vector<bool>{false, true}));
    // This tab was never selected, so its fetch comes from the refetch that covers all the tabs.
    EXPECT_EQ(allTime.fetches, std::vector<bool>{true});
    EXPECT_TRUE(Part("Global")->ActiveSelf());
    EXPECT_FALSE(Part("Friends")->ActiveSelf());
    // Back to everyone.
    Part("Global")->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(window.IsCurrentlyFriendsOnly());
    // Going back needs no link step, so the unfiltered fetch is recorded as soon as the button is
    // pressed.
    EXPECT_EQ(allTime.fetches, (std::vector<bool>{true, false}));
}

TEST_F(LeaderboardWindowTest, ShownAgainItFollowsEachBoardOnceAndTheRowComesFromTheSelectedBoard) {
    Start(false);
    weekly.SetOwn("Me", 3);
    allTime.SetOwn("Me", 900);
    Show({&weekly, &allTime});
    Show({&weekly, &allTime});  // again, without a hiding in between
    // A count of 2 would mean that the second showing had subscribed on top of the first.
    EXPECT_EQ(weekly.updated.Count(), 1);
    EXPECT_EQ(allTime.updated.Count(), 1);
    allTime.SetOwn("Me", 850);
    allTime.updated.Raise();  // another board's update: the row shows the selected board's entry
    // The first tab is selected, so the row keeps the weekly board's position 3 and takes neither
    // 900 nor 850 from the other board.
    EXPECT_EQ(Own(), "Me #3");
    W<LeaderboardWindow>().Hide();
    Settle();
    // Hiding has to release the boards, so that later updates no longer reach the hidden window.
    EXPECT_EQ(weekly.updated.Count(), 0);
    EXPECT_EQ(allTime.updated.Count(), 0);
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
