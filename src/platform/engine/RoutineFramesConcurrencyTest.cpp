/*
 * Checks that the routine frame pool keeps blocks apart when several threads use it. Blocks are
 * filled with a mark on taking and compared later, so two owners of one block would disturb each
 * other's bytes. One test passes blocks from an ended worker to the main thread; the other runs
 * four threads that take and free at the same time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/RoutineFramesTestSupport.h"

namespace {

using namespace RoutineFramesTesting;

// Frames made on a worker that then ends: some are dropped on the main thread, the worker's
// spare blocks go to whoever needs the size next. No block may be handed out twice.
TEST(RoutineFramesConcurrencyTest, BlocksOfAnEndedThreadAreHandedOnOnce) {
    std::vector<Block> keptByWorker;
    std::thread worker([&] {
        std::vector<Block> dropped;
        for (int i = 0; i < 300; ++i) {
            // Seven sizes from 40 to 580 bytes, in seven different block classes and below the
            // 1024-byte limit, so the pool serves them. Seven is odd, so both the kept and the
            // dropped half get every size.
            const std::size_t size = 40 + static_cast<std::size_t>(i % 7) * 90;
            (i % 2 ? keptByWorker : dropped).push_back(Take(size, static_cast<unsigned char>(i % 250 + 1)));
        }
        for (const Block& block : dropped) FreeRoutineFrame(block.bytes, block.size);
    });
    worker.join();

    std::vector<Block> mine;
    for (int i = 0; i < 300; ++i) mine.push_back(Take(40 + static_cast<std::size_t>(i % 7) * 90, 0xee));
    for (const Block& block : keptByWorker) EXPECT_TRUE(Intact(block));
    for (const Block& block : mine) EXPECT_TRUE(Intact(block));
    for (const Block& block : keptByWorker) FreeRoutineFrame(block.bytes, block.size);
    for (const Block& block : mine) FreeRoutineFrame(block.bytes, block.size);
}

// Marks run from t * 50 + 1 to t * 50 + 40, so no two live blocks share one, even across threads.
TEST(RoutineFramesConcurrencyTest, ThreadsMakingAndDroppingFramesAtOnceKeepThemApart) {
    std::vector<std::thread> threads;
    // Sized before the threads start; each thread writes only its own element, so no lock is
    // needed.
    std::vector<int> spoiled(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &spoiled] {
            for (int round = 0; round < 50; ++round) {
                std::vector<Block> live;
                for (int i = 0; i < 40; ++i)
                    live.push_back(Take(16 + static_cast<std::size_t>((i * 37 + t) % 1000),
                                        static_cast<unsigned char>(t * 50 + i + 1)));
                for (const Block& block : live) {
                    if (!Intact(block)) ++spoiled[static_cast<std::size_t>(t)];
                    FreeRoutineFrame(block.bytes, block.size);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(spoiled, std::vector<int>(4, 0));
}

}  // namespace
