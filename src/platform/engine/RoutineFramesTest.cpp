#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/RoutineFramesTestSupport.h"

namespace {

using namespace RoutineFramesTesting;

// Every size from one byte to past the largest pooled one, twice each, all live at once:
// a block shorter than asked for, or handed out twice, spoils a neighbour's bytes.
TEST(RoutineFramesTest, LiveBlocksOfEverySizeKeepTheirBytesThroughReuse) {
    std::vector<Block> live;
    unsigned char mark = 1;
    for (std::size_t size = 1; size <= 1100; ++size)
        for (int copy = 0; copy < 2; ++copy) live.push_back(Take(size, mark++ | 1));
    for (const Block& block : live) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % alignof(std::max_align_t), 0u)
            << block.size;
        EXPECT_TRUE(Intact(block)) << block.size;
    }

    // Give back half in a shuffled order, take the same sizes again, check everything.
    std::mt19937 random(7);
    std::shuffle(live.begin(), live.end(), random);
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < live.size() / 2; ++i) {
        sizes.push_back(live.back().size);
        FreeRoutineFrame(live.back().bytes, live.back().size);
        live.pop_back();
    }
    for (std::size_t size : sizes) live.push_back(Take(size, 0x5a));
    for (const Block& block : live) EXPECT_TRUE(Intact(block)) << block.size;

    for (const Block& block : live) FreeRoutineFrame(block.bytes, block.size);
}

TEST(RoutineFramesTest, AFreedBlockServesTheNextFrameOfItsSize) {
    void* first = AllocateRoutineFrame(200);
    FreeRoutineFrame(first, 200);
    void* second = AllocateRoutineFrame(210);  // a size of the same class
    EXPECT_EQ(second, first);
    FreeRoutineFrame(second, 210);
    FreeRoutineFrame(nullptr, 200);  // ignored
}

}  // namespace
