#include "platform/crypto/RandomBytes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomBytesTest, AnswersTheCountAskedForAndDiffersEachTime) {
    EXPECT_TRUE(Engine::Crypto::RandomBytes(0).empty());
    std::set<Engine::Crypto::Bytes> seen;
    for (int i = 0; i < 8; ++i) {
        const Engine::Crypto::Bytes bytes = Engine::Crypto::RandomBytes(16);
        EXPECT_EQ(bytes.size(), 16u);
        seen.insert(bytes);
    }
    EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
