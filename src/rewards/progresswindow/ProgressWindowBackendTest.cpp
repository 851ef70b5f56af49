// The reward-programme window over the real progress tracker in the SDK's start-up, against the
// local back-end over loopback with the title data the back-end ships: its quest and achievement
// show in the window, and a claim through an entry's claim button is paid by the back-end and
// shows in the window's balance.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/IProgressTracker.h"
#include "core/interfaces/IWalletManager.h"
#include "core/interfaces/IWindowsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/progresswindow/AchievementView.h"
#include "rewards/progresswindow/ProgressTrackerWindow.h"
#include "rewards/progresswindow/ProgressViewTestSupport.h"
#include "rewards/progresswindow/QuestView.h"
#include "rewards/sdk/Quarvex.h"
#include "rewards/sdk/SdkBackendFixture.h"

namespace Brevanto::ProgressTracker::UI::Testing {
namespace {

using QuarvexSDK::Quarvex;
using QuarvexSDK::QuarvexApp;

class ProgressWindowBackendTest : public QuarvexSDK::Testing::SdkBackendFixture {
protected:
    // The title data the local back-end ships, with one change: no bound on how fast progress
    // may come (an account made a moment ago could not have watched three ads yet).
    void UseShippedTitleData() {
        const std::filesystem::path shipped =
            std::filesystem::path(BREVANTO_SOURCE_DIR) / "backend" / "title-data";
        for (const auto& file : std::filesystem::directory_iterator(shipped)) {
            if (file.path().extension() != ".json") continue;
            std::ifstream in(file.path());
            nlohmann::json data = nlohmann::json::parse(in);
            if (file.path().stem() == "ProgressTrackerConfig") data["maxProgressPerHour"] = 0;
            WriteTitleData(file.path().stem().string(), data.dump());
        }
    }

    ProgressTrackerWindow* Window() {
        auto* windows = QuarvexApp::Main().GetModule<Core::IWindowsManager>();
        return windows != nullptr ? windows->GetWindow<ProgressTrackerWindow>() : nullptr;
    }
    static bool Shows(Engine::Component* view, const char* path) {
        Engine::GameObject* object = view->GameObject()->Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string Balance() {
        Engine::GameObject* amount = Window()->GameObject()->Find("Balance/Amount");
        return amount != nullptr ? amount->GetComponent<Engine::UI::Text>()->GetText() : "<no label>";
    }
    std::string Player() {
        return server.Data().PlayerByCustomId(QuarvexApp::Main().Auth()->LoggedInCustomId()).value_or("");
    }
};

TEST_F(ProgressWindowBackendTest, TheShippedQuestAndAchievementShowAndAClaimButtonPaysTheReward) {
    UseShippedTitleData();
    StartBackend();
    Quarvex::Init();
    ASSERT_TRUE(Started());
    auto* tracker = QuarvexApp::Main().GetModule<Core::IProgressTracker>();
    ASSERT_NE(tracker, nullptr);

    Quarvex::OpenInterface();
    ProgressTrackerWindow* window = Window();
    ASSERT_NE(window, nullptr);
    // Nothing claimable yet: the achievements.
    ASSERT_TRUE(Settle([&] {
        return window->IsShown() && !window->Loading() &&
               Entries<AchievementView>(window->AchievementsPanel()).size() == 1;
    }));
    EXPECT_EQ(window->ActiveTabPanel(), window->AchievementsPanel());
    AchievementView* achievement = Entries<AchievementView>(window->AchievementsPanel())[0];
    EXPECT_EQ(TextOf(achievement, "Title"), "Win 5 levels");
    EXPECT_EQ(TextOf(achievement, "Description"), "Clear levels to climb the ladder");
    EXPECT_EQ(TextOf(achievement, "RewardPill/Amount"), "10");
    EXPECT_EQ(TextOf(achievement, "Progress"), "0/5");
    EXPECT_FALSE(Shows(achievement, "Claim"));

    window->QuestsPanel()->OpenButton()->Press();
    ASSERT_TRUE(Settle([&] { return Entries<QuestView>(window->QuestsPanel()).size() == 1; }));
    QuestView* quest = Entries<QuestView>(window->QuestsPanel())[0];
    EXPECT_EQ(TextOf(quest, "Title"), "Watch 3 ads");
    EXPECT_EQ(TextOf(quest, "Description"), "Watch a rewarded ad in the game");
    EXPECT_EQ(TextOf(quest, "RewardPill/Amount"), "30");
    EXPECT_EQ(TextOf(quest, "Progress"), "0/3");
    EXPECT_FALSE(Shows(quest, "Claim"));

    // Three watched ads later the entry offers its reward.
    const int before = QuarvexApp::Main().Wallet()->Credits().Value();
    ASSERT_EQ(Balance(), std::to_string(before));
    tracker->IncrementQuest("grab_reward", 3);
    ASSERT_TRUE(Settle([&] {
        auto entries = Entries<QuestView>(window->QuestsPanel());
        return entries.size() == 1 && TextOf(entries[0], "Progress") == "3/3" && Shows(entries[0], "Claim");
    }));
    quest = Entries<QuestView>(window->QuestsPanel())[0];
    quest->GameObject()->Find("Claim")->GetComponent<Engine::UI::Button>()->Press();

    // The back-end pays; the balance label and the entry follow.
    ASSERT_TRUE(Settle([&] { return Balance() == std::to_string(before + 30); }))
        << "balance label " << Balance();
    EXPECT_EQ(QuarvexApp::Main().Wallet()->Credits().Value(), before + 30);
    EXPECT_EQ(server.Data().GetWallet(Player()).credits, before + 30);
    ASSERT_TRUE(Settle([&] {
        auto entries = Entries<QuestView>(window->QuestsPanel());
        return entries.size() == 1 && !Shows(entries[0], "Claim");
    }));
    EXPECT_EQ(server.Requests().FunctionCalls("ClaimQuestReward").size(), 1u);
    bool isQuest = false;
    EXPECT_FALSE(tracker->IsAnyRewardAvailable(isQuest));
}

}  // namespace
}  // namespace Brevanto::ProgressTracker::UI::Testing
