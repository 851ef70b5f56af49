// The player's profile over the combined player info: ids and names, the avatar (downloaded
// only from web addresses), the Facebook link, and the copy kept on the device.

#include "services/backend/PlayfabProfile.h"

#include "services/backend/BackendFixture.h"

namespace Brevanto::Playfab::Testing {
namespace {

using Info = PlayfabProfile::Info;

// A player with a fixed id and name; without an argument there is no avatar address, so Create
// starts no download.
Info WithPlayer(std::optional<std::string> avatarUrl = std::nullopt) {
    Info info;
    info.playerProfile.emplace();
    info.playerProfile->playerId = "P1";
    info.playerProfile->displayName = "Drummer";
    info.playerProfile->avatarUrl = std::move(avatarUrl);
    return info;
}

// Has the account part that a server answer would carry, without any Facebook profile object being
// linked.
Info LinkedToFacebook() {
    Info info = WithPlayer();
    info.accountInfo.emplace();
    info.accountInfo->facebookInfo.emplace();
    info.accountInfo->facebookInfo->facebookId = "fb-9";
    info.accountInfo->facebookInfo->fullName = "Pat Drum";
    return info;
}

// Starts the network module alone. There is no login, so every profile is built from a handmade
// info, and the image server counts the downloads.
class ProfileTest : public BackendFixture {
protected:
    ProfileTest() {
        Start({Link(NETWORK)});
        net = Get<Core::INetworkManager>();
    }
    Core::INetworkManager* net = nullptr;
    ::Test::TestHttpServer images;
};

// The account part is there but has no Facebook entry, so each level of the link check is met with
// something missing. The avatar stays pending and is not rejected.
TEST_F(ProfileTest, AnInfoWithoutPlayerProfileHasNoIdAndStartsNoDownload) {
    Info info;
    info.accountInfo.emplace();
    auto profile = PlayfabProfile::Create(info, net);
    EXPECT_FALSE(profile->Id().has_value());
    EXPECT_FALSE(profile->DisplayName().has_value());
    EXPECT_FALSE(profile->LinkedToFacebook());
    EXPECT_EQ(profile->GetFacebookProfile(), nullptr);
    EXPECT_EQ(profile->Avatar()->CurrentState(), Promises::PromiseState::Pending);
}

TEST_F(ProfileTest, TheAvatarIsDownloadedFromAWebAddressOnly) {
    auto profile = PlayfabProfile::Create(WithPlayer(images.Url("/image.png?w=2&h=2")), net);
    EXPECT_EQ(profile->Id().value_or(""), "P1");
    EXPECT_EQ(profile->DisplayName().value_or(""), "Drummer");
    ASSERT_TRUE(
        Settle([&] { return profile->Avatar()->CurrentState() == Promises::PromiseState::Resolved; }));
    Core::AvatarImage image;
    // The promise is already resolved, so the callback has run by the time the next line reads the
    // image.
    profile->Avatar()->Done([&](const Core::AvatarImage& i) { image = i; });
    ASSERT_NE(image, nullptr);

    // The good download above already counted, so only the difference matters for the refused
    // addresses.
    const int before = images.RequestCount();
    // Besides foreign schemes the list has an address without a scheme, one with a scheme but no
    // host, and an empty one.
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/a.png", "//x/y.png", "http://", ""}) {
        auto other = PlayfabProfile::Create(WithPlayer(std::string(address)), net);
        // Gives a download started by mistake a few frames to show up.
        SettleFrames(3);
        EXPECT_EQ(other->Avatar()->CurrentState(), Promises::PromiseState::Pending) << address;
    }
    EXPECT_EQ(images.RequestCount(), before);
    // A refused address must not turn up in the log either.
    EXPECT_FALSE(log.HasSubstring("passwd"));
}

TEST_F(ProfileTest, AFailedDownloadEndsTheAvatarWithItsReason) {
    auto profile = PlayfabProfile::Create(WithPlayer(images.Url("/status?code=404&body=no")), net);
    // Waiting for the request first proves that the failure comes from the server's 404 answer and
    // not from a refused address.
    ASSERT_TRUE(Settle([&] { return images.RequestCount() == 1; }));
    ASSERT_TRUE(Settle([&] { return profile->Avatar()->CurrentState() != Promises::PromiseState::Pending; }));
    EXPECT_EQ(profile->Avatar()->CurrentState(), Promises::PromiseState::Rejected);
}

// The name's promise is still open when the link is made. The id is therefore written at once,
// while the full name stays unset until Resolve.
TEST_F(ProfileTest, LinkingTakesTheGivenProfileAndItsNameWhenItArrives) {
    auto profile = PlayfabProfile::Create(WithPlayer(), net);
    auto facebook = std::make_shared<Core::FacebookProfile>();
    facebook->SetId("fb-1");
    auto name = Promises::Promise<std::string>::Create();
    facebook->SetName(name);
    profile->LinkFacebookProfile(facebook);
    EXPECT_EQ(profile->GetFacebookProfile(), facebook);
    EXPECT_TRUE(profile->LinkedToFacebook());
    EXPECT_FALSE(profile->GetInfo().accountInfo->facebookInfo->fullName.has_value());
    name->Resolve("Sam Beat");
    EXPECT_EQ(profile->GetInfo().accountInfo->facebookInfo->fullName.value_or(""), "Sam Beat");
    EXPECT_EQ(profile->GetInfo().accountInfo->facebookInfo->facebookId.value_or(""), "fb-1");

    profile->UnlinkFacebookProfile();
    EXPECT_FALSE(profile->LinkedToFacebook());
    EXPECT_EQ(profile->GetFacebookProfile(), nullptr);
}

// The record holds only the info, so the restored profile has to build its Facebook object from
// the account part. The second call must return the same object, not build another.
TEST_F(ProfileTest, AKeptLinkedAccountComesBackWithItsFacebookName) {
    auto original = PlayfabProfile::Create(LinkedToFacebook(), net);
    PlayfabProfile::Record record = original->ToRecord();
    auto restored = PlayfabProfile::FromRecord(record);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Id().value_or(""), "P1");
    auto facebook = restored->GetFacebookProfile();
    ASSERT_NE(facebook, nullptr);
    EXPECT_EQ(restored->GetFacebookProfile(), facebook);
    std::string name;
    facebook->Name()->Done([&](const std::string& n) { name = n; });
    EXPECT_EQ(name, "Pat Drum");

    std::string why;
    EXPECT_EQ(PlayfabProfile::FromRecord({"not json"}, &why), nullptr);
    EXPECT_FALSE(why.empty());
    // Valid JSON this time, but a number stands where an object belongs, so the refusal comes from
    // reading the model and not from the parser.
    EXPECT_EQ(PlayfabProfile::FromRecord({R"({"PlayerProfile": 5})"}, &why), nullptr);
}

TEST_F(ProfileTest, SetNameWritesTheDisplayName) {
    // The empty info has no player profile, so SetName has to create one before it can write.
    auto profile = PlayfabProfile::Create(Info{}, net);
    profile->SetName("New");
    EXPECT_EQ(profile->DisplayName().value_or(""), "New");
}

}  // namespace
}  // namespace Brevanto::Playfab::Testing
