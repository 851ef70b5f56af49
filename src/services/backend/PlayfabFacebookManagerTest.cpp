// Facebook login and account linking against the local back-end, with a scripted Facebook
// side: logins by access token, linking and unlinking, the device link after a Facebook login,
// and every operation without a Facebook module.

#include "services/backend/PlayfabFacebookManager.h"

#include "promise/ExceptionMessage.h"
#include "services/backend/BackendFixture.h"

namespace Brevanto::Playfab::Testing {
namespace {

using Core::CloudActionResult;
using LocalBackend::Fault;
using LocalBackend::FaultKind;

// Token and id are set separately, so a test can build a login whose token the back-end refuses.
// The name is an already resolved promise, so nothing has to wait for it.
std::shared_ptr<Core::FacebookProfile> FacebookLogin(const std::string& token, const std::string& id) {
    auto profile = std::make_shared<Core::FacebookProfile>();
    profile->SetAccessToken(token);
    profile->SetId(id);
    profile->SetName(Promises::Promise<std::string>::Resolved("Pat Drum"));
    return profile;
}

// Brings up the back-end but no modules; each test calls StartFacebook itself, so faults and the
// choice of modules can be set before startup runs.
class FacebookTest : public BackendFixture {
protected:
    FacebookTest() {
        StartBackend();
        // Makes token-1 stand for the Facebook user fb-1 on the server. No player is linked to
        // that user yet, so a Facebook login gives AccountNotFound until a test links one.
        server.SetFacebookIdentity("token-1", "fb-1", "Pat Drum");
    }

    void StartFacebook(bool withFacebookSide = true) {
        std::vector<Core::ModuleLink> links = {Link(NETWORK), AuthLink()};
        if (withFacebookSide) links.push_back(Link(FACEBOOK_SIDE));
        links.push_back(Link(FACEBOOK, "Configs/PlayfabConfig"));
        Start(links);
        ASSERT_TRUE(StartedUp());
    }
    Core::IFacebookCloudAuthentication& Facebook() { return *Get<Core::IFacebookCloudAuthentication>(); }

    struct Result {
        bool settled = false;
        // No test here expects NewAccountCreated, so a login that never resolved cannot pass for a
        // right one.
        CloudActionResult result = CloudActionResult::NewAccountCreated;
        std::string error;
    };
    // Starts a login and returns at once; the callbacks share ownership of the result, so it stays
    // valid however late they run. A rejection fills error and leaves result at its starting
    // value.
    std::shared_ptr<Result> Login() {
        auto got = std::make_shared<Result>();
        auto promise = Facebook().Login();
        promise->Done([got](const CloudActionResult& r) {
            got->settled = true;
            got->result = r;
        });
        promise->Catch([got](const std::exception_ptr& e) {
            got->settled = true;
            got->error = Promises::ExceptionMessage(e);
        });
        return got;
    }
    struct Linked {
        bool settled = false;
        std::shared_ptr<Core::FacebookProfile> profile;
        std::string error;
    };
    // Works like Login, but keeps the linked profile. A member named plain Link would hide the
    // Link(...) that StartFacebook uses to build module links.
    std::shared_ptr<Linked> Link_() {
        auto got = std::make_shared<Linked>();
        auto promise = Facebook().LinkAccount();
        promise->Done([got](const std::shared_ptr<Core::FacebookProfile>& p) {
            got->settled = true;
            got->profile = p;
        });
        promise->Catch([got](const std::exception_ptr& e) {
            got->settled = true;
            got->error = Promises::ExceptionMessage(e);
        });
        return got;
    }
    // Unlike Login and Link_, this waits for the outcome itself. An empty string means success, a
    // rejection gives its message, and the pending marker comes back if nothing settled while
    // Settle ran.
    std::string Unlink(bool* settled = nullptr) {
        auto error = std::make_shared<std::string>("<pending>");
        auto promise = Facebook().UnlinkAccount();
        promise->Done([error] { *error = ""; });
        promise->Catch([error](const std::exception_ptr& e) { *error = Promises::ExceptionMessage(e); });
        Settle([&] { return *error != "<pending>"; });
        if (settled != nullptr) *settled = *error != "<pending>";
        return *error;
    }
};

TEST_F(FacebookTest, WithoutAFacebookModuleEverythingEndsAtOnceAndSendsNothing) {
    StartFacebook(false);
    // Drops whatever startup sent, so the size of 0 below covers just the three operations.
    server.Requests().Clear();
    auto login = Login();
    // No Settle comes first: the promise has to be settled by the time the call returns. Login
    // resolves with UnknownError, whereas linking and unlinking reject with a message.
    EXPECT_TRUE(login->settled);
    EXPECT_EQ(login->result, CloudActionResult::UnknownError);
    auto link = Link_();
    EXPECT_TRUE(link->settled);
    EXPECT_EQ(link->error, "IFacebookProfile Module not found");
    EXPECT_EQ(Unlink(), "IFacebookProfile Module not found");
    EXPECT_EQ(server.Requests().Size(), 0u);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error, "Cannot use Facebook. IFacebookProfile Module not found"));
}

TEST_F(FacebookTest, AnUnknownFacebookAccountIsNotCreatedByTheLogin) {
    StartFacebook();
    TestFacebook::profile = FacebookLogin("token-1", "fb-1");
    auto login = Login();
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    EXPECT_EQ(login->result, CloudActionResult::AccountNotFound);
    const auto request = server.Requests().Calls("Client/LoginWithFacebook").at(0).body;
    EXPECT_EQ(request.value("AccessToken", ""), "token-1");
    // The request leaves CreateAccount out altogether, and the back-end answers AccountNotFound
    // instead of making a player.
    EXPECT_FALSE(request.contains("CreateAccount"));
    EXPECT_EQ(request["InfoRequestParameters"].value("GetUserAccountInfo", false), true);
}

TEST_F(FacebookTest, LinkingThenLoggingInWithFacebookReachesTheSameAccount) {
    StartFacebook();
    const std::string player = Auth().Profile()->Id().value();
    EXPECT_FALSE(Facebook().IsLinked());
    // No Facebook login yet: the Facebook module is asked for one first.
    TestFacebook::loginResult.SetSuccess(true);
    TestFacebook::loginResult.SetProfile(FacebookLogin("token-1", "fb-1"));
    auto link = Link_();
    ASSERT_TRUE(Settle([&] { return link->settled; }));
    ASSERT_EQ(link->error, "");
    EXPECT_EQ(link->profile, TestFacebook::profile);
    EXPECT_TRUE(Facebook().IsLinked());
    EXPECT_EQ(Facebook().Profile(), TestFacebook::profile);
    EXPECT_EQ(server.Data().GetPlayer(player)->facebookId.value_or(""), "fb-1");

    // A Facebook login now: the login module's OnLogin, then this module's, then the device link.
    Engine::Device::Application::SetPlatform(Engine::Device::RuntimePlatform::Android);
    std::vector<std::string> order;
    auto authLogin = Auth().OnLogin().Subscribe([&] { order.push_back("auth"); });
    auto facebookLogin = Facebook().OnLogin().Subscribe([&] {
        order.push_back("facebook");
        // Checked inside the handler, since the order of this event and the device link can no
        // longer be told once both are done.
        EXPECT_TRUE(server.Requests().Calls("Client/LinkAndroidDeviceID").empty());
    });
    auto login = Login();
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    EXPECT_EQ(login->result, CloudActionResult::Success);
    EXPECT_EQ(order, (std::vector<std::string>{"auth", "facebook"}));
    EXPECT_EQ(Auth().Profile()->Id().value_or(""), player);
    EXPECT_TRUE(Auth().Connected().Value());
    // The device link is not part of what the login promise waits for, so it needs a wait of its
    // own.
    ASSERT_TRUE(Settle([&] { return server.Requests().Calls("Client/LinkAndroidDeviceID").size() == 1; }));
    const auto device = server.Requests().Calls("Client/LinkAndroidDeviceID").at(0).body;
    EXPECT_EQ(device.value("AndroidDeviceId", ""), Engine::Device::Identity::DeviceUniqueIdentifier());
    EXPECT_FALSE(device.contains("ForceLink"));
}

TEST_F(FacebookTest, OnOtherPlatformsNoDeviceLinkIsSent) {
    StartFacebook();
    TestFacebook::loginResult.SetSuccess(true);
    TestFacebook::loginResult.SetProfile(FacebookLogin("token-1", "fb-1"));
    auto link = Link_();
    ASSERT_TRUE(Settle([&] { return link->settled; }));
    auto login = Login();
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    // Lets further frames pass, because a device link would follow the login and an immediate
    // check could miss it.
    SettleFrames();
    EXPECT_TRUE(server.Requests().Calls("Client/LinkAndroidDeviceID").empty());
    EXPECT_TRUE(server.Requests().Calls("Client/LinkIOSDeviceID").empty());
    std::string error;
    // LinkDevice is not part of IFacebookCloudAuthentication, hence the cast. The error is read
    // without waiting, so the unsupported platform has to be refused during the call.
    dynamic_cast<PlayfabFacebookManager&>(Facebook()).LinkDevice()->Catch([&](const std::exception_ptr& e) {
        error = Promises::ExceptionMessage(e);
    });
    EXPECT_EQ(error, "PLAYFAB: Linux platform not supported for linking device id.");
}

TEST_F(FacebookTest, AFacebookLoginWithoutProfileIsAnUnknownErrorEvenWhenItSucceeded) {
    StartFacebook();
    // A success flag without a profile leaves no access token to send, so the missing profile
    // decides the outcome and the back-end is not asked.
    TestFacebook::loginResult.SetSuccess(true);
    TestFacebook::loginResult.SetError("cancelled by the user");
    auto login = Login();
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    EXPECT_EQ(login->result, CloudActionResult::UnknownError);
    EXPECT_TRUE(server.Requests().Calls("Client/LoginWithFacebook").empty());

    // Now the Facebook module's promise itself rejects. Both ways end in UnknownError, and the log
    // lines below tell them apart.
    TestFacebook::rejectLogin = true;
    auto rejected = Login();
    ASSERT_TRUE(Settle([&] { return rejected->settled; }));
    EXPECT_EQ(rejected->result, CloudActionResult::UnknownError);
    SettleFrames();
    EXPECT_TRUE(log.Has(Engine::Log::Level::Message, "Logging to Facebook failed: cancelled by the user"));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Message, "Logging to Facebook failed: Facebook said no"));
}

TEST_F(FacebookTest, AFacebookModuleThatDoesNotKeepItsLoginStillEndsTheLogin) {
    StartFacebook();
    TestFacebook::keepLogin = false;
    TestFacebook::loginResult.SetSuccess(true);
    TestFacebook::loginResult.SetProfile(FacebookLogin("token-1", "fb-1"));
    auto login = Login();
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    // The Facebook module is asked once, not again because it still shows no profile.
    // AccountNotFound rather than UnknownError shows that the returned profile was used for a
    // back-end login.
    EXPECT_EQ(TestFacebook::logins, 1);
    EXPECT_EQ(login->result, CloudActionResult::AccountNotFound);
}

TEST_F(FacebookTest, AFailedLinkRejectsWithTheBackEndsMessage) {
    StartFacebook();
    TestFacebook::profile = FacebookLogin("", "fb-x");
    auto link = Link_();
    ASSERT_TRUE(Settle([&] { return link->settled; }));
    EXPECT_EQ(link->error, "The Facebook access token is missing or not valid");
    EXPECT_FALSE(Facebook().IsLinked());

    // With no stored profile and a default Facebook result, the link resolves with a null profile
    // instead of rejecting, so callers have to check the pointer as well as the error.
    TestFacebook::profile = nullptr;
    TestFacebook::loginResult = Core::FacebookAuthResult{};
    auto noLogin = Link_();
    ASSERT_TRUE(Settle([&] { return noLogin->settled; }));
    EXPECT_EQ(noLogin->error, "");
    EXPECT_EQ(noLogin->profile, nullptr);
}

TEST_F(FacebookTest, UnlinkingNeedsAConnectionAndALinkAndLogsOutOfFacebook) {
    StartFacebook();
    EXPECT_EQ(Unlink(), "Facebook account not linked!");
    TestFacebook::profile = FacebookLogin("token-1", "fb-1");
    auto link = Link_();
    ASSERT_TRUE(Settle([&] { return link->settled; }));
    ASSERT_TRUE(Facebook().IsLinked());

    // The account is still linked here, so the message shows that the connection is checked too.
    // Logging in again restores the connection that the successful unlink below needs.
    Auth().NotifyAboutDisconnect();
    EXPECT_EQ(Unlink(), "Cannot unlink facebook account! Not connected!");
    bool done = false;
    Auth().Login()->Done([&](const CloudActionResult&) { done = true; });
    ASSERT_TRUE(Settle([&] { return done; }));

    EXPECT_EQ(Unlink(), "");
    EXPECT_FALSE(Facebook().IsLinked());
    EXPECT_EQ(Facebook().Profile(), nullptr);
    EXPECT_EQ(TestFacebook::logouts, 1);
    EXPECT_FALSE(server.Data().GetPlayer(Auth().Profile()->Id().value())->facebookId.has_value());
    SettleFrames();
    EXPECT_TRUE(log.Has(Engine::Log::Level::Message, "Facebook account unlinked!"));
}

TEST_F(FacebookTest, IsLinkedIsFalseWithoutAProfile) {
    // Has to be added before StartFacebook, because startup performs this login. Startup still
    // completes, and IsLinked has to cope with the failed login.
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, true, 1123, "ServiceUnavailable"));
    StartFacebook();
    EXPECT_FALSE(Facebook().IsLinked());
    EXPECT_EQ(Facebook().Profile(), nullptr);
}

}  // namespace
}  // namespace Brevanto::Playfab::Testing
