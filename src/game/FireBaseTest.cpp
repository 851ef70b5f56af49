/*
 * Drives the component through consent, dependency check and duplicate handling, and reads the
 * results from the SDK's static event list and the captured log. Each test writes the stored
 * consent or the SDK's dependency status first, then makes the component and steps frames so that
 * its Update can act on them. The SDK's state is shared by the whole process, so the fixture
 * resets it on both sides of a test.
 */
#include "game/FireBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/GameTestSupport.h"
#include "platform/engine/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Sdk = Engine::Analytics::FirebaseAnalytics;

class FireBaseTest : public GameTesting::GameTest {
protected:
    // The analytics event log of this test only: parallel test processes never share it.
    ::Test::TempDir scratch{"brevanto-game-analytics"};

    FireBaseTest() {
        Sdk::Reset();
        // Comes after the reset, so the path set for this test is the one in force.
        Sdk::SetLogPath((scratch / "game-firebase-test.jsonl").string());
    }
    ~FireBaseTest() override { Sdk::Reset(); }

    FireBase* Make(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<FireBase>();
    }
};

TEST_F(FireBaseTest, NothingIsSentBeforeTheStoredConsentAndEventsBeforeThatAreDropped) {
    Prefs().SetInt("privacy_policy_accepted", 0);  // the consent window asked and has no yes yet
    FireBase* analytics = Make("FireBase");
    driver.Step(5);
    // Sent while firebaseInitialized is still false; the count of three further down proves it was
    // not kept.
    analytics->WinLevel(3);
    EXPECT_FALSE(analytics->firebaseInitialized);
    EXPECT_TRUE(Sdk::Events().empty());
    EXPECT_EQ(Sdk::UserId(), "");

    Prefs().SetInt("privacy_policy_accepted", 1);
    driver.Step(3);
    ASSERT_TRUE(analytics->firebaseInitialized);
    EXPECT_TRUE(Sdk::CollectionEnabled());
    // Searching backwards from position 0 can only match at the start, so 0 means that the id
    // begins with the prefix.
    EXPECT_EQ(Sdk::UserId().rfind(FireBase::USER_ID_PREFIX, 0), 0u);
    analytics->WinLevel(4);
    analytics->RewardedAd();
    analytics->RewardedAd("Rewarded Ad For Chest Room");
    ASSERT_EQ(Sdk::Events().size(), 3u);  // the dropped win is not sent late
    EXPECT_EQ(Sdk::Events()[0].name, "Win");
    EXPECT_EQ(std::get<int64_t>(Sdk::Events()[0].value), 4);
    EXPECT_EQ(Sdk::Events()[1].name, "Rewarded Ad");
    EXPECT_EQ(Sdk::Events()[2].name, "Rewarded Ad For Chest Room");
    EXPECT_EQ(Sdk::Events()[2].parameter, "Rewarded Ad");
}

TEST_F(FireBaseTest, WithoutAnyConsentModuleAskingTheAnalyticsStarts) {
    // No consent key is written here, and an absent key counts as a yes.
    FireBase* analytics = Make("FireBase");
    driver.Step(3);
    EXPECT_TRUE(analytics->firebaseInitialized);
}

TEST_F(FireBaseTest, AFailedDependencyCheckLeavesItNotReadyWithOneErrorLine) {
    ::Test::LogCapture log;
    // Must be set before the frames run, as the component asks for the status only once.
    Sdk::SetDependencyStatus(Sdk::DependencyStatus::UnavailableMissing);
    FireBase* analytics = Make("FireBase");
    driver.Step(10);
    EXPECT_FALSE(analytics->firebaseInitialized);
    EXPECT_EQ(analytics->dependencyStatus, Sdk::DependencyStatus::UnavailableMissing);
    // One error after ten frames also shows that the failed check is not repeated.
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1);
    EXPECT_TRUE(log.HasSubstring("Could not resolve all Firebase dependencies: "));
    analytics->LoseLevel(1);
    EXPECT_TRUE(Sdk::Events().empty());
}

TEST_F(FireBaseTest, ASecondComponentDestroysItsOwnObjectAndTheFirstStays) {
    FireBase* first = Make("First");
    // The first component is awake and holds the handle before the second one is made.
    driver.Step(1);
    Make("Second");
    // Gives the destruction of the second object frames to take effect before the lookup by name.
    driver.Step(2);
    EXPECT_EQ(FireBase::Instance(), first);
    EXPECT_EQ(Engine::GameObject::FindByName("Second"), nullptr);
    EXPECT_NE(Engine::GameObject::FindByName("First"), nullptr);
}

}  // namespace
