#include "platform/engine/WeakHandle.h"

#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/FrameDriver.h"

namespace {

using Engine::GameObject;
using Engine::WeakHandle;

struct IPing {
    virtual ~IPing() = default;
    virtual void Ping() = 0;
};
class Pinger : public Engine::Behaviour, public IPing {
public:
    void Ping() override {}
};

class WeakHandleTest : public ::testing::Test {
protected:
    ::Test::FrameDriver driver;
};

TEST_F(WeakHandleTest, ReadsNullAfterEachKindOfDestroy) {
    GameObject* deferred = GameObject::Create("deferred");
    GameObject* immediate = GameObject::Create("immediate");
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Pinger* onChild = child->AddComponent<Pinger>();
    Pinger* removed = immediate->AddComponent<Pinger>();

    WeakHandle<GameObject> hDeferred = deferred->Weak();
    WeakHandle<GameObject> hImmediate(immediate);
    WeakHandle<GameObject> hChild = child->Weak();
    WeakHandle<Pinger> hOnChild(onChild);
    WeakHandle<IPing> hInterface = onChild->WeakAs<IPing>();
    WeakHandle<IPing> hCross(static_cast<IPing*>(onChild));
    WeakHandle<Engine::Component> hBase = hOnChild;
    WeakHandle<Pinger> hRemoved(removed);
    WeakHandle<Engine::Transform> hTransform(child->Transform());

    Engine::Destroy(deferred);
    EXPECT_EQ(hDeferred.Get(), deferred);  // until the end of the frame
    driver.Step();
    EXPECT_EQ(hDeferred.Get(), nullptr);

    Engine::DestroyImmediate(removed);
    EXPECT_FALSE(hRemoved);
    EXPECT_EQ(hImmediate.Get(), immediate);

    EXPECT_EQ(hInterface.Get(), static_cast<IPing*>(onChild));
    EXPECT_EQ(hCross.Get(), hInterface.Get());
    Engine::DestroyImmediate(parent);  // the whole subtree
    for (bool alive : {static_cast<bool>(hChild), static_cast<bool>(hOnChild), static_cast<bool>(hInterface),
                       static_cast<bool>(hCross), static_cast<bool>(hBase), static_cast<bool>(hTransform)})
        EXPECT_FALSE(alive);
    EXPECT_TRUE(hChild == nullptr);
}

TEST_F(WeakHandleTest, CopiesShareTheFlagAndOutliveTheWorld) {
    GameObject* go = GameObject::Create("go");
    WeakHandle<GameObject> a = go->Weak();
    WeakHandle<GameObject> b = a;
    WeakHandle<GameObject> c;
    c = b;
    EXPECT_TRUE(a == c);
    EXPECT_FALSE(WeakHandle<GameObject>());
    EXPECT_EQ(WeakHandle<GameObject>(nullptr).Get(), nullptr);
    Engine::World::Reset();  // frees every object without hooks
    EXPECT_FALSE(a);
    EXPECT_FALSE(c);
    EXPECT_EQ(c.Address(), go);
}

// A handle whose object is gone, or an empty one, is asked with Get(); dereferencing it is the
// fault the debug checks stop at the dereference, before a member call reads freed memory.
TEST_F(WeakHandleTest, DereferencingADeadHandleStopsUnderDebugChecks) {
    if (!Engine::Debug::kChecksOn) GTEST_SKIP() << "built without debug checks";
    GameObject* object = GameObject::Create("gone");
    Pinger* pinger = object->AddComponent<Pinger>();
    WeakHandle<Pinger> handle(pinger);
    handle->Ping();  // alive: fine
    Engine::DestroyImmediate(object);
    EXPECT_DEATH(handle->Ping(), "debug check failed: a handle to a destroyed or no object dereferenced");
    EXPECT_DEATH((*WeakHandle<Pinger>()).Ping(), "a handle to a destroyed or no object dereferenced");
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
