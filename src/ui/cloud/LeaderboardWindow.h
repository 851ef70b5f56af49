#pragma once
// LeaderboardWindow: the back-end's leaderboards handed to it as its argument: one tab per
// board, a recycling list of the selected board's rows, the player's own row apart from the
// list, and a switch between the global lists and those of the player's Facebook friends.
// Without boards it shows its empty state; without a Facebook linking module it stays on the
// global lists. A fetch that fails ends the loading look; a player row that cannot be fetched
// stays hidden. Each showing subscribes to its boards once and the hiding ends it. Main thread
// only.

#include <memory>
#include <string>
#include <vector>

#include "core/interfaces/ILeaderboard.h"
#include "core/shared/LeaderboardPlayerEntry.h"
#include "platform/engine/Connection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/elements/ElementFor.h"
#include "ui/elements/InfiniteElementSet.h"
#include "ui/widgets/DownloadabeRawImage.h"
#include "ui/widgets/ITab.h"
#include "ui/widgets/Toolbar.h"
#include "ui/windows/WindowWithArgs.h"

namespace Brevanto::Utils::UI {

using LeaderboardRow = const Core::LeaderboardPlayerEntry*;

class LeaderboardEntryView : public ElementFor<LeaderboardRow> {
public:
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<LeaderboardEntryView>& type);

protected:
    void OnSetUp(const LeaderboardRow& entry) override;
    void OnClicked() override {}

private:
    Engine::WeakHandle<Engine::UI::Text> displayName_;
    Engine::WeakHandle<Engine::UI::Text> position_;
    Engine::WeakHandle<Engine::UI::Text> score_;
    Engine::WeakHandle<DownloadabeRawImage> avatar_;
    Engine::WeakHandle<Engine::UI::Image> valueIcon_;
};

// A board's name as a list element.
class LeaderboardButton : public ElementFor<Core::ILeaderboard*> {
public:
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<LeaderboardButton>& type);

protected:
    void OnSetUp(Core::ILeaderboard* const& board) override;
    void OnClicked() override {}

private:
    Engine::WeakHandle<Engine::UI::Text> nameText_;
};

class LeaderboardWindow : public Windows::WindowWithArgs<std::vector<Core::ILeaderboard*>> {
public:
    using Boards = std::vector<Core::ILeaderboard*>;

    class LeaderboardTab : public ITab {
    public:
        explicit LeaderboardTab(Core::ILeaderboard* board) : Leaderboard(board) {}
        std::string Name() const override;
        Engine::UI::SpritePtr Icon() const override { return nullptr; }
        Core::ILeaderboard* Leaderboard;
    };

    using WindowWithArgs::OnStartShowing;
    void OnStartShowing(const Boards& boards) override;
    void OnStartHiding() override;
    void Update() override;

    Core::ILeaderboard* GetSelectedLeaderboard();
    void DisplayLeaderboard(Core::ILeaderboard* board);
    void FetchEntries(Core::ILeaderboard* board, bool isFriendsOnly);
    void SetLeaderboardTypeAsFriendsOnly(bool isFriendsOnly);
    void UpdateLeaderboards();

    bool IsCurrentlyFriendsOnly() const { return isCurrentlyFriendsOnly_; }
    int TabCount() const { return static_cast<int>(leaderboards_.size()); }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    void SelectedTab_OnValueChanged(int index);
    void Leaderboard_OnPlayerEntryUpdated();
    void ShowPlayerEntry(LeaderboardRow entry);
    void ShowRows(const Core::ILeaderboard::Entries& rows);
    void SetLoading(bool loading);
    void StopFollowingBoards();

    Engine::WeakHandle<InfiniteElementSet> elements_;
    Engine::WeakHandle<LeaderboardEntryView> playerEntry_;
    Engine::WeakHandle<Toolbar> toolbar_;
    Engine::WeakHandle<Engine::GameObject> loadingPanel_;
    Engine::WeakHandle<Engine::UI::Button> globalLeaderboardsButton_;
    Engine::WeakHandle<Engine::UI::Button> friendsOnlyLeaderboardButton_;
    Engine::WeakHandle<Engine::GameObject> emptyPanel_;

    std::vector<std::shared_ptr<LeaderboardTab>> leaderboards_;
    std::vector<Engine::Connection> boardConnections_;
    bool isCurrentlyFriendsOnly_ = false;
    bool rowsBound_ = false;
    // Tells the answer of an earlier display or fetch from the current one.
    std::uint64_t display_ = 0;
};

}  // namespace Brevanto::Utils::UI
