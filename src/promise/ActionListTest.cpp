#include "promise/ActionList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promise/IPromise.h"

namespace Brevanto::Promises {
namespace {

// A capture that counts its live copies, so a test sees every entry destroyed exactly once.
struct Tracked {
    explicit Tracked(int* live) : live_(live) { ++*live_; }
    Tracked(const Tracked& other) : live_(other.live_) { ++*live_; }
    Tracked(Tracked&& other) noexcept : live_(other.live_) { ++*live_; }
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() { --*live_; }
    int* live_;
};

using List = ActionList<DoneCallback, 2>;

// Entries around the end of the inline room and across several chunks.
class ActionListSizes : public ::testing::TestWithParam<int> {};

TEST_P(ActionListSizes, RunsInOrderSkipsEmptyEntriesAndClearsEveryEntryOnce) {
    const int count = GetParam();
    int live = 0;
    std::vector<int> ran;
    List list;
    for (int round = 0; round < 2; ++round) {  // the second round reuses the room of the first
        ran.clear();
        for (int i = 0; i < count; ++i) {
            if (i % 5 == 3) {
                list.Emplace();  // empty: skipped by the walk
            } else {
                list.Emplace([&ran, i, t = Tracked(&live)] { ran.push_back(i); });
            }
        }
        const std::size_t room = list.Room();
        list.Run();
        std::vector<int> expected;
        for (int i = 0; i < count; ++i)
            if (i % 5 != 3) expected.push_back(i);
        EXPECT_EQ(ran, expected) << "round " << round;
        list.Clear();
        EXPECT_EQ(live, 0) << "round " << round;
        EXPECT_TRUE(list.Empty());
        EXPECT_EQ(list.Room(), room) << "emptying keeps the room";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ActionListSizes, ::testing::Values(1, 2, 3, 6, 7, 40));

TEST(ActionList, EntriesAddedDuringTheWalkRunInTheSameWalkAcrossTheInlineRoom) {
    List list;
    std::string ran;
    DoneCallback* first = nullptr;
    first = &list.Emplace([&] {
        ran += "a";
        // Three more from inside the walk: they pass the inline room into the first chunk.
        list.Emplace([&] { ran += "b"; });
        list.Emplace([&] { ran += "c"; });
        list.Emplace([&] {
            ran += "d";
            list.Emplace([&] { ran += "e"; });
        });
    });
    list.Run();
    EXPECT_EQ(ran, "abcde");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(*first) << "the first entry stays where it was placed";
}

TEST(ActionList, EntriesKeepTheirAddressesWhileTheListGrows) {
    List list;
    int hits = 0;
    std::vector<DoneCallback*> places;
    for (int i = 0; i < 20; ++i) places.push_back(&list.Emplace([&hits] { ++hits; }));
    for (DoneCallback* place : places) (*place)();
    EXPECT_EQ(hits, 20);
}

}  // namespace
}  // namespace Brevanto::Promises
