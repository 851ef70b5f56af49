/*
 * Turns a list of boards into tabs, a list of rows and the player's own row. OnStartShowing builds
 * the tabs and selects the first; the toolbar's value change then leads through
 * GetSelectedLeaderboard to DisplayLeaderboard, which shows the rows a board already holds or
 * calls FetchEntries. Answers arrive through promises whose callbacks hold the window weakly,
 * since it may be gone by then. Boards and entries are held as raw pointers, so they must outlive
 * their time on screen. Clearing the list goes together with resetting rowsBound_, which keeps
 * Update off the list until ShowRows binds rows again.
 */
#include "ui/cloud/LeaderboardWindow.h"

#include "core/AppBase.h"
#include "core/IApp.h"
#include "core/interfaces/IFacebookCloudAuthentication.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "promise/Promise.h"
#include "ui/stock/LocalizedLabel.h"

namespace Brevanto::Utils::UI {

// ---- row ----

void LeaderboardEntryView::OnSetUp(const LeaderboardRow& entry) {
    // A null entry leaves the view as it was. Below, each part is looked up through its weak
    // handle and skipped if it is not there, so a template may omit some.
    if (entry == nullptr) return;
    if (Engine::UI::Text* text = displayName_.Get()) text->SetText(entry->DisplayName());
    if (Engine::UI::Text* text = position_.Get()) text->SetText(std::to_string(entry->Position()));
    if (Engine::UI::Text* text = score_.Get()) text->SetText(entry->Score().ToString());
    if (DownloadabeRawImage* avatar = avatar_.Get(); avatar != nullptr && entry->Avatar()) {
        // The entry promises raw pixels while the widget wants a texture, so a second promise
        // bridges the two. The widget gets it at once and the callbacks settle it later: pixels
        // become a texture, a null image becomes a null texture, and an error is passed on.
        auto texture = Promises::Promise<DownloadabeRawImage::TexturePtr>::Create();
        entry->Avatar()->Then(
            [texture](const Core::AvatarImage& image) {
                if (image == nullptr)
                    texture->Resolve(nullptr);
                else
                    texture->Resolve(std::make_shared<Engine::Assets::Texture2D>(image->width, image->height,
                                                                                 image->rgba));
            },
            [texture](const std::exception_ptr& error) { texture->Reject(error); });
        avatar->SetUp(texture);
    }
    // The entry hands out its icon as const and SetSprite takes a non-const pointer. The cast
    // shares ownership of the same texture; no pixels are copied.
    if (Engine::UI::Image* icon = valueIcon_.Get(); icon != nullptr && entry->ValueIcon())
        icon->SetSprite(std::const_pointer_cast<Engine::Assets::Texture2D>(entry->ValueIcon()));
}

// The names are plain strings, so renaming a member does not change the name under which its field
// is visited.
void LeaderboardEntryView::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementFor::VisitFields(visitor);
    visitor.Field("displayName", displayName_);
    visitor.Field("position", position_);
    visitor.Field("score", score_);
    visitor.Field("avatar", avatar_);
    visitor.Field("valueIcon", valueIcon_);
}

void LeaderboardEntryView::DeclareType(Engine::Reflect::TypeBuilder<LeaderboardEntryView>& type) {
    type.template Base<ElementFor<LeaderboardRow>>();
}

void LeaderboardButton::OnSetUp(Core::ILeaderboard* const& board) {
    if (board != nullptr) SetLocalizedText(nameText_.Get(), board->GetTitle());
}

void LeaderboardButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementFor::VisitFields(visitor);
    visitor.Field("nameText", nameText_);
}

void LeaderboardButton::DeclareType(Engine::Reflect::TypeBuilder<LeaderboardButton>& type) {
    type.template Base<ElementFor<Core::ILeaderboard*>>();
}

// ---- window ----

std::string LeaderboardWindow::LeaderboardTab::Name() const {
    // The title serves as a localization key, so the tab shows the translated text. A tab without
    // a board has an empty name.
    return Leaderboard != nullptr ? LocalizedString(Leaderboard->GetTitle(), false) : std::string();
}

void LeaderboardWindow::OnStartShowing(const Boards& boards) {
    WindowWithArgs::OnStartShowing(boards);
    // A showing that follows another without a hiding must not follow the boards twice.
    StopFollowingBoards();
    leaderboards_.clear();
    for (Core::ILeaderboard* board : boards) {
        // Null boards get no tab, so tab indices follow leaderboards_ and not the argument: {A,
        // null, B} gives A index 0 and B index 1.
        if (board == nullptr) continue;
        leaderboards_.push_back(std::make_shared<LeaderboardTab>(board));
        boardConnections_.push_back(board->OnPlayerEntryUpdated().Subscribe(
            this, &LeaderboardWindow::Leaderboard_OnPlayerEntryUpdated));
    }
    const bool empty = leaderboards_.empty();
    if (Engine::GameObject* panel = emptyPanel_.Get()) panel->SetActive(empty);
    if (empty) {
        // Makes a player entry still on its way from an earlier display stale, so it cannot bring
        // the hidden row back over the empty state.
        ++display_;
        if (InfiniteElementSet* set = elements_.Get()) set->Clear();
        rowsBound_ = false;
        ShowPlayerEntry(nullptr);
        SetLoading(false);
    }
    if (Toolbar* toolbar = toolbar_.Get()) {
        std::vector<TabPtr> tabs(leaderboards_.begin(), leaderboards_.end());
        toolbar->SetUp(tabs, 0);
        const Core::ValueHanlder<int> handler(this, &LeaderboardWindow::SelectedTab_OnValueChanged);
        // Removed before being added, so that repeated showings leave one handler on the toolbar.
        // It is in place before SetSelected below, whose change leads to the first
        // DisplayLeaderboard.
        toolbar->SelectedTab().RemoveOnValueChanged(handler);
        toolbar->SelectedTab().AddOnValueChanged(handler);
        if (!empty) toolbar->SetSelected(0);
    }
    auto rewire = [](const Engine::WeakHandle<Engine::UI::Button>& handle, LeaderboardWindow* window,
                     bool friends) {
        Engine::UI::Button* button = handle.Get();
        if (button == nullptr) return;
        // Drops every listener on the button, including any added elsewhere, so that a repeated
        // showing does not make one press act twice.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([self = window->WeakAs<LeaderboardWindow>(), friends] {
            if (LeaderboardWindow* shown = self.Get()) shown->SetLeaderboardTypeAsFriendsOnly(friends);
        });
    };
    rewire(globalLeaderboardsButton_, this, false);
    rewire(friendsOnlyLeaderboardButton_, this, true);
}

void LeaderboardWindow::OnStartHiding() {
    WindowWithArgs::OnStartHiding();
    StopFollowingBoards();
}

// Can be called repeatedly: after the first call the list is empty and nothing is left to
// disconnect.
void LeaderboardWindow::StopFollowingBoards() {
    for (Engine::Connection& connection : boardConnections_) connection.Disconnect();
    boardConnections_.clear();
}

void LeaderboardWindow::Update() {
    WindowWithArgs::Update();
    // Runs every frame so that the recycling list can keep its elements up to date. The template
    // types match those ShowRows binds with.
    if (InfiniteElementSet* set = elements_.Get(); set != nullptr && rowsBound_)
        set->UpdateElements<LeaderboardEntryView, LeaderboardRow>();
}

// The index is ignored, as GetSelectedLeaderboard reads the toolbar's current value and checks its
// range.
void LeaderboardWindow::SelectedTab_OnValueChanged(int /*index*/) {
    if (Core::ILeaderboard* board = GetSelectedLeaderboard()) DisplayLeaderboard(board);
}

Core::ILeaderboard* LeaderboardWindow::GetSelectedLeaderboard() {
    Toolbar* toolbar = toolbar_.Get();
    // Without a toolbar the first board counts as selected. With two boards, an index of -1 or 2
    // gives null, and so does any index when there are no boards.
    const int index = toolbar != nullptr ? toolbar->SelectedTab().Value() : 0;
    if (index < 0 || static_cast<std::size_t>(index) >= leaderboards_.size()) return nullptr;
    return leaderboards_[static_cast<std::size_t>(index)]->Leaderboard;
}

void LeaderboardWindow::SetLoading(bool loading) {
    if (Engine::GameObject* panel = loadingPanel_.Get()) panel->SetActive(loading);
}

// A null entry hides the row; any other entry shows it and fills it in.
void LeaderboardWindow::ShowPlayerEntry(LeaderboardRow entry) {
    LeaderboardEntryView* view = playerEntry_.Get();
    if (view == nullptr) return;
    view->GameObject()->SetActive(entry != nullptr);
    if (entry != nullptr) view->SetUp(entry);
}

void LeaderboardWindow::ShowRows(const Core::ILeaderboard::Entries& rows) {
    InfiniteElementSet* set = elements_.Get();
    if (set == nullptr) return;
    // Copies pointers, not entries: the rows still belong to the board.
    std::vector<LeaderboardRow> values(rows.begin(), rows.end());
    set->SetUp<LeaderboardEntryView>(values);
    rowsBound_ = true;
    // Fills the visible elements now instead of waiting for the next Update.
    set->UpdateElements<LeaderboardEntryView, LeaderboardRow>();
}

void LeaderboardWindow::DisplayLeaderboard(Core::ILeaderboard* board) {
    if (board == nullptr) return;
    // Numbers this display so that a late player entry can be recognised. If board A was display 3
    // and the user moves to B, display 4, A's answer still carries 3 and is dropped.
    const std::uint64_t display = ++display_;
    if (InfiniteElementSet* set = elements_.Get()) set->Clear();
    rowsBound_ = false;
    if (Core::LeaderboardPlayerEntry* own = board->GetPlayerEntry()) {
        ShowPlayerEntry(own);
    } else {
        ShowPlayerEntry(nullptr);
        auto self = WeakAs<LeaderboardWindow>();
        // The player may have no row on this board yet: it stays hidden then.
        board->FetchPlayerEntry()->Then(
            [self, display](Core::LeaderboardPlayerEntry* const& entry) {
                LeaderboardWindow* window = self.Get();
                if (window != nullptr && window->display_ == display) window->ShowPlayerEntry(entry);
            },
            [](const std::exception_ptr&) {});
    }
    // Rows are reused only if there are some and the board reports them in sync; otherwise they
    // are fetched with the current filter.
    if (board->GetPlayers().empty() || !board->EntriesInSync()) {
        FetchEntries(board, isCurrentlyFriendsOnly_);
        return;
    }
    // An earlier board's fetch may have left the loading panel on.
    SetLoading(false);
    ShowRows(board->GetPlayers());
}

void LeaderboardWindow::FetchEntries(Core::ILeaderboard* board, bool isFriendsOnly) {
    if (board == nullptr) return;
    if (InfiniteElementSet* set = elements_.Get()) set->Clear();
    rowsBound_ = false;
    SetLoading(true);
    auto self = WeakAs<LeaderboardWindow>();
    board->FetchEntries(isFriendsOnly)
        ->Then(
            [self](const Core::ILeaderboard::Entries* const& rows) {
                LeaderboardWindow* window = self.Get();
                if (window == nullptr) return;
                window->SetLoading(false);
                // A null answer ends the loading and leaves the list empty.
                if (rows != nullptr) window->ShowRows(*rows);
            },
            [self](const std::exception_ptr& error) {
                Engine::Log::Exception(error);
                if (LeaderboardWindow* window = self.Get()) window->SetLoading(false);
            });
}

// The global choice refetches at once. The friends choice first needs the linking module and then
// a linked account, and UpdateLeaderboards runs only after both are there.
void LeaderboardWindow::SetLeaderboardTypeAsFriendsOnly(bool isFriendsOnly) {
    if (isFriendsOnly) {
        Core::IApp* app = Core::App<>::Core();
        auto* facebook = app != nullptr ? app->GetModule<Core::IFacebookCloudAuthentication>() : nullptr;
        // Friends come from Facebook: without the linking module there are only the global lists.
        if (facebook == nullptr) {
            Engine::Log::Warning("LeaderboardWindow: no Facebook account linking; showing the global lists");
            isCurrentlyFriendsOnly_ = false;
            UpdateLeaderboards();
            return;
        }
        isCurrentlyFriendsOnly_ = true;
        if (!facebook->IsLinked()) {
            auto self = WeakAs<LeaderboardWindow>();
            // The profile in the answer is not used; only the fact that the link succeeded
            // matters, and UpdateLeaderboards then reads the filter from the member.
            facebook->LinkAccount()->Then(
                [self](const std::shared_ptr<Core::FacebookProfile>&) {
                    if (LeaderboardWindow* window = self.Get()) window->UpdateLeaderboards();
                },
                [](const std::exception_ptr& error) { Engine::Log::Exception(error); });
            return;
        }
    } else {
        isCurrentlyFriendsOnly_ = false;
    }
    UpdateLeaderboards();
}

void LeaderboardWindow::UpdateLeaderboards() {
    // Only the button leading to the other kind of list is shown: Global while friends are listed,
    // Friends otherwise.
    if (Engine::UI::Button* button = globalLeaderboardsButton_.Get())
        button->GameObject()->SetActive(isCurrentlyFriendsOnly_);
    if (Engine::UI::Button* button = friendsOnlyLeaderboardButton_.Get())
        button->GameObject()->SetActive(!isCurrentlyFriendsOnly_);
    for (const auto& tab : leaderboards_) FetchEntries(tab->Leaderboard, isCurrentlyFriendsOnly_);
}

void LeaderboardWindow::Leaderboard_OnPlayerEntryUpdated() {
    // The event does not say which board raised it, so the selected board's entry is shown again
    // whichever board changed. If that board has no entry, the row is hidden.
    if (Core::ILeaderboard* board = GetSelectedLeaderboard()) ShowPlayerEntry(board->GetPlayerEntry());
}

void LeaderboardWindow::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    WindowWithArgs::VisitFields(visitor);
    visitor.Field("elements", elements_);
    visitor.Field("playerEntry", playerEntry_);
    visitor.Field("toolbar", toolbar_);
    visitor.Field("loadingPanel", loadingPanel_);
    visitor.Field("globalLeaderboardsButton", globalLeaderboardsButton_);
    visitor.Field("friendsOnlyLeaderboardButton", friendsOnlyLeaderboardButton_);
    visitor.Field("emptyPanel", emptyPanel_);
}

}  // namespace Brevanto::Utils::UI
