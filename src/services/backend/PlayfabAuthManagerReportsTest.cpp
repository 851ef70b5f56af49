// The display name, the web-site link and the reports of the login module, against the local
// back-end: what each report sends as the back-end logged it, the link made with the cipher
// from the settings, and display-name changes the back-end refuses.

#include "services/backend/PlayfabAuthManager.h"

#include "core/SecurityUtil.h"
#include "promise/ExceptionMessage.h"
#include "services/backend/BackendFixture.h"

namespace Brevanto::Playfab::Testing {
namespace {

using Core::SetDisplayNameResult;
using LocalBackend::Fault;
using LocalBackend::FaultKind;
using nlohmann::json;

// Inherits the started back-end and adds a boot configuration with build number 42. It is written
// in the constructor so that it is in place before StartAll; the 42 comes back in each expected
// report.
class ReportsTest : public BackendFixture {
protected:
    ReportsTest() {
        StartBackend();
        WriteAsset("Configs/BootConfig", R"({"$type":"Brevanto.Core.BootConfig","buildNumber":42})");
    }

    // The ads, referrer and script links are all needed: the module skips its reports quietly when
    // one of these is absent, and the tests would then see no request at all.
    void StartAll() {
        Start({Link(NETWORK), Link(ADS), Link(REFERRER), AuthLink(), Link(SCRIPT)});
        ASSERT_TRUE(StartedUp());
    }
    // Needs a profile, so it fits only tests in which a login went through. A profile without an
    // id gives an empty text.
    std::string PlayerId() { return Auth().Profile()->Id().value_or(""); }
    // Gives the parameters as the server received them, in the order of the calls, so the tests
    // check what was sent and not what the module meant to send.
    std::vector<json> Sent(const std::string& function) {
        std::vector<json> parameters;
        for (const auto& call : server.Requests().FunctionCalls(function))
            parameters.push_back(call.body["FunctionParameter"]);
        return parameters;
    }

    // Stands in for the pop-up. The okay action is stored and not run, which leaves the choice to
    // the test: calling it is a press on okay, leaving it alone is a cancel.
    struct Confirmation {
        std::string message;
        std::function<void()> okay;
        int shown = 0;
    };
    std::shared_ptr<Confirmation> InstallConfirmation() {
        auto confirmation = std::make_shared<Confirmation>();
        // The hook shares ownership of the record, so a prompt shown later still has a place to
        // write to, whatever the test does with its own pointer.
        PlayfabAuthManager::SetWebConfirmation(
            [confirmation](const std::string& message, std::function<void()> okay) {
                ++confirmation->shown;
                confirmation->message = message;
                confirmation->okay = std::move(okay);
            });
        return confirmation;
    }
    static Core::SecurityUtil::Settings Cipher() {
        Core::SecurityUtil::Settings settings;
        settings.key = "0123456789abcdef";
        // Yields 1, 8, 15 and so on, cut to eight bits. The values need not match anything else,
        // since the expected link is made with the same settings.
        for (std::size_t i = 0; i < settings.salt.size(); ++i)
            settings.salt[i] = static_cast<std::uint8_t>(i * 7 + 1);
        return settings;
    }
};

TEST_F(ReportsTest, EveryLoginReportsTheInstallReferrer) {
    StartAll();
    ASSERT_TRUE(Settle([&] { return Sent("ReportInstallReferrer").size() == 1; }));
    EXPECT_EQ(Sent("ReportInstallReferrer")[0], json({{"referrer", "utm_source=test"}, {"buildNumber", 42}}));
    EXPECT_EQ(server.Data().Reports(PlayerId(), "ReportInstallReferrer").size(), 1u);

    bool done = false;
    // LoginWithDeviceId goes to the back-end even while connected; Login would answer at once and
    // lead to no second report.
    Auth().LoginWithDeviceId()->Done([&](const Core::CloudActionResult&) { done = true; });
    ASSERT_TRUE(Settle([&] { return done && Sent("ReportInstallReferrer").size() == 2; }));
    // Two logins, two requests to the provider: the first answer is not kept for the second login.
    EXPECT_EQ(TestReferrer::asked, 2);
}

TEST_F(ReportsTest, AFailedReferrerRequestSendsNothing) {
    TestReferrer::fail = true;
    StartAll();
    SettleFrames();
    // Shows that the provider was really asked, so the empty list below comes from its failure and
    // not from a request that was left out.
    EXPECT_EQ(TestReferrer::asked, 1);
    EXPECT_TRUE(Sent("ReportInstallReferrer").empty());
}

TEST_F(ReportsTest, WatchedAdsAreReportedWithThePlayerTheCustomIdAndTheBuild) {
    StartAll();
    // The events are raised by hand, which runs the module's handlers without a real ad.
    TestAds::instance->OnInterstitialWatched().Raise();
    TestAds::instance->OnRewardedSuccessfully().Raise("level_end");
    // Each report is a request of its own, so the wait covers both and assumes no order between
    // them.
    ASSERT_TRUE(Settle(
        [&] { return Sent("ReportRewardedAd").size() == 1 && Sent("ReportInterstitialAd").size() == 1; }));
    const std::string customId = Auth().LoggedInCustomId();
    // The id of the login's answer: a new player's login carries no profile to take it from.
    ASSERT_FALSE(PlayerId().empty());
    // Compares the whole record, so a field too many fails as well as a wrong value.
    EXPECT_EQ(Sent("ReportInterstitialAd")[0],
              json({{"userId", PlayerId()}, {"advertisementId", customId}, {"buildNumber", 42}}));
    EXPECT_EQ(Sent("ReportRewardedAd")[0], json({{"userId", PlayerId()},
                                                 {"placement", "level_end"},
                                                 {"advertisementId", customId},
                                                 {"buildNumber", 42}}));
    // The back-end took both (a report naming anyone else would be refused).
    EXPECT_EQ(server.Data().Reports(PlayerId(), "ReportInterstitialAd").size(), 1u);
    // The server keeps a report as text, so it is parsed before the field is read.
    EXPECT_EQ(json::parse(server.Data().Reports(PlayerId(), "ReportRewardedAd").at(0)).value("placement", ""),
              "level_end");
}

TEST_F(ReportsTest, AnAdWatchedBeforeAnyLoginSendsNothing) {
    // Placed before StartAll, so the start-up login is the one refused. Start-up still ends, but
    // leaves no profile to report for.
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, true, 1123, "ServiceUnavailable"));
    StartAll();
    TestAds::instance->OnRewardedSuccessfully().Raise("start");
    TestAds::instance->OnInterstitialWatched().Raise();
    SettleFrames();
    // Looks at script calls of every name, so the referrer report is covered too: a refused login
    // must not send that one either.
    EXPECT_TRUE(server.Requests().Calls("Client/ExecuteCloudScript").empty());
}

TEST_F(ReportsTest, ADisplayNameTheBackEndAcceptsChangesTheProfileOnce) {
    StartAll();
    int changes = 0;
    auto onChanged = Auth().OnProfileChanged().Subscribe([&](Core::ICloudProfile*) { ++changes; });
    // Empty until the answer comes, so the wait cannot mistake a start value for a result.
    std::optional<SetDisplayNameResult> result;
    Auth().SetDisplayName("Rimshot")->Done([&](const SetDisplayNameResult& r) { result = r; });
    ASSERT_TRUE(Settle([&] { return result.has_value(); }));
    EXPECT_EQ(*result, SetDisplayNameResult::Success);
    // Holds as soon as the result is there, because the module raises the event before it resolves
    // the answer.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Auth().Profile()->DisplayName().value_or(""), "Rimshot");
    EXPECT_EQ(server.Data().GetPlayer(PlayerId())->displayName.value_or(""), "Rimshot");
    SettleFrames();
    // SetDisplayName passes its text without the "PLAYFAB: " part, so the check also covers the
    // prefix that Log puts in front.
    EXPECT_TRUE(log.HasSubstring("PLAYFAB: DisplayName changed: {\"DisplayName\":\"Rimshot\"}"));
}

struct NameCase {
    const char* name;
    const char* displayName;
    // Another player is given the same name first, so the refusal comes from the server's own rule
    // and needs no fault.
    bool takenByOther;
    // The request is answered with an error whatever the name is.
    bool fault;
};

class DisplayNameErrorTest : public ReportsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DisplayNameErrorTest, ARefusedNameIsAnUnknownErrorAndKeepsTheName) {
    const NameCase& c = GetParam();
    StartAll();
    if (c.takenByOther) {
        auto other = server.Data().CreatePlayer("CustomId", "US");
        server.Data().SetDisplayName(other.id, c.displayName);
    }
    if (c.fault) {
        server.Faults().Add(Fault("Client/UpdateUserTitleDisplayName", FaultKind::ErrorCode, true, 1123,
                                  "ServiceUnavailable"));
    }
    // Kept as an optional, so a player without a name must still have none afterwards; an empty
    // text in its place would fail.
    const auto before = Auth().Profile()->DisplayName();
    int changes = 0;
    auto onChanged = Auth().OnProfileChanged().Subscribe([&](Core::ICloudProfile*) { ++changes; });
    std::optional<SetDisplayNameResult> result;
    // Done and not Catch: a refusal by the back-end resolves the promise with UnknownError.
    Auth().SetDisplayName(c.displayName)->Done([&](const SetDisplayNameResult& r) { result = r; });
    ASSERT_TRUE(Settle([&] { return result.has_value(); }));
    EXPECT_EQ(*result, SetDisplayNameResult::UnknownError);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Auth().Profile()->DisplayName(), before);
    SettleFrames();
    // The text stops before the error's name, which differs from case to case.
    EXPECT_TRUE(log.HasSubstring("PLAYFAB: Error trying to set DisplayName: "));
}

// The first two are refused by the server's rules for names: "E" has a single character, and
// "Paradiddle" already belongs to the other player. Nothing but the fault stands against "Flam".
INSTANTIATE_TEST_SUITE_P(Cases, DisplayNameErrorTest,
                         ::testing::Values(NameCase{"TooShort", "E", false, false},
                                           NameCase{"Taken", "Paradiddle", true, false},
                                           NameCase{"Unreachable", "Flam", false, true}),
                         [](const ::testing::TestParamInfo<NameCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

TEST_F(ReportsTest, ADisplayNameChangeWhileNotConnectedIsRejectedAndSendsNothing) {
    StartAll();
    Auth().NotifyAboutDisconnect();
    std::string error;
    Auth().SetDisplayName("Roll")->Catch(
        [&](const std::exception_ptr& e) { error = Promises::ExceptionMessage(e); });
    // Read without running a frame, as the refusal is made before any request.
    EXPECT_EQ(error, "Not connected");
    EXPECT_TRUE(server.Requests().Calls("Client/UpdateUserTitleDisplayName").empty());
}

TEST_F(ReportsTest, TheWebSiteOpensAfterOkayWithTheCipheredCustomId) {
    Core::SecurityUtil::Configure(Cipher());
    StartAll();
    auto confirmation = InstallConfirmation();
    int opened = 0;
    auto onOpened = Auth().OnUserOpenedWebInterface().Subscribe([&] {
        ++opened;
        // Before the increment the count is one behind, so after it the two sizes agree only if
        // the address was opened before the event was raised.
        EXPECT_EQ(openedUrls.size(), static_cast<std::size_t>(opened));  // after the address was opened
    });
    Auth().OpenWebInterface();
    ASSERT_EQ(confirmation->shown, 1);
    EXPECT_EQ(confirmation->message,
              "You are about to leave the game to <b>https://site.example</b>. If you agree, press 'Okay' to "
              "proceed.");
    EXPECT_TRUE(openedUrls.empty());
    confirmation->okay();
    const std::string customId = Auth().LoggedInCustomId();
    ASSERT_EQ(openedUrls.size(), 1u);
    // The expected text ciphers the id a second time, so the comparison relies on Encrypt giving
    // the same text for the same id and settings.
    EXPECT_EQ(openedUrls[0], "https://site.example/user?id=" + Core::SecurityUtil::Encrypt(customId) +
                                 "&titleId=LOCAL&platform=android");
    EXPECT_EQ(opened, 1);
    // The address carries the custom id only as cipher text.
    EXPECT_EQ(openedUrls[0].find(customId), std::string::npos);

    // Switched while the module is running: the platform is read each time a link is built, not
    // once at start-up.
    Engine::Device::Application::SetPlatform(Engine::Device::RuntimePlatform::IOS);
    Auth().OpenWebInterface();
    confirmation->okay();
    // "platform=ios" is 12 characters long, so exactly the end of the address is compared.
    EXPECT_EQ(openedUrls.back().substr(openedUrls.back().size() - 12), "platform=ios");
}

TEST_F(ReportsTest, NothingOpensWithoutOkayACipherOrAConfirmation) {
    StartAll();
    // No confirmation pop-up: never leave the game unasked.
    Auth().OpenWebInterface();
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_TRUE(
        log.Has(Engine::Log::Level::Error, "PLAYFAB: Cannot open the web site: no confirmation pop-up"));

    auto confirmation = InstallConfirmation();
    Auth().OpenWebInterface();
    EXPECT_EQ(confirmation->shown, 1);  // cancelled: the action is never run
    EXPECT_TRUE(openedUrls.empty());

    // The cipher's key is a setting; without it no link that names the player is made.
    int opened = 0;
    auto onOpened = Auth().OnUserOpenedWebInterface().Subscribe([&] { ++opened; });
    // Runs the okay action kept from the prompt above. Player and confirmation are in place now,
    // so the cipher that was not set up is the one thing left to stop the opening.
    confirmation->okay();
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error,
                        "PLAYFAB: Cannot make the web-site link: the link cipher is not configured"));
    // Covers the failed link as well: its error line must not give away the id that could not be
    // ciphered. An empty id would be found at position 0 of every line, so the loop cannot pass
    // for want of a login.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.text.find(Auth().LoggedInCustomId()), std::string::npos);
}

TEST_F(ReportsTest, WithoutALoginTheLinkNamesNoPlayer) {
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, true, 1123, "ServiceUnavailable"));
    StartAll();
    auto confirmation = InstallConfirmation();
    Auth().OpenWebInterface();
    confirmation->okay();
    // Comparing the whole list checks two things at once: one opening, and an address with neither
    // id nor title. No cipher is set up here, since the plain address needs none.
    EXPECT_EQ(openedUrls, std::vector<std::string>{"https://site.example/user?platform=android"});
}

}  // namespace
}  // namespace Brevanto::Playfab::Testing
