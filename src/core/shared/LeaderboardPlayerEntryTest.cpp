#include "core/shared/LeaderboardPlayerEntry.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Pool.h"
#include "core/shared/FacebookAuthResult.h"
#include "promise/Promise.h"

namespace Brevanto::Core {
namespace {

using Pooling::Pool;
using Promises::Promise;

AvatarImage Picture() {
    auto image = std::make_shared<Engine::Net::Image>();
    image->width = 1;
    image->height = 1;
    image->rgba = {1, 2, 3, 4};
    return image;
}

class LeaderboardRowTest : public ::testing::Test {
protected:
    Pool pool{[] { return std::make_unique<LeaderboardPlayerEntry>(); }};
};

TEST_F(LeaderboardRowTest, ReturnedRowLetsGoOfADeliveredAvatar) {
    auto* row = pool.Take<LeaderboardPlayerEntry>();
    ASSERT_NE(row, nullptr);
    AvatarImage image = Picture();
    std::weak_ptr<const Engine::Net::Image> watch = image;
    row->SetAvatar(Promise<AvatarImage>::Resolved(image));
    row->SetPosition(1);
    row->SetScore(BigNumber(4123));
    image.reset();
    ASSERT_FALSE(watch.expired());  // only the row holds it now

    row->ReturnToPool();
    EXPECT_FALSE(row->Avatar());
    EXPECT_TRUE(watch.expired());
}

TEST_F(LeaderboardRowTest, AvatarStillDownloadingIsNotKeptByTheRow) {
    auto* row = pool.Take<LeaderboardPlayerEntry>();
    auto download = Promise<AvatarImage>::Create();  // the network module's side
    row->SetAvatar(download);
    row->ReturnToPool();
    EXPECT_FALSE(row->Avatar());

    AvatarImage image = Picture();
    std::weak_ptr<const Engine::Net::Image> watch = image;
    download->Resolve(image);
    image.reset();
    // The network module still holds its promise (and so the picture) for other users.
    EXPECT_FALSE(watch.expired());
    download = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST_F(LeaderboardRowTest, RowWithoutAvatarReturnsCleanly) {
    auto* row = pool.Take<LeaderboardPlayerEntry>();
    row->SetDisplayName("Ann");
    row->ReturnToPool();
    EXPECT_FALSE(row->Avatar());
    EXPECT_EQ(pool.Take<LeaderboardPlayerEntry>(), row);
}

TEST(FacebookRecords, ProfileFromAccountDataCarriesOnlyTheName) {
    auto profile = std::make_shared<FacebookProfile>();
    profile->SetName(Promise<std::string>::Resolved("Ann Example"));
    FacebookAuthResult result;
    result.SetSuccess(true);
    result.SetProfile(profile);
    std::string name;
    result.Profile()->Name()->Done([&](const std::string& value) { name = value; });
    EXPECT_EQ(name, "Ann Example");
    EXPECT_FALSE(result.Profile()->Email());
    EXPECT_TRUE(result.Error().empty());
}

}  // namespace
}  // namespace Brevanto::Core
