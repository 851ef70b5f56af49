#include "platform/reflect/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/EngineTypes.h"
#include "platform/reflect/MethodCall.h"
#include "platform/reflect/Registry.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::GameObject;
using Engine::WeakHandle;

struct Link {
    std::string label;
    WeakHandle<GameObject> object;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("label", label);
        v.Field("object", object);
    }
};

// Records its hooks in a journal and, at Awake, what it sees of its references.
class Probe : public Engine::Behaviour {
public:
    static inline ::Test::HookJournal* journal = nullptr;

    std::string label;
    float speed = 0;
    WeakHandle<Engine::GameObject> target;
    WeakHandle<Probe> peer;
    WeakHandle<Engine::Transform> anchor;
    std::vector<Link> links;

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("speed", speed);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("anchor", anchor);
        v.Field("links", links);
    }
    void Awake() override {
        Note("Awake");
        // The whole clone is in place, fields included, before any hook runs.
        if (Probe* other = peer.Get()) journal->Add(label + " sees " + other->label);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnClick() { Note("OnClick"); }

private:
    void Note(const std::string& hook) {
        if (journal != nullptr) journal->Add(label + "." + hook);
    }
};

class Unlisted : public Engine::Component {};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reflect::RegisterEngineTypes();
        Engine::Reflect::Registry::Global()
            .Register<Probe>("Brevanto.Tests.Probe")
            .Base<Engine::Behaviour>()
            .Method("OnClick", &Probe::OnClick);
        Engine::Reflect::Registry::Global().Register<Link>("Brevanto.Tests.Link");
        Probe::journal = &journal;
    }
    void TearDown() override { Probe::journal = nullptr; }

    // Root ─ Child ─ Grandchild, as a template; Root's probe points into the tree and outside.
    GameObject* MakeTemplate(GameObject* outside) {
        GameObject* root = GameObject::CreateTemplate("Root");
        GameObject* child = GameObject::Create("Child", root);
        GameObject* grandchild = GameObject::Create("Grandchild", child);
        auto* rootProbe = root->AddComponent<Probe>();
        auto* childProbe = child->AddComponent<Probe>();
        rootProbe->label = "root";
        rootProbe->speed = 2.5f;
        rootProbe->target = grandchild->Weak();
        rootProbe->peer = childProbe->WeakAs<Probe>();
        rootProbe->anchor = child->Transform()->WeakAs<Engine::Transform>();
        rootProbe->links = {{"in", child->Weak()},
                            {"out", outside != nullptr ? outside->Weak() : WeakHandle<GameObject>()}};
        childProbe->label = "child";
        childProbe->peer = rootProbe->WeakAs<Probe>();
        child->Transform()->SetLocalPosition({1, 2, 3});
        child->SetTag("Player");
        child->SetLayer(5);
        return root;
    }

    ::Test::FrameDriver driver;
    ::Test::HookJournal journal;
};

TEST_F(InstantiateTest, InnerReferencesPointAtTheClonesOuterOnesStay) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = MakeTemplate(outside);
    GameObject* clone = Engine::Instantiate(original);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsTemplate());
    EXPECT_EQ(clone->Name(), "Root(Clone)");

    GameObject* child = clone->Find("Child");
    GameObject* grandchild = clone->Find("Child/Grandchild");
    ASSERT_NE(grandchild, nullptr);
    auto* probe = clone->GetComponent<Probe>();
    auto* childProbe = child->GetComponent<Probe>();
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->target.Get(), grandchild);
    EXPECT_EQ(probe->peer.Get(), childProbe);
    EXPECT_EQ(childProbe->peer.Get(), probe);
    EXPECT_EQ(probe->anchor.Get(), child->Transform());
    ASSERT_EQ(probe->links.size(), 2u);
    EXPECT_EQ(probe->links[0].object.Get(), child);
    EXPECT_EQ(probe->links[1].object.Get(), outside);

    // Pose, tag and layer travel; the original is untouched.
    EXPECT_EQ(child->Transform()->LocalPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(child->Tag(), "Player");
    EXPECT_EQ(child->Layer(), 5);
    auto* originalProbe = original->GetComponent<Probe>();
    EXPECT_EQ(originalProbe->target.Get(), original->Find("Child/Grandchild"));
    EXPECT_EQ(originalProbe->peer.Get(), original->Find("Child")->GetComponent<Probe>());
}

TEST_F(InstantiateTest, HooksRunOnceWhenTheWholeCloneExists) {
    GameObject* original = MakeTemplate(nullptr);
    EXPECT_TRUE(journal.Lines().empty());  // templates are inert

    Engine::Instantiate(original);
    EXPECT_EQ(journal.Lines(),
              (std::vector<std::string>{"root.Awake", "root sees child", "root.OnEnable", "child.Awake",
                                        "child sees root", "child.OnEnable"}));
    journal.Clear();
    driver.Step();
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"root.Start", "child.Start"}));
}

TEST_F(InstantiateTest, InactiveAndDisabledPartsStaySo) {
    GameObject* original = MakeTemplate(nullptr);
    original->Find("Child")->SetActive(false);
    original->GetComponent<Probe>()->SetEnabled(false);

    GameObject* clone = Engine::Instantiate(original);
    EXPECT_FALSE(clone->Find("Child")->ActiveSelf());
    EXPECT_FALSE(clone->GetComponent<Probe>()->Enabled());
    // A disabled behaviour still wakes; an inactive object does not.
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"root.Awake", "root sees child"}));
}

TEST_F(InstantiateTest, ClonesUnderAParentAndFromAComponent) {
    GameObject* original = MakeTemplate(nullptr);
    GameObject* holder = GameObject::Create("Holder");
    holder->Transform()->SetLocalPosition({10, 0, 0});
    GameObject* sourceChild = original->Find("Child");

    auto* childProbe = Engine::Instantiate(sourceChild->GetComponent<Probe>(), holder);
    ASSERT_NE(childProbe, nullptr);
    GameObject* clone = childProbe->Owner();
    EXPECT_EQ(clone->Parent(), holder);
    EXPECT_EQ(clone->Name(), "Child(Clone)");
    EXPECT_EQ(clone->Transform()->LocalPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(clone->Transform()->Position(), Engine::Vector3(11, 2, 3));
    // Its peer is outside the cloned subtree: the template's root probe stays referenced.
    EXPECT_EQ(childProbe->peer.Get(), original->GetComponent<Probe>());

    // A clone made under a template is a template too, and inert.
    journal.Clear();
    GameObject* inner = Engine::Instantiate(sourceChild, original);
    EXPECT_TRUE(inner->IsTemplate());
    EXPECT_TRUE(journal.Lines().empty());

    // A live subtree clones like a template.
    GameObject* again = Engine::Instantiate(clone);
    EXPECT_EQ(again->GetComponent<Probe>()->label, "child");
}

TEST_F(InstantiateTest, ComponentsAreAddedByDescriptor) {
    auto& registry = Engine::Reflect::Registry::Global();
    GameObject* object = GameObject::Create("Host");
    const auto* probe = registry.Find("Brevanto.Tests.Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->IsComponent());
    Engine::Component* added = probe->AddTo(*object);
    EXPECT_EQ(added, object->GetComponent<Probe>());
    EXPECT_EQ(journal.Lines(),
              (std::vector<std::string>{".Awake", ".OnEnable"}));  // a live object wakes it at once
    EXPECT_TRUE(registry.Find<Engine::Behaviour>()->IsComponent());
    const auto* record = registry.Find<Link>();
    EXPECT_FALSE(record->IsComponent());
    EXPECT_EQ(record->AddTo(*object), nullptr);
}

// Listeners in template data name their target inside the template; clones call their own.
TEST_F(InstantiateTest, MethodCallsFollowTheirTargetIntoClones) {
    GameObject* original = MakeTemplate(nullptr);
    Engine::Reflect::MethodCall call{original->Find("Child")->Weak(), "Probe", "OnClick"};
    EXPECT_TRUE(call.Invoke());  // a template's method may be called; it is no hook
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"child.OnClick"}));

    Probe* holder = original->GetComponent<Probe>();
    holder->links = {{"call", call.target}};
    GameObject* clone = Engine::Instantiate(original);
    journal.Clear();
    Engine::Reflect::MethodCall cloned{clone->GetComponent<Probe>()->links[0].object, "", "OnClick"};
    EXPECT_TRUE(cloned.Invoke());
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"child.OnClick"}));
    EXPECT_EQ(cloned.target.Get(), clone->Find("Child"));

    const std::vector<Engine::Reflect::MethodCall> misses = {
        {clone->Weak(), "Probe", "Missing"},
        {clone->Weak(), "Brevanto.Tests.Link", "OnClick"},
        {clone->Weak(), "Nowhere", "OnClick"},
        {clone->Weak(), "", ""},
        {{}, "", "OnClick"},
    };
    for (const auto& miss : misses) EXPECT_FALSE(miss.Invoke()) << miss.component << " " << miss.method;
    Engine::DestroyImmediate(clone->Find("Child"));
    EXPECT_FALSE(cloned.Invoke());
}

TEST_F(InstantiateTest, UnregisteredComponentsAndNullOriginalsAreLogged) {
    ::Test::LogCapture log;
    GameObject* original = GameObject::CreateTemplate("Root");
    original->AddComponent<Unlisted>();
    original->AddComponent<Probe>()->label = "kept";
    GameObject* clone = Engine::Instantiate(original);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<Unlisted>(), nullptr);
    EXPECT_EQ(clone->GetComponent<Probe>()->label, "kept");
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1);
    EXPECT_EQ(Engine::Instantiate(original->GetComponent<Unlisted>()), nullptr);

    log.Clear();
    EXPECT_EQ(Engine::Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1);
}

}  // namespace
