#include "platform/engine/Behaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::GameObject;
using ::Test::HookRecorder;
using ::testing::ElementsAre;

class BehaviourTest : public ::testing::Test {
protected:
    HookRecorder* Record(GameObject* go, const std::string& name) {
        return go->AddComponent<HookRecorder>(journal, name);
    }
    // Index of the first journal line equal to `line`, or -1.
    int IndexOf(const std::string& line) const {
        const auto& lines = journal.Lines();
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }

    ::Test::FrameDriver driver;
    ::Test::HookJournal journal;
    ::Test::LogCapture log;
};

TEST_F(BehaviourTest, AwakeAndOnEnableRunInsideAddStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    HookRecorder* a = Record(go, "a");
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Awake", "a.OnEnable"));
    EXPECT_EQ(a->Updates(), 0);

    driver.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
    EXPECT_EQ(a->Updates(), 1);
    driver.Step(2);
    EXPECT_EQ(a->Updates(), 3);
    EXPECT_EQ(journal.Count("a.Start"), 1);
}

TEST_F(BehaviourTest, InactiveObjectAndDisabledBehaviourWaitForActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    HookRecorder* a = Record(go, "a");
    EXPECT_TRUE(journal.Lines().empty());
    driver.Step();
    EXPECT_EQ(a->Updates(), 0);

    // Awake runs for a disabled behaviour once its object is active; OnEnable waits.
    a->SetEnabled(false);
    go->SetActive(true);
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Awake"));
    driver.Step();
    EXPECT_EQ(a->Updates(), 0);

    a->SetEnabled(true);
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Awake", "a.OnEnable"));
    driver.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
    EXPECT_EQ(a->Updates(), 1);
}

TEST_F(BehaviourTest, ActivityChangesReachTheSubtreeInPreOrderAndAwakeRunsOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    GameObject* sibling = GameObject::Create("sibling", root);
    Record(root, "root");
    Record(child, "child");
    Record(grandchild, "grandchild");
    Record(sibling, "sibling");
    sibling->SetActive(false);
    journal.Clear();

    root->SetActive(false);
    EXPECT_THAT(journal.Lines(), ElementsAre("root.OnDisable", "child.OnDisable", "grandchild.OnDisable"));
    journal.Clear();
    root->SetActive(true);
    EXPECT_THAT(journal.Lines(), ElementsAre("root.OnEnable", "child.OnEnable", "grandchild.OnEnable"));
    journal.Clear();
    sibling->SetActive(true);
    EXPECT_THAT(journal.Lines(), ElementsAre("sibling.OnEnable"));
    EXPECT_EQ(journal.Filter("Awake").size(), 0u);

    // Deactivating a child under an inactive parent changes nothing visible.
    root->SetActive(false);
    journal.Clear();
    child->SetActive(false);
    root->SetActive(true);
    EXPECT_THAT(journal.Lines(), ElementsAre("root.OnEnable", "sibling.OnEnable"));
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_TRUE(grandchild->ActiveSelf());
}

TEST_F(BehaviourTest, ObjectActivatedDuringAnotherHookGetsEachHookOnce) {
    GameObject* b = GameObject::Create("b");
    b->SetActive(false);
    Record(b, "b");
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    HookRecorder* ra = Record(a, "a");
    ra->On("Awake", [b] { b->SetActive(true); });
    ra->On("Start", [b] {
        b->SetActive(false);
        b->SetActive(true);
    });

    a->SetActive(true);
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Awake", "b.Awake", "b.OnEnable", "a.OnEnable"));
    driver.Step();
    EXPECT_EQ(journal.Count("a.Start"), 1);
    EXPECT_EQ(journal.Count("b.Start"), 1);
    EXPECT_EQ(journal.Count("b.Awake"), 1);
    EXPECT_EQ(journal.Count("b.OnEnable"), 2);
    EXPECT_EQ(journal.Count("b.OnDisable"), 1);
}

TEST_F(BehaviourTest, SiblingDeactivatedDuringActivationNeverGetsEnabled) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* first = GameObject::Create("first", parent);
    GameObject* second = GameObject::Create("second", parent);
    HookRecorder* r1 = Record(first, "first");
    Record(second, "second");
    r1->On("OnEnable", [second] { second->SetActive(false); });

    parent->SetActive(true);
    EXPECT_THAT(journal.Lines(), ElementsAre("first.Awake", "first.OnEnable"));
    second->SetActive(true);
    EXPECT_THAT(journal.Lines(),
                ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"));
}

TEST_F(BehaviourTest, AwakeOfEveryObjectOfALoadedSceneRunsBeforeAnyStart) {
    Engine::SceneManager::RegisterBuilder("Level", [this](Engine::Scene& scene) {
        GameObject* one = scene.CreateObject("one");
        Record(one, "one");
        GameObject* two = GameObject::Create("two", one);
        Record(two, "two");
        Record(GameObject::Create("three"), "three");
        // Nothing runs while the scene is being built.
        EXPECT_TRUE(journal.Lines().empty());
    });
    Engine::SceneManager::LoadScene("Level");
    driver.Step();
    EXPECT_THAT(journal.Lines(),
                ElementsAre("one.Awake", "one.OnEnable", "two.Awake", "two.OnEnable", "three.Awake",
                            "three.OnEnable", "one.Start", "two.Start", "three.Start"));
}

TEST_F(BehaviourTest, DeferredDestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    HookRecorder* ra = Record(a, "a");
    HookRecorder* rb = Record(b, "b");
    driver.Step();
    journal.Clear();
    ra->RecordFrameHooks(true);
    rb->RecordFrameHooks(true);
    ra->On("Update", [h = b->Weak()] { Engine::Destroy(h.Get()); });
    auto handle = b->Weak();

    driver.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                             "b.OnDisable", "b.OnDestroy"));
    EXPECT_FALSE(handle);
    journal.Clear();
    driver.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(BehaviourTest, ImmediateDestroyDuringUpdateSkipsTheRestOfTheFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    HookRecorder* ra = Record(a, "a");
    HookRecorder* rb = Record(b, "b");
    HookRecorder* rc = Record(c, "c");
    driver.Step();
    journal.Clear();
    for (HookRecorder* r : {ra, rb, rc}) r->RecordFrameHooks(true);
    ra->On("Update", [h = b->Weak()] { Engine::DestroyImmediate(h.Get()); });
    // c destroys itself inside its own Update and then touches its own members.
    rc->On("Update", [c, rc] {
        Engine::DestroyImmediate(c);
        EXPECT_TRUE(rc->IsDestroyed());
    });

    driver.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "c.Update",
                                             "c.OnDisable", "c.OnDestroy", "a.LateUpdate"));
    journal.Clear();
    driver.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Update", "a.LateUpdate"));
    EXPECT_EQ(GameObject::FindByName("b"), nullptr);
}

TEST_F(BehaviourTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("a");
    HookRecorder* ra = Record(go, "a");
    ra->On("Start", [] { throw std::runtime_error("start failed"); });
    ra->On("Update", [] { throw std::runtime_error("update failed"); });
    HookRecorder* rb = Record(GameObject::Create("b"), "b");

    driver.Step(2);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Exception, "start failed"));
    EXPECT_EQ(log.Count(Engine::Log::Level::Exception), 3);  // Start once, Update twice
    EXPECT_EQ(ra->Updates(), 2);
    EXPECT_EQ(rb->Updates(), 2);
}

TEST_F(BehaviourTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    HookRecorder* ra = Record(go, "a");
    HookRecorder* added = nullptr;
    driver.Step();
    ra->On("Update", [&] {
        if (!added) {
            added = Record(go, "late");
            added->RecordFrameHooks(true);
        }
    });
    driver.Step();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Updates(), 0);
    EXPECT_EQ(journal.Count("late.Start"), 0);
    driver.Step();
    EXPECT_EQ(added->Updates(), 1);
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
}

TEST_F(BehaviourTest, BehaviourDisabledBeforeItsStartStartsWhenEnabledAgain) {
    GameObject* go = GameObject::Create("a");
    HookRecorder* ra = Record(go, "a");
    ra->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(journal.Count("a.Start"), 0);
    ra->SetEnabled(true);
    driver.Step();
    EXPECT_EQ(journal.Count("a.Start"), 1);
    EXPECT_EQ(ra->Updates(), 1);
}

// Per-frame hooks are found from the class; a class whose override calls up into a base
// that has none must still be updated every frame, and so must one made without the class.
class Middle : public Engine::Behaviour {};
class Leaf : public Middle {
public:
    void Update() override {
        Middle::Update();
        ++updates;
    }
    int updates = 0;
};
class NoFrameHooks : public Engine::Behaviour {};

TEST_F(BehaviourTest, FrameHooksFollowTheClass) {
    static_assert(Engine::FrameHooksOf<Leaf>() == Engine::HookBits::Update);
    static_assert(Engine::FrameHooksOf<NoFrameHooks>() == 0);
    GameObject* go = GameObject::Create("a");
    Leaf* known = go->AddComponent<Leaf>();
    auto* erased = static_cast<Leaf*>(go->AddComponent(std::unique_ptr<Engine::Component>(new Leaf())));
    EXPECT_EQ(erased->FrameHooks(), Engine::HookBits::All);
    driver.Step(3);
    EXPECT_EQ(known->updates, 3);
    EXPECT_EQ(erased->updates, 3);
}

TEST_F(BehaviourTest, LateUpdateFollowsEveryUpdateAndFixedUpdateFollowsGameTime) {
    Engine::Time::SetFixedDeltaTime(0.02f);
    GameObject* go = GameObject::Create("a");
    HookRecorder* ra = Record(go, "a");
    HookRecorder* rb = Record(go, "b");
    driver.Step();
    journal.Clear();
    ra->RecordFrameHooks(true);
    rb->RecordFrameHooks(true);
    driver.Step();
    EXPECT_THAT(journal.Lines(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));

    ra->RecordFixedUpdate(true);
    journal.Clear();
    driver.Step(60);  // one second at 60 frames per second
    EXPECT_EQ(journal.Count("a.FixedUpdate"), 50);
    journal.Clear();
    Engine::Time::SetTimeScale(0.0f);
    driver.Step(60);
    EXPECT_EQ(journal.Count("a.FixedUpdate"), 0);
    EXPECT_EQ(journal.Count("a.Update"), 60);
}

// A behaviour that only counts its updates, cheap enough to have by the thousand.
class Ticking : public Engine::Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// Behaviours enabled again inside an Update join the list while the pass walks it; with
// enough of them the list outgrows its storage mid-pass. Either way the pass goes on over
// the behaviours it began with, skips those disabled or destroyed behind it, and the ones
// enabled wait for the next frame.
class UpdateListGrowthTest : public BehaviourTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpdateListGrowthTest, PassKeepsItsBehavioursWhileTheListGrows) {
    constexpr int SLEEPERS = 64;
    HookRecorder* first = Record(GameObject::Create("first"), "first");
    auto* disabled = GameObject::Create("disabled")->AddComponent<Ticking>();
    std::vector<Ticking*> sleepers;
    for (int i = 0; i < SLEEPERS; ++i)
        sleepers.push_back(GameObject::Create("sleeper")->AddComponent<Ticking>());
    driver.Step();
    for (Ticking* t : sleepers) t->SetEnabled(false);
    driver.Step();  // the list closes up behind them, keeping its storage
    std::vector<Ticking*> fresh;
    for (int i = 0; i < GetParam(); ++i)
        fresh.push_back(GameObject::Create("fresh")->AddComponent<Ticking>());
    GameObject* doomed = GameObject::Create("doomed");
    int doomedUpdates = 0;
    auto* victim = doomed->AddComponent<HookRecorder>(journal, "doomed");
    victim->On("Update", [&] { ++doomedUpdates; });
    driver.Step();
    ASSERT_EQ(doomedUpdates, 1);
    ASSERT_EQ(disabled->updates, 3);

    first->On("Update", [&] {
        for (Ticking* t : sleepers) t->SetEnabled(true);
        disabled->SetEnabled(false);
        Engine::DestroyImmediate(doomed);
    });
    driver.Step();
    first->On("Update", nullptr);
    EXPECT_EQ(disabled->updates, 3);
    EXPECT_EQ(doomedUpdates, 1);
    for (Ticking* t : sleepers) EXPECT_EQ(t->updates, 1);  // only the frame before they slept
    for (Ticking* t : fresh) EXPECT_EQ(t->updates, 2);

    driver.Step();
    for (Ticking* t : sleepers) EXPECT_EQ(t->updates, 2);
    for (Ticking* t : fresh) EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(disabled->updates, 3);
    EXPECT_EQ(first->Updates(), 5);
}

INSTANTIATE_TEST_SUITE_P(FreshBehaviours, UpdateListGrowthTest, ::testing::Values(0, 100, 200, 1000));

}  // namespace
