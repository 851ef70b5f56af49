#include "core/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BasePooled.h"
#include "core/SimplePool.h"

namespace Brevanto::Core::Pooling {
namespace {

// Records what happens to it in a shared journal.
class Item : public BasePooled {
public:
    explicit Item(int id, std::vector<std::string>* journal) : id_(id), journal_(journal) {}
    int Id() const { return id_; }
    void OnTakenFromPool() override { journal_->push_back("take " + std::to_string(id_)); }
    void OnReturnedToPool() override { journal_->push_back("return " + std::to_string(id_)); }
    void Dispose() override { journal_->push_back("dispose " + std::to_string(id_)); }

private:
    int id_;
    std::vector<std::string>* journal_;
};

class OtherItem : public BasePooled {
public:
    void Dispose() override {}
};

class PoolTest : public ::testing::Test {
protected:
    void TearDown() override { Pool::DisposeAllPools(); }

    Pool::Factory Factory() {
        return [this] { return std::make_unique<Item>(++created, &journal); };
    }

    int created = 0;
    std::vector<std::string> journal;
};

TEST_F(PoolTest, TakeCreatesOnlyWhenNoItemIsFree) {
    Pool pool(Factory());
    auto* first = pool.Take<Item>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(first->Active());
    pool.Take();
    EXPECT_EQ(created, 2);
    // A new item starts free through its own return, then is handed out.
    EXPECT_EQ(journal, (std::vector<std::string>{"return 1", "take 1", "return 2", "take 2"}));
}

TEST_F(PoolTest, WarmUpPreparesItems) {
    Pool pool(Factory());
    pool.WarmUp(5);
    EXPECT_EQ(created, 5);
    EXPECT_EQ(pool.FreeCount(), 5);
    for (int i = 0; i < 5; ++i) pool.Take();
    EXPECT_EQ(created, 5);
    pool.Take();
    EXPECT_EQ(created, 6);
    EXPECT_EQ(pool.ActiveCount(), 6);
}

TEST_F(PoolTest, ReturnedItemIsHandedOutAgain) {
    Pool pool(Factory());
    auto* item = pool.Take<Item>();
    item->ReturnToPool();
    EXPECT_FALSE(item->Active());
    EXPECT_EQ(pool.Take<Item>(), item);
    EXPECT_EQ(created, 1);
}

TEST_F(PoolTest, DoubleReturnNeverGivesOneItemToTwoTakers) {
    Pool pool(Factory());
    auto* item = pool.Take<Item>();
    item->ReturnToPool();
    item->ReturnToPool();
    pool.Return(*item);
    EXPECT_EQ(pool.FreeCount(), 1);
    auto* first = pool.Take<Item>();
    auto* second = pool.Take<Item>();
    EXPECT_NE(first, second);
    EXPECT_EQ(created, 2);
}

TEST_F(PoolTest, ForeignItemJoinsTheFreeItemsOnce) {
    Pool pool(Factory());
    Item stranger(99, &journal);
    pool.Return(stranger);
    pool.Return(stranger);
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_EQ(pool.Take<Item>(), &stranger);
    EXPECT_EQ(created, 0);
}

TEST_F(PoolTest, ReturnAllReturnsEveryItemLastFirst) {
    Pool pool(Factory());
    auto* a = pool.Take<Item>();
    auto* b = pool.Take<Item>();
    auto* c = pool.Take<Item>();
    pool.ReturnAll();
    EXPECT_FALSE(a->Active() || b->Active() || c->Active());
    EXPECT_EQ(pool.ActiveCount(), 0);
    // Returned c, b, a: they come out in the reverse order, a first.
    EXPECT_EQ(pool.Take<Item>(), a);
    EXPECT_EQ(pool.Take<Item>(), b);
    EXPECT_EQ(pool.Take<Item>(), c);
}

TEST_F(PoolTest, TakeAsAnotherTypeStillCountsAsTaken) {
    Pool pool([] { return std::make_unique<OtherItem>(); });
    EXPECT_EQ(pool.Take<Item>(), nullptr);
    EXPECT_EQ(pool.ActiveCount(), 1);
    EXPECT_THROW(pool.GetActiveItems<Item>(), std::bad_cast);
    EXPECT_EQ(pool.GetActiveItems<OtherItem>().size(), 1u);
}

TEST_F(PoolTest, ForEachActiveItemToleratesReturnsDuringTheWalk) {
    Pool pool(Factory());
    for (int i = 0; i < 4; ++i) pool.Take();
    int visits = 0;
    pool.ForEachActiveItem([&](IPooled& item) {
        ++visits;
        item.ReturnToPool();
    });
    // Each return shifts the list, so every other item is visited.
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(pool.ActiveCount(), 2);
}

TEST_F(PoolTest, DisposeAllPoolsDisposesOnlyFreeItems) {
    auto pool = Pool::Create(Factory());
    pool->WarmUp(2);
    auto* taken = pool->Take<Item>();
    EXPECT_EQ(Pool::PoolsCount(), 1);
    EXPECT_EQ(Pool::GetPool(0), pool);
    journal.clear();
    Pool::DisposeAllPools();
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose 1"}));
    EXPECT_EQ(Pool::PoolsCount(), 0);
    EXPECT_THROW(Pool::GetPool(0), std::out_of_range);
    EXPECT_TRUE(taken->Active());
    // A disposed pool used again makes new items; the taken one still comes back.
    pool->Take();
    EXPECT_EQ(created, 3);
    taken->ReturnToPool();
    EXPECT_EQ(pool->Take<Item>(), taken);
}

TEST_F(PoolTest, ConstructorAloneDoesNotRegister) {
    Pool pool(Factory());
    EXPECT_EQ(Pool::PoolsCount(), 0);
}

TEST_F(PoolTest, FactoryWithoutItemIsAnError) {
    Pool pool([] { return std::unique_ptr<IPooled>(); });
    EXPECT_THROW(pool.Take(), std::logic_error);
}

TEST_F(PoolTest, SimplePoolRaisesOncePerReturn) {
    SimplePool<Item> pool([this] { return std::make_unique<Item>(++created, &journal); });
    std::vector<int> returned;
    auto subscription =
        pool.OnItemReturnedToPool.Subscribe([&](Item& item) { returned.push_back(item.Id()); });
    pool.WarmUp(2);
    EXPECT_EQ(returned, (std::vector<int>{1, 2}));  // the returns made while adding count too
    Item* item = pool.Take();
    item->ReturnToPool();
    item->ReturnToPool();  // a second return is ignored
    EXPECT_EQ(returned, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(pool.FreeCount(), 2);
    EXPECT_NE(pool.Take(), pool.Take());
    pool.ReturnAll();
    EXPECT_EQ(pool.ActiveCount(), 0);
}

TEST_F(PoolTest, SimplePoolRefusesItemsOfAnotherType) {
    SimplePool<Item> pool([this] { return std::make_unique<Item>(++created, &journal); });
    OtherItem other;
    EXPECT_THROW(pool.Return(other), std::invalid_argument);
    EXPECT_EQ(pool.FreeCount(), 0);
}

TEST_F(PoolTest, InterfaceTakeReachesThePool) {
    SimplePool<Item> pool([this] { return std::make_unique<Item>(++created, &journal); });
    IPool& asInterface = pool;
    Item* item = asInterface.Take<Item>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->InitialPoolCapacity(), 100);
    EXPECT_EQ(pool.ActiveCount(), 1);
}

}  // namespace
}  // namespace Brevanto::Core::Pooling
