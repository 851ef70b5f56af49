#include "core/BehaviourPool.h"

#include <gtest/gtest.h>

#include "core/BasePooled.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/World.h"

namespace Brevanto::Core::Pooling {
namespace {

class Effect : public Engine::Behaviour {};

// A pooled component that gives itself back through its pool.
class View : public Engine::Behaviour, public BasePooled {
public:
    void Dispose() override {}
};

class BehaviourPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToCurrentThread();
        Engine::World::Reset();
    }
    void TearDown() override { Engine::World::Reset(); }

    template <class T>
    typename BehaviourPool<T>::Factory Factory() {
        return [this] {
            ++created;
            return Engine::GameObject::Create("pooled")->AddComponent<T>();
        };
    }

    int created = 0;
};

TEST_F(BehaviourPoolTest, FreeObjectsAreInactiveTakenOnesActive) {
    BehaviourPool<Effect> pool(Factory<Effect>());
    pool.WarmUp(2);
    EXPECT_EQ(created, 2);
    Effect* effect = pool.Take();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GameObject()->ActiveSelf());
    pool.Return(effect);
    EXPECT_FALSE(effect->GameObject()->ActiveSelf());
    EXPECT_EQ(pool.Take(), effect);
    EXPECT_EQ(created, 2);
}

TEST_F(BehaviourPoolTest, DoubleReturnNeverGivesOneComponentToTwoTakers) {
    BehaviourPool<Effect> pool(Factory<Effect>());
    Effect* effect = pool.Take();
    pool.Return(effect);
    pool.Return(effect);
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_NE(pool.Take(), pool.Take());
}

TEST_F(BehaviourPoolTest, ResetFreesEveryTakenComponent) {
    BehaviourPool<Effect> pool(Factory<Effect>());
    Effect* a = pool.Take();
    Effect* b = pool.Take();
    pool.Reset();
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_FALSE(a->GameObject()->ActiveSelf());
    EXPECT_FALSE(b->GameObject()->ActiveSelf());
    EXPECT_EQ(pool.FreeCount(), 2);
}

TEST_F(BehaviourPoolTest, WarmUpAfterTakesKeepsTrackOfTakenComponents) {
    BehaviourPool<Effect> pool(Factory<Effect>());
    Effect* taken = pool.Take();
    pool.WarmUp(3);
    EXPECT_EQ(pool.ActiveCount(), 1);
    pool.Reset();
    EXPECT_FALSE(taken->GameObject()->ActiveSelf());
}

TEST_F(BehaviourPoolTest, DestroyedComponentIsNeverHandedOut) {
    BehaviourPool<Effect> pool(Factory<Effect>());
    Effect* effect = pool.Take();
    pool.Return(effect);
    Engine::DestroyImmediate(effect->GameObject());
    Effect* fresh = pool.Take();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(fresh->GameObject()->ActiveSelf());
}

TEST_F(BehaviourPoolTest, PooledComponentsReturnThemselves) {
    BehaviourPool<View> pool(Factory<View>());
    View* first = pool.Take();
    View* second = pool.Take();
    first->ReturnToPool();  // finds its pool: it was told it when made
    EXPECT_FALSE(first->GameObject()->ActiveSelf());
    EXPECT_EQ(pool.ActiveCount(), 1);
    pool.ReturnAll();
    EXPECT_FALSE(second->GameObject()->ActiveSelf());
    EXPECT_EQ(pool.ActiveCount(), 0);
    IPool& asInterface = pool;
    EXPECT_NE(asInterface.Take<View>(), nullptr);
}

}  // namespace
}  // namespace Brevanto::Core::Pooling
