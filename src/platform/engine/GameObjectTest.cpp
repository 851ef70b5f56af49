/*
 * Exercises scene objects end to end: component lookups, hierarchy edits, destruction, templates,
 * suspended hooks, scene loads and the structure version. The tests build small object trees, act
 * on them, then compare returned pointers, hook lines written to a shared journal, or captured log
 * text. Hooks that belong to a call are checked straight after it, while work put off to a later
 * frame needs the driver to step first. A parameterised suite reuses the same fixture to apply one
 * change at a time to a fixed tree and see whether the version moved.
 */
#include "platform/engine/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/HookSuspension.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::GameObject;
using ::testing::ElementsAre;

// Not a Component, so a lookup can reach it only through the dynamic_cast in GetComponent, which
// crosses from the component to this other base of the same object.
struct IScore {
    virtual ~IScore() = default;
    virtual int Score() const = 0;
};
// Sits between Behaviour and Scored so that a lookup can be made by a class that is neither the
// component's own nor the engine's.
class Base : public Engine::Behaviour {};
class Scored : public Base, public IScore {
public:
    explicit Scored(int s = 0) : score(s) {}
    int Score() const override { return score; }
    int score;
};
class Other : public Engine::Behaviour {};
// Records whether replacing a transform went through the virtual CopyFrom of the new one.
class Tinted : public Engine::Transform {
public:
    void CopyFrom(const Engine::Transform& other) override {
        // The base call has to stay: the override only adds the flag and copies nothing itself.
        Engine::Transform::CopyFrom(other);
        copied = true;
    }
    bool copied = false;
};

class GameObjectTest : public ::testing::Test {
protected:
    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::HookJournal journal;
};

// Turns the found pointers into plain numbers so that one matcher can check both which objects
// were found and their order. Entries must not be null; an empty list gives an empty result.
std::vector<int> Scores(const std::vector<IScore*>& found) {
    std::vector<int> out;
    for (IScore* s : found) out.push_back(s->Score());
    return out;
}

TEST_F(GameObjectTest, LookupByClassBaseAndInterface) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Other>();
    Scored* first = go->AddComponent<Scored>(1);
    // A second match with a different score shows that single lookups stop at the first in
    // component order, while GetComponents returns both.
    go->AddComponent<Scored>(2);

    EXPECT_EQ(go->GetComponent<Scored>(), first);
    EXPECT_EQ(go->GetComponent<Base>(), first);
    EXPECT_EQ(go->GetComponent<IScore>()->Score(), 1);
    EXPECT_THAT(Scores(go->GetComponents<IScore>()), ElementsAre(1, 2));
    EXPECT_EQ(go->GetComponent<Engine::Transform>(), go->Transform());
    EXPECT_EQ(go->Components().front(), go->Transform());
    // Component lookups forward to the owner, so asking a sibling component gives the same answer
    // as asking the object.
    EXPECT_EQ(first->GetComponent<Other>(), go->GetComponent<Other>());
}

TEST_F(GameObjectTest, LookupInParentAndChildrenSkipsInactiveUnlessAsked) {
    //   root(1) -> a(2) -> a1(3)
    //           -> b(inactive, 4) -> b1(5)
    //           -> c(6)
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    GameObject* b1 = GameObject::Create("b1", b);
    GameObject* c = GameObject::Create("c", root);
    int n = 1;
    // The list is in depth-first pre-order, so the scores 1 to 6 double as the expected visiting
    // order in the checks below.
    for (GameObject* go : {root, a, a1, b, b1, c}) go->AddComponent<Scored>(n++);
    b->SetActive(false);

    // Children are pushed in reverse, so a is popped before c. b is never pushed because its flag
    // is off, which drops b1 (5) as well although its own flag is still on: 1, 2, 3, 6.
    EXPECT_THAT(Scores(root->GetComponentsInChildren<IScore>()), ElementsAre(1, 2, 3, 6));
    EXPECT_THAT(Scores(root->GetComponentsInChildren<IScore>(true)), ElementsAre(1, 2, 3, 4, 5, 6));
    // The search starts on an inactive object, so it returns null before looking at b's own
    // component or at b1.
    EXPECT_EQ(b->GetComponentInChildren<IScore>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<IScore>(true)->Score(), 4);
    EXPECT_EQ(a1->GetComponentInParent<Other>(), nullptr);
    a->AddComponent<Other>();
    EXPECT_EQ(a1->GetComponentInParent<Other>(), a->GetComponent<Other>());
    // Inactive objects of the chain are passed over, not the chain itself.
    EXPECT_EQ(b1->GetComponentInParent<IScore>()->Score(), 1);
    // Activity is no longer checked, so b1 answers itself with 5. In the call above b1 counted as
    // inactive through b, both were passed over, and root gave 1.
    EXPECT_EQ(b1->GetComponentInParent<IScore>(true)->Score(), 5);

    auto all = Engine::FindObjectsOfType<IScore>();
    EXPECT_THAT(Scores(all), ElementsAre(1, 2, 3, 6));
}

TEST_F(GameObjectTest, FindByPathAndByName) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", panel);
    GameObject* hidden = GameObject::Create("Hidden", panel);
    hidden->SetActive(false);

    EXPECT_EQ(root->Find("Panel/Button"), button);
    EXPECT_EQ(root->Find("Panel/Hidden"), hidden);  // relative paths include inactive objects
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(GameObject::FindByName("Button"), button);
    // A search by name sees active objects only, so it misses the very object that the relative
    // path found above.
    EXPECT_EQ(GameObject::FindByName("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindByName("Canvas/Panel/Button"), button);
    // A leading slash is accepted and names the same root as the path without it.
    EXPECT_EQ(GameObject::FindByName("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::FindByName("Panel/Button"), nullptr);  // a path starts at a root
}

TEST_F(GameObjectTest, HierarchyOrderAndRefusedParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    // Moving c from place 2 to 0 shifts the others up by one: a, b, c becomes c, a, b, which
    // leaves b at 2.
    c->SetSiblingIndex(0);
    EXPECT_THAT(root->Children(), ElementsAre(c, a, b));
    EXPECT_EQ(b->SiblingIndex(), 2);

    root->SetParent(a);  // a cycle
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_TRUE(log.HasSubstring("cannot be parented under itself"));
    GameObject* tmpl = GameObject::CreateTemplate("template");
    // Mixing a scene object with a template is refused, so a stays where it was instead of ending
    // up without a parent.
    a->SetParent(tmpl);
    EXPECT_EQ(a->Parent(), root);

    a->SetParent(nullptr);
    EXPECT_THAT(root->Children(), ElementsAre(c, b));
    EXPECT_EQ(a->Scene(), root->Scene());
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentDisablesItsBehaviours) {
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->AddComponent<::Test::HookRecorder>(journal, "go");
    go->SetParent(inactive);
    EXPECT_FALSE(go->ActiveInHierarchy());
    // Only the parent was inactive, so leaving it makes go active again. Awake is not repeated;
    // just OnDisable and OnEnable follow the moves.
    go->SetParent(nullptr);
    EXPECT_THAT(journal.Lines(), ElementsAre("go.Awake", "go.OnEnable", "go.OnDisable", "go.OnEnable"));
}

TEST_F(GameObjectTest, DelayedDestroyCountsGameTime) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<::Test::HookRecorder>(journal, "go");
    Engine::Destroy(go, 0.5f);
    Engine::Destroy(go, 0.5f);  // a second request changes nothing
    // The numbers fit a step of 1/60 s: 29 steps make about 0.483 s, just short of the 0.5 s
    // delay, and the single step at the end completes it.
    driver.Step(29);
    EXPECT_FALSE(go->IsDestroyed());
    // With the time scale at zero, 100 more frames add no game time. A delay counted in frames or
    // real time would run out here.
    Engine::Time::SetTimeScale(0.0f);
    driver.Step(100);
    EXPECT_FALSE(go->IsDestroyed());
    Engine::Time::SetTimeScale(1.0f);
    // Taken while the object is alive, because the raw pointer must not be used once the destroy
    // has taken effect.
    auto handle = go->Weak();
    driver.Step(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal.Count("go.OnDestroy"), 1);
}

TEST_F(GameObjectTest, DestroyingAComponentLeavesTheObjectAndTheTransformIsKept) {
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<::Test::HookRecorder>(journal, "r");
    // This destroy waits for the end of the frame, which is why r.Start still appears in the
    // journal ahead of OnDisable and OnDestroy.
    Engine::Destroy(r);
    Engine::Destroy(go->Transform());
    EXPECT_TRUE(log.HasSubstring("Cannot destroy the Transform"));
    driver.Step();
    EXPECT_THAT(journal.Lines(),
                ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnDestroy"));
    EXPECT_EQ(go->Components().size(), 1u);
    EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(GameObjectTest, ChildrenMadeByOnDestroyAreDestroyedToo) {
    GameObject* parent = GameObject::Create("parent");
    auto* r = parent->AddComponent<::Test::HookRecorder>(journal, "parent");
    GameObject* late = nullptr;
    // The hook adds a child to an object whose own destruction is already under way. The journal
    // shows parent.OnDestroy ahead of late.Awake, so the line is written before this callback
    // runs.
    r->On("OnDestroy", [&] {
        late = GameObject::Create("late", parent);
        late->AddComponent<::Test::HookRecorder>(journal, "late");
    });
    // Counts parent but not late, which does not exist yet. If late were left behind, the final
    // count would equal this one instead of being one lower.
    int before = Engine::World::ObjectCount();
    Engine::DestroyImmediate(parent);
    EXPECT_THAT(journal.Lines(),
                ElementsAre("parent.Awake", "parent.OnEnable", "parent.OnDisable", "parent.OnDestroy",
                            "late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"));
    EXPECT_EQ(Engine::World::ObjectCount(), before - 1);
}

TEST_F(GameObjectTest, TemplatesNeverRunHooks) {
    GameObject* tmpl = GameObject::CreateTemplate("Ball");
    auto* r = tmpl->AddComponent<::Test::HookRecorder>(journal, "ball");
    // Creating under a template makes the child a template too, so its recorder must stay silent
    // as well.
    GameObject* child = GameObject::Create("Trail", tmpl);
    child->AddComponent<::Test::HookRecorder>(journal, "trail");
    child->SetActive(false);
    child->SetActive(true);
    driver.Step(3);
    EXPECT_TRUE(journal.Lines().empty());
    EXPECT_TRUE(child->IsTemplate());
    EXPECT_FALSE(tmpl->ActiveInHierarchy());
    EXPECT_FALSE(r->IsActiveAndEnabled());
    EXPECT_EQ(tmpl->Scene(), nullptr);
    EXPECT_EQ(GameObject::FindByName("Ball"), nullptr);
    // Lookups on templates follow the active flags.
    EXPECT_EQ(tmpl->GetComponentsInChildren<::Test::HookRecorder>().size(), 2u);
    // Destruction is silent too: a template's components get neither OnDisable nor OnDestroy.
    Engine::DestroyImmediate(tmpl);
    EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(GameObjectTest, SuspendedHooksRunInHierarchyOrderWhenTheCloneIsComplete) {
    GameObject* parent = GameObject::Create("parent");
    {
        // Holds hooks back until the end of this block, so no Awake can see a half-built clone.
        Engine::HookSuspension suspension;
        GameObject* clone = GameObject::Create("clone", parent);
        clone->AddComponent<::Test::HookRecorder>(journal, "clone");
        GameObject* part = GameObject::Create("part", clone);
        std::vector<std::unique_ptr<Engine::Component>> moved;
        // Uses the list form of adding as well, since it has to respect the suspension just as the
        // single form does.
        moved.push_back(Engine::MakeComponent<::Test::HookRecorder>(journal, "part"));
        part->AddComponents(std::move(moved));
        GameObject* off = GameObject::Create("off", clone);
        // Switched off before the hooks are released, so its recorder gets no Awake at all when
        // the block ends.
        off->SetActive(false);
        off->AddComponent<::Test::HookRecorder>(journal, "off");
        EXPECT_TRUE(journal.Lines().empty());
    }
    // Each object finishes its Awake and OnEnable before the next one begins, parent before child.
    EXPECT_THAT(journal.Lines(), ElementsAre("clone.Awake", "clone.OnEnable", "part.Awake", "part.OnEnable"));
}

TEST_F(GameObjectTest, TakeComponentsMovesThemWithoutHooks) {
    GameObject* tmpl = GameObject::CreateTemplate("t");
    tmpl->AddComponent<Scored>(7);
    GameObject* live = GameObject::Create("live");
    // An object in a scene with running hooks refuses to give up its components: the list is empty
    // and the refusal is logged.
    EXPECT_TRUE(live->TakeComponents().empty());
    EXPECT_TRUE(log.HasSubstring("live scene object"));
    auto taken = tmpl->TakeComponents();
    // Must stop the test on failure, because taken[0] is used below. One component is taken and
    // one, the transform, stays.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(tmpl->Components().size(), 1u);
    Engine::Component* added = live->AddComponent(std::move(taken[0]));
    EXPECT_EQ(live->GetComponent<IScore>()->Score(), 7);
    EXPECT_EQ(added->GameObject(), live);
}

TEST_F(GameObjectTest, AddingATransformSubclassReplacesTheTransformKeepingThePose) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("go", parent);
    go->Transform()->SetLocalPosition({1, 2, 3});
    // Watches the old transform without owning it, so the test can tell that the replaced one is
    // really gone.
    Engine::WeakHandle<Engine::Transform> old(go->Transform());
    Tinted* t = go->AddComponent<Tinted>();
    EXPECT_EQ(go->Transform(), t);
    EXPECT_TRUE(t->copied);
    EXPECT_EQ(t->LocalPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(t->Parent(), parent->Transform());
    EXPECT_FALSE(old);
    // Still one component: the new transform takes the old one's place instead of joining it.
    EXPECT_EQ(go->Components().size(), 1u);
}

TEST_F(GameObjectTest, DontDestroyOnLoadKeepsTheRootAcrossLoads) {
    Engine::SceneManager::RegisterBuilder("Next", [](Engine::Scene& s) { s.CreateObject("fresh"); });
    GameObject* kept = GameObject::Create("kept");
    GameObject* child = GameObject::Create("child", kept);
    GameObject* gone = GameObject::Create("gone");
    // Taken before the load, since gone cannot be touched once its scene has been unloaded.
    auto goneHandle = gone->Weak();
    Engine::DontDestroyOnLoad(child);  // keeps its root, with a warning
    EXPECT_TRUE(log.HasSubstring("only works for root objects"));
    Engine::SceneManager::LoadScene("Next");
    driver.Step();
    EXPECT_FALSE(goneHandle);
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_EQ(GameObject::FindByName("kept/child"), child);
    EXPECT_NE(GameObject::FindByName("fresh"), nullptr);
    EXPECT_EQ(kept->Scene()->Name(), "DontDestroyOnLoad");
}

// What the renderers' cached lists hang on: every change of what a scene walk visits moves
// the version on; asking for what already holds does not.
struct StructureCase {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture. The fourth object, d, is not
    // passed; a case reaches it as b->Child(1).
    void (*change)(GameObject* a, GameObject* b, GameObject* c);
    bool changes;
};

class SceneStructureTest : public GameObjectTest, public ::testing::WithParamInterface<StructureCase> {};

TEST_P(SceneStructureTest, VersionMovesExactlyWhenTheStructureChanges) {
    // Leaves a and b as roots, with c and d as children 0 and 1 of b. The sibling cases depend on
    // these places.
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c", b);
    GameObject::Create("d", b);
    // Read only after the tree is complete, because making the objects moves the version too.
    const std::uint64_t before = Engine::SceneStructureVersion();
    GetParam().change(a, b, c);
    // Tests for a difference, not a step of one, so a single change may move the version more than
    // once.
    EXPECT_EQ(Engine::SceneStructureVersion() != before, GetParam().changes);
}

// Asking d, already last at 1, for place 5 changes nothing, while the same request for c at 0
// makes it last and counts as a change. Case names become part of the test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, SceneStructureTest,
    ::testing::Values(
        StructureCase{"active_again", [](GameObject* a, GameObject*, GameObject*) { a->SetActive(true); },
                      false},
        StructureCase{"deactivated", [](GameObject* a, GameObject*, GameObject*) { a->SetActive(false); },
                      true},
        StructureCase{"same_parent", [](GameObject*, GameObject* b, GameObject* c) { c->SetParent(b); },
                      false},
        StructureCase{"new_parent", [](GameObject* a, GameObject*, GameObject* c) { c->SetParent(a); }, true},
        StructureCase{"to_the_root", [](GameObject*, GameObject*, GameObject* c) { c->SetParent(nullptr); },
                      true},
        StructureCase{"same_place", [](GameObject*, GameObject*, GameObject* c) { c->SetSiblingIndex(0); },
                      false},
        StructureCase{"past_the_end_when_last",
                      [](GameObject*, GameObject* b, GameObject*) { b->Child(1)->SetSiblingIndex(5); },
                      false},
        StructureCase{"moved_last", [](GameObject*, GameObject*, GameObject* c) { c->SetSiblingIndex(5); },
                      true},
        StructureCase{"component_added",
                      [](GameObject* a, GameObject*, GameObject*) { a->AddComponent<Other>(); }, true},
        StructureCase{"destroyed_now",
                      [](GameObject* a, GameObject*, GameObject*) { Engine::DestroyImmediate(a); }, true},
        StructureCase{"object_made", [](GameObject*, GameObject*, GameObject*) { GameObject::Create("e"); },
                      true}),
    [](const ::testing::TestParamInfo<StructureCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A class that sets a family is found by it where GetComponent finds it.
class Tagged : public Engine::Behaviour {
public:
    // Set in the constructor so that derived classes get the same family without doing anything
    // themselves.
    Tagged() { SetFamily(200); }
};
class TaggedMore : public Tagged {};

TEST_F(GameObjectTest, FirstOfAFamilyIsWhatGetComponentFinds) {
    GameObject* go = GameObject::Create("a");
    EXPECT_EQ(go->FirstOfFamily(200), nullptr);
    go->AddComponent<Other>();
    // Added before the plain Tagged, so the first of the family is an object of a derived class,
    // as it is for GetComponent.
    TaggedMore* derived = go->AddComponent<TaggedMore>();
    go->AddComponent<Tagged>();
    EXPECT_EQ(go->FirstOfFamily(200), go->GetComponent<Tagged>());
    EXPECT_EQ(go->FirstOfFamily(200), derived);
    Engine::DestroyImmediate(derived);
    EXPECT_EQ(go->FirstOfFamily(200), go->GetComponent<Tagged>());
    // Needed beside the comparison above, which would also hold if both lookups returned null.
    EXPECT_NE(go->FirstOfFamily(200), nullptr);
    EXPECT_EQ(go->FirstOfFamily(201), nullptr);
}

}  // namespace
