#include "platform/engine/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldState.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::AsyncOperation;
using Engine::GameObject;
using Engine::LoadSceneMode;
using Engine::SceneManager;
using ::testing::ElementsAre;

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        SceneManager::RegisterBuilder("Menu", [this](Engine::Scene& s) {
            s.CreateObject("menu")->AddComponent<::Test::HookRecorder>(journal, "menu");
        });
        SceneManager::RegisterBuilder("Game", [this](Engine::Scene& s) {
            s.CreateObject("game")->AddComponent<::Test::HookRecorder>(journal, "game");
        });
    }
    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::HookJournal journal;
};

TEST_F(SceneManagerTest, HeldActivationStopsProgressAtNinetyPercent) {
    SceneManager::LoadScene("Menu");
    driver.Step();
    AsyncOperation* op = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    int completed = 0;
    auto connection = op->Completed().Subscribe([&](AsyncOperation* done) {
        EXPECT_EQ(done, op);
        ++completed;
    });

    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        driver.Step();
        progress.push_back(op->Progress());
    }
    EXPECT_THAT(progress, ElementsAre(::testing::FloatNear(0.3f, 1e-5f), ::testing::FloatNear(0.6f, 1e-5f),
                                      0.9f, 0.9f, 0.9f));
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(GameObject::FindByName("game"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Menu");

    op->SetAllowSceneActivation(true);
    driver.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Game");
    EXPECT_EQ(GameObject::FindByName("menu"), nullptr);
    EXPECT_THAT(journal.Filter("OnDestroy"), ElementsAre("menu.OnDestroy"));

    bool late = false;
    auto none = op->OnCompleted([&](AsyncOperation*) { late = true; });
    EXPECT_TRUE(late);
}

// A frame loop that rests between frames while it waits for others asks this first: scene work
// that moves on by itself each frame is no reason to rest.
TEST_F(SceneManagerTest, SceneOperationsSayWhetherTheNextFrameMovesThemOn) {
    auto advances = [] { return Engine::Detail::TheWorld().SceneOpsAdvance(); };
    EXPECT_FALSE(advances());
    SceneManager::LoadScene("Menu");
    EXPECT_TRUE(advances());  // a load queued for the next frame
    driver.Step();
    EXPECT_FALSE(advances());

    AsyncOperation* op = SceneManager::LoadSceneAsync("Game");
    op->SetAllowSceneActivation(false);
    std::vector<bool> moving;
    for (int i = 0; i < 4; ++i) {
        moving.push_back(advances());
        driver.Step();
    }
    // Counting its frames, then held at ninety percent: nothing moves until activation is allowed.
    EXPECT_THAT(moving, ElementsAre(true, true, true, false));
    op->SetAllowSceneActivation(true);
    EXPECT_TRUE(advances());
    driver.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(advances());

    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    driver.Step();
    ASSERT_NE(SceneManager::UnloadSceneAsync("Game"), nullptr);
    EXPECT_TRUE(advances());
    driver.Step();
    EXPECT_FALSE(advances());
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnloadTouchOnlyTheirScene) {
    SceneManager::LoadScene("Menu");
    driver.Step();
    AsyncOperation* load = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    ASSERT_TRUE(driver.StepUntil([&] { return load->IsDone(); }, 10));
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Menu");
    EXPECT_NE(GameObject::FindByName("game"), nullptr);

    AsyncOperation* unload = SceneManager::UnloadSceneAsync("Game");
    ASSERT_NE(unload, nullptr);
    driver.Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(GameObject::FindByName("game"), nullptr);
    EXPECT_NE(GameObject::FindByName("menu"), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    EXPECT_EQ(SceneManager::UnloadSceneAsync("Menu"), nullptr);  // the last one stays
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 3);
}

TEST_F(SceneManagerTest, LoadedEventFollowsTheAwakeOfTheNewScene) {
    auto connection = SceneManager::SceneLoaded().Subscribe([&](Engine::Scene* scene, LoadSceneMode mode) {
        journal.Add("loaded " + scene->Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::LoadScene("Game");
    EXPECT_TRUE(journal.Lines().empty());  // loads happen in the next frame
    driver.Step();
    EXPECT_THAT(journal.Lines(),
                ElementsAre("game.Awake", "game.OnEnable", "loaded Game single", "game.Start"));
}

// A loading screen in the style of the game's: loads the next scene with activation held,
// fades a cover in once the load reached 90 %, then lets the scene activate.
class Loader : public Engine::Behaviour {
public:
    void Start() override { StartRoutine(Load()); }
    Engine::Routine Load() {
        AsyncOperation* op = SceneManager::LoadSceneAsync("Game");
        op->SetAllowSceneActivation(false);
        while (!op->IsDone()) {
            if (op->Progress() < 0.9f) {
                co_await Engine::NextFrame{};
            } else if (alpha < 0.95f) {
                alpha += 0.05f;
                ++fadeSteps;
                co_await Engine::WaitForSeconds{0.1f};
                co_await Engine::NextFrame{};
            } else {
                op->SetAllowSceneActivation(true);
                co_await Engine::NextFrame{};
            }
        }
        ADD_FAILURE() << "the loader outlived its scene";
    }
    float alpha = 0.0f;
    int fadeSteps = 0;
};

TEST_F(SceneManagerTest, LoadingSceneHandsOverToTheGameScene) {
    Loader* loader = nullptr;
    SceneManager::RegisterBuilder(
        "Loading", [&](Engine::Scene& s) { loader = s.CreateObject("loader")->AddComponent<Loader>(); });
    SceneManager::LoadScene("Loading");
    driver.Step();
    ASSERT_NE(loader, nullptr);
    auto handle = loader->WeakAs<Loader>();
    int fadeSteps = 0;
    ASSERT_TRUE(driver.StepUntil(
        [&] {
            if (handle) fadeSteps = handle->fadeSteps;
            return SceneManager::ActiveScene()->Name() == "Game";
        },
        600));
    EXPECT_FALSE(handle);
    EXPECT_EQ(fadeSteps, 19);
    EXPECT_EQ(Engine::World::RoutineCount(), 0);
}

}  // namespace
