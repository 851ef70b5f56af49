// The login module against the local back-end: its start-up with and without a kept profile,
// with and without the privacy module, the advertising identifier on time, late or never, and
// logins the back-end refuses, answers without a payload, or answers too late.

#include "services/backend/PlayfabAuthManager.h"

#include <thread>

#include "core/interfaces/ISerializator.h"
#include "promise/ExceptionMessage.h"
#include "services/backend/BackendFixture.h"

namespace Brevanto::Playfab::Testing {
namespace {

using Core::CloudActionResult;
using Engine::Device::Identity;
using Engine::Log::Level;
using LocalBackend::Fault;
using LocalBackend::FaultKind;

// Starts the back-end but not the modules: the tests choose the links, faults, configuration and
// clock steps that must be in place before the first login.
class AuthTest : public BackendFixture {
protected:
    AuthTest() { StartBackend(); }

    // The custom id of every login the back-end received, in order.
    std::vector<std::string> LoginIds() {
        // A login without a custom id adds an empty text and is not skipped, so the number of
        // entries stays the number of logins.
        std::vector<std::string> ids;
        for (const auto& call : server.Requests().Calls("Client/LoginWithCustomID")) {
            ids.push_back(call.body.value("CustomId", ""));
        }
        return ids;
    }

    struct Outcome {
        bool settled = false;
        // A start value that no test here expects. After a rejection it stays as it is, so a
        // failed login cannot pass for a Success.
        CloudActionResult result = CloudActionResult::NewAccountCreated;
        // Stays empty unless the promise was rejected.
        std::string error;
    };
    // Listens to both ends of the promise, so a wait on settled also finishes when the login is
    // rejected. The outcome is shared with the callbacks, which may run in later frames.
    std::shared_ptr<Outcome> Watch(const Promises::IPromisePtr<CloudActionResult>& promise) {
        auto outcome = std::make_shared<Outcome>();
        promise->Done([outcome](const CloudActionResult& result) {
            outcome->settled = true;
            outcome->result = result;
        });
        promise->Catch([outcome](const std::exception_ptr& error) {
            outcome->settled = true;
            outcome->error = Promises::ExceptionMessage(error);
        });
        return outcome;
    }

    bool HasProfileRecord() {
        return Engine::Prefs::Store::Default().HasKey(PlayfabAuthManager::PROFILE_RECORD_KEY);
    }

    // A first run that logs in and keeps the profile, then the application goes.
    void RunOnceAndUnload() {
        // Leaves the profile record in the preferences, which a second start in the same test then
        // reads.
        Start({Link(NETWORK), AuthLink()});
        ASSERT_TRUE(StartedUp());
        ASSERT_TRUE(Auth().Connected().Value());
        BackendApp::Unload();
        driver.Step();
        // Requests counted afterwards belong to the second run alone.
        server.Requests().Clear();
    }
};

TEST_F(AuthTest, AFirstStartLogsInWithTheAdvertisingIdAndKeepsTheProfile) {
    const std::string adId = Identity::AdvertisingIdentifier();
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());

    EXPECT_TRUE(Auth().LoggedIn());
    EXPECT_TRUE(Auth().Connected().Value());
    EXPECT_EQ(Auth().LoggedInCustomId(), adId);
    EXPECT_EQ(LoginIds(), std::vector<std::string>{adId});
    const auto login = server.Requests().Calls("Client/LoginWithCustomID").front().body;
    // Each default passed to value() is the opposite of what is expected, here false for an
    // expected true, so a field missing from the request fails the check.
    EXPECT_EQ(login.value("CreateAccount", false), true);
    EXPECT_EQ(login.value("TitleId", ""), "LOCAL");
    EXPECT_EQ(login["InfoRequestParameters"].value("GetPlayerProfile", false), true);
    EXPECT_EQ(login["InfoRequestParameters"].value("GetUserAccountInfo", false), true);
    EXPECT_EQ(login["InfoRequestParameters"].value("GetUserData", true), false);

    ASSERT_NE(Auth().Profile(), nullptr);
    // The module's id must be the one the server gave to the player with this custom id, which
    // ties the two sides together.
    EXPECT_EQ(Auth().Profile()->Id().value_or(""), PlayerOf(adId));
    EXPECT_TRUE(HasProfileRecord());
    // The kept profile does not carry the custom id, which is the account's credential.
    EXPECT_EQ(Engine::Prefs::Store::Default().GetString(PlayfabAuthManager::PROFILE_RECORD_KEY).find(adId),
              std::string::npos);

    SettleFrames();
    // The privacy module is not linked here, so the advertising identifier is used without a
    // consent and the module complains.
    EXPECT_TRUE(
        log.Has(Level::Error, "Using advertisement id without IPrivacyPolicyProvider. Consider adding it!"));
    EXPECT_TRUE(log.Has(Level::Message, "PLAYFAB: Trying to log into playfab with id '" +
                                            PlayfabAuthManager::MaskId(adId) + "'...Create account: True"));
    EXPECT_TRUE(log.HasSubstring("PLAYFAB: Logged in using custom device id: new account: True, '" +
                                 PlayfabAuthManager::MaskId(adId) + "'. json: {"));
    // No log line carries the custom id.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(adId), std::string::npos) << entry.text;
}

TEST_F(AuthTest, AKeptProfileCountsAsLoggedInAtOnceAndAnUnreachableBackEndEndsStartUpInTime) {
    RunOnceAndUnload();
    TakeBackendDown();
    log.Clear();

    auto startup = Start({Link(NETWORK), AuthLink()});
    // Read before a frame has run: the profile comes from the kept record and not from an answer
    // of the back-end. Connected stays false, as it needs a login in this run.
    EXPECT_TRUE(Auth().LoggedIn());
    EXPECT_FALSE(Auth().Connected().Value());
    ASSERT_NE(Auth().Profile(), nullptr);
    EXPECT_TRUE(Auth().Profile()->Id().has_value());

    // Refused connections answer at once; the 5 s limit is the latest the start-up may take.
    const double begun = driver.Now();
    ASSERT_TRUE(Settle([] { return BackendApp::Initialized(); }, 400));
    // The half second on top leaves room for the frames run around the limit.
    EXPECT_LE(driver.Now() - begun, 5.0 + 0.5);
    // A login that fails does not take the kept profile away, so the player can go on offline.
    EXPECT_TRUE(Auth().LoggedIn());
    EXPECT_FALSE(Auth().Connected().Value());
    SettleFrames();
    EXPECT_TRUE(log.Has(Level::Message, "PLAYFAB: Login using custom device id failed: ServiceUnavailable"));
}

TEST_F(AuthTest, StartUpWaitsForTheConsentAndQuitsWithoutIt) {
    // The request for consent stays open until the test answers it.
    TestPrivacy::hold = true;
    Start({Link(NETWORK), Link(PRIVACY), AuthLink()});
    // Thirty frames without a login and without an end of start-up show that the module really
    // waits, and does not just come to it later.
    SettleFrames(30);
    EXPECT_EQ(TestPrivacy::asked, 1);
    EXPECT_FALSE(BackendApp::Initialized());
    EXPECT_TRUE(server.Requests().Calls("Client/LoginWithCustomID").empty());
    // With the privacy module linked there is someone to ask, so the complaint must be absent.
    EXPECT_FALSE(log.HasSubstring("without IPrivacyPolicyProvider"));

    TestPrivacy::instance->Answer(false);
    SettleFrames();
    EXPECT_TRUE(Engine::Device::Application::QuitRequested());
    EXPECT_TRUE(server.Requests().Calls("Client/LoginWithCustomID").empty());
}

TEST_F(AuthTest, AGivenConsentStartsTheLogin) {
    TestPrivacy::hold = true;
    Start({Link(NETWORK), Link(PRIVACY), AuthLink()});
    SettleFrames();
    // The counterpart of the refusal above: the same held request, answered with yes, leads to a
    // login and no request to quit.
    TestPrivacy::instance->Answer(true);
    ASSERT_TRUE(StartedUp());
    EXPECT_TRUE(Auth().Connected().Value());
    EXPECT_FALSE(Engine::Device::Application::QuitRequested());
}

TEST_F(AuthTest, AFailingConsentRequestEndsStartUpWithoutALogin) {
    // A request that fails is neither yes nor no. No login is made, but start-up has to end, or
    // the game would hang on it.
    TestPrivacy::reject = true;
    Start({Link(NETWORK), Link(PRIVACY), AuthLink()});
    ASSERT_TRUE(StartedUp());
    EXPECT_TRUE(server.Requests().Calls("Client/LoginWithCustomID").empty());
    EXPECT_FALSE(Auth().Connected().Value());
}

// The advertising identifier on time, late, never or failing.
struct AdIdCase {
    const char* name;
    Identity::AdvertisingIdMode mode;
    double deliverAfter;  // seconds on the manual clock; < 0: never delivered by the test
    // False means that the login is expected to carry the device identifier.
    bool usesAdvertisingId;
};

class AdvertisingIdTest : public AuthTest, public ::testing::WithParamInterface<AdIdCase> {};

TEST_P(AdvertisingIdTest, TheLoginTakesTheIdentifierOnlyWithinFiveSeconds) {
    const AdIdCase& c = GetParam();
    const std::string adId = Identity::AdvertisingIdentifier();
    const std::string deviceId = Identity::DeviceUniqueIdentifier();
    // The message is passed in every mode, but it may reach the log in the failing one alone,
    // which the last check tests.
    Identity::SetAdvertisingIdMode(c.mode, "no tracking here");
    const double begun = driver.Now();
    Start({Link(NETWORK), AuthLink()});
    // A negative time skips this step: the identifier then comes by itself, fails, or does not
    // come at all.
    if (c.deliverAfter >= 0) {
        // The clock is moved before the delivery, so the identifier arrives 4 or 6 seconds after
        // the start, on either side of the limit of 5.
        driver.AdvanceReal(c.deliverAfter);
        Identity::DeliverAdvertisingIdRequests();
    }
    ASSERT_TRUE(Settle([] { return BackendApp::Initialized(); }, 700));
    // The identifier's wait and the login's wait are 5 s each.
    EXPECT_LE(driver.Now() - begun, 10.0 + 0.5);
    // One entry exactly. In the case with 6 seconds the login has already been decided for the
    // device identifier, and the late delivery must not cause a second one.
    EXPECT_EQ(LoginIds(), std::vector<std::string>{c.usesAdvertisingId ? adId : deviceId});
    SettleFrames();
    EXPECT_EQ(log.Has(Level::Message, "PLAYFAB: Cannot get Advertising Identifier: no tracking here"),
              c.mode == Identity::AdvertisingIdMode::Failing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdvertisingIdTest,
    ::testing::Values(AdIdCase{"AtOnce", Identity::AdvertisingIdMode::Immediate, -1, true},
                      AdIdCase{"AfterFourSeconds", Identity::AdvertisingIdMode::Deferred, 4.0, true},
                      AdIdCase{"AfterSixSeconds", Identity::AdvertisingIdMode::Deferred, 6.0, false},
                      AdIdCase{"Never", Identity::AdvertisingIdMode::Never, -1, false},
                      AdIdCase{"Failing", Identity::AdvertisingIdMode::Failing, -1, false}),
    [](const ::testing::TestParamInfo<AdIdCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(AuthTest, WithoutTheAdvertisingIdSettingOrInsideTheEditorTheDeviceIdIsUsed) {
    WritePlayfabConfig(false);
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(LoginIds(), std::vector<std::string>{Identity::DeviceUniqueIdentifier()});
    // No advertising id is asked for, so no consent warning either.
    EXPECT_FALSE(log.HasSubstring("without IPrivacyPolicyProvider"));

    // Set after start-up, so the second login shows that the identifier is chosen anew for each
    // login and not remembered from the first.
    Engine::Device::Application::SetEditor(true);
    auto login = Watch(Auth().LoginWithDeviceId());
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    EXPECT_EQ(login->result, CloudActionResult::Success);
    // The list still holds the start-up login, so the last entry is the one made inside the
    // editor.
    EXPECT_EQ(LoginIds().back(), "editor-device");
}

// Refused logins: the result by the back-end's error code; Connected false; no profile change.
struct RefusalCase {
    const char* name;
    int code;
    // Appears in the log line alone; the result is chosen by the code.
    const char* errorName;
    CloudActionResult result;
};

class RefusedLoginTest : public AuthTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedLoginTest, TheResultFollowsTheErrorCode) {
    const RefusalCase& c = GetParam();
    // Start-up logs in without a fault, so there is a connection to lose and a profile to keep
    // when the next login is refused.
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    Core::ICloudProfile* before = Auth().Profile();
    server.Faults().Add(Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, false, c.code, c.errorName));
    auto login = Watch(Auth().LoginWithDeviceId());
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    EXPECT_EQ(login->result, c.result);
    EXPECT_FALSE(Auth().Connected().Value());
    // Compares addresses: the same profile object must stay, not an equal one built anew, as
    // others may hold the pointer.
    EXPECT_EQ(Auth().Profile(), before);
    SettleFrames();
    EXPECT_TRUE(
        log.Has(Level::Message, std::string("PLAYFAB: Login using custom device id failed: ") + c.errorName));
}

// Codes 1001 and 1322 both mean AccountNotFound to the caller. The other two stand for the
// remaining codes, which fall to UnknownError.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLoginTest,
    ::testing::Values(
        RefusalCase{"AccountNotFound", 1001, "AccountNotFound", CloudActionResult::AccountNotFound},
        RefusalCase{"AccountDeleted", 1322, "AccountDeleted", CloudActionResult::AccountNotFound},
        RefusalCase{"ServiceUnavailable", 1123, "ServiceUnavailable", CloudActionResult::UnknownError},
        RefusalCase{"AccountBanned", 1002, "AccountBanned", CloudActionResult::UnknownError}),
    [](const ::testing::TestParamInfo<RefusalCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(AuthTest, ARefusedFirstLoginStillEndsStartUp) {
    // In place before the first start, so there is no kept profile either. Start-up must end all
    // the same, with LoggedIn and Connected both false.
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, true, 1001, "AccountNotFound"));
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    EXPECT_FALSE(Auth().LoggedIn());
    EXPECT_FALSE(Auth().Connected().Value());
}

TEST_F(AuthTest, ALoginWithoutPayloadRejectsAndCheckLoginPassesTheFailureOn) {
    // The fault has to last for three logins: the one at start-up, the direct one and the one made
    // by CheckLoginThen.
    server.Faults().Add(Fault("Client/LoginWithCustomID", FaultKind::LoginWithoutPayload, true));
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    EXPECT_FALSE(Auth().LoggedIn());

    auto login = Watch(Auth().LoginWithDeviceId());
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    // Unlike a refusal with an error code, which resolves with a result, an answer without content
    // rejects the promise.
    EXPECT_EQ(login->error, "PLAYFAB: Empty payload!");

    int called = 0;
    std::string rejected;
    // Nobody is logged in, so the call first tries a login by itself. Its failure must reach the
    // second handler unchanged, and the first handler must not run.
    Auth().CheckLoginThen([&] { ++called; },
                          [&](const std::exception_ptr& e) { rejected = Promises::ExceptionMessage(e); });
    ASSERT_TRUE(Settle([&] { return !rejected.empty(); }));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(rejected, "PLAYFAB: Empty payload!");
    SettleFrames();
    EXPECT_TRUE(log.Has(Level::Message, "PLAYFAB: ProcessPlayerInfo failed! Empty payload"));
}

TEST_F(AuthTest, CheckLoginRejectsWithTheResultNameOfARefusedLogin) {
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    // Without the disconnect the player would count as connected, and no login would be made that
    // the fault could hit.
    Auth().NotifyAboutDisconnect();
    // Meant for a single login: the second CheckLoginThen below needs the back-end to accept the
    // next one.
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, false, 1001, "AccountNotFound"));
    std::string rejected;
    Auth().CheckLoginThen([] { FAIL() << "no callback without a login"; },
                          [&](const std::exception_ptr& e) { rejected = Promises::ExceptionMessage(e); });
    ASSERT_TRUE(Settle([&] { return !rejected.empty(); }));
    // A refused login resolves with a result, so CheckLoginThen turns that result into a rejection
    // whose message is the result's name.
    EXPECT_EQ(rejected, "AccountNotFound");

    int called = 0;
    // The earlier rejection must not stick: a new call makes a new login and gets through.
    Auth().CheckLoginThen([&] { ++called; }, [](const std::exception_ptr&) { FAIL(); });
    ASSERT_TRUE(Settle([&] { return called == 1; }));
}

TEST_F(AuthTest, ALateAnswerTimesOutForTheCallerAndStillTakesEffect) {
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    // Comes before the handler is attached, so the change to false is not among the recorded
    // values.
    Auth().NotifyAboutDisconnect();
    int logins = 0;
    std::vector<bool> connectedSeen;
    auto onLogin = Auth().OnLogin().Subscribe([&] { ++logins; });
    Auth().Connected().AddOnValueChanged(
        Core::ValueHanlder<bool>::Bind(this, [&](bool v) { connectedSeen.push_back(v); }));

    Fault slow("Client/LoginWithCustomID", FaultKind::Delay);
    // The answer has to be still outstanding when the driver's clock passes the limit of 5 seconds
    // at 5.1, and still has to arrive within the wait that follows.
    slow.delayMs = 2000;
    server.Faults().Add(slow);
    auto login = Watch(Auth().LoginWithDeviceId());
    driver.AdvanceReal(5.1);
    EXPECT_TRUE(login->settled);
    // The timeout settles the caller's promise and nothing else: no login event, no connection
    // yet.
    EXPECT_EQ(login->result, CloudActionResult::Timeout);
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(Auth().Connected().Value());

    // The request itself was not given up. When its answer comes, it raises the login event and
    // sets Connected, although the caller has long been told Timeout.
    ASSERT_TRUE(Settle([&] { return logins == 1; }));
    EXPECT_TRUE(Auth().Connected().Value());
    // One value, and it is true: the timeout in between did not raise a false.
    EXPECT_EQ(connectedSeen, std::vector<bool>{true});
}

TEST_F(AuthTest, ABackEndThatNeverAnswersEndsStartUpAfterFiveSeconds) {
    Fault stalled("Client/LoginWithCustomID", FaultKind::Delay, true);
    // A delay far beyond the test's own run, so the answer cannot end the start-up in place of the
    // time limit.
    stalled.delayMs = 60000;
    server.Faults().Add(stalled);
    const double begun = driver.Now();
    Start({Link(NETWORK), AuthLink()});
    driver.AdvanceReal(5.1);
    // The limit passes at 5.0 and the clock stands at 5.1; the few frames let start-up notice it
    // and finish.
    driver.Step(3);
    EXPECT_TRUE(BackendApp::Initialized());
    EXPECT_LE(driver.Now() - begun, 5.5);
    EXPECT_FALSE(Auth().Connected().Value());
}

TEST_F(AuthTest, LoginWhileConnectedSendsNothingAndEverySuccessfulLoginRaisesConnected) {
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    server.Requests().Clear();
    auto first = Watch(Auth().Login());
    auto second = Watch(Auth().Login());
    // Both are settled before a frame has run: while connected, Login answers from what it knows.
    EXPECT_TRUE(first->settled && second->settled);
    EXPECT_EQ(first->result, CloudActionResult::Success);
    EXPECT_EQ(second->result, CloudActionResult::Success);
    EXPECT_TRUE(server.Requests().Calls("Client/LoginWithCustomID").empty());

    int raisedTrue = 0;
    // Adding a bool counts the true values and ignores false ones.
    Auth().Connected().AddOnValueChanged(
        Core::ValueHanlder<bool>::Bind(this, [&](bool v) { raisedTrue += v; }));
    auto again = Watch(Auth().LoginWithDeviceId());
    ASSERT_TRUE(Settle([&] { return again->settled; }));
    // Connected was true before and is true again, yet the handler runs: a successful login raises
    // the value even when it does not change. Handlers must therefore cope with repeats.
    EXPECT_EQ(raisedTrue, 1);
}

TEST_F(AuthTest, LoginCallsMadeWhileOneIsUnderWayJoinIt) {
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    // Needed because Login sends nothing while connected, and there would be no login under way to
    // join.
    Auth().NotifyAboutDisconnect();
    server.Requests().Clear();
    auto a = Watch(Auth().Login());
    auto b = Watch(Auth().Login());
    ASSERT_TRUE(Settle([&] { return a->settled && b->settled; }));
    // One request for two callers, and both promises get its result.
    EXPECT_EQ(server.Requests().Calls("Client/LoginWithCustomID").size(), 1u);
    EXPECT_EQ(b->result, CloudActionResult::Success);
}

TEST_F(AuthTest, LogoutDropsTheProfileAndKeepsTheConnectionFlag) {
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    int logouts = 0;
    auto onLogout = Auth().OnLogout().Subscribe([&] { ++logouts; });
    Auth().Logout();
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(Auth().LoggedIn());
    // Connected tells about the back-end and LoggedIn about the player, so a logout changes the
    // second and not the first.
    EXPECT_TRUE(Auth().Connected().Value());
    // The record has to go too, or the next start would count the player as logged in from it.
    EXPECT_FALSE(HasProfileRecord());
    EXPECT_FALSE(client_->IsClientLoggedIn());

    server.Requests().Clear();
    // Connected is still true here, but Login must go to the back-end again: it takes both the
    // connection and a login to answer at once.
    auto login = Watch(Auth().Login());
    ASSERT_TRUE(Settle([&] { return login->settled; }));
    EXPECT_EQ(login->result, CloudActionResult::Success);
    EXPECT_EQ(server.Requests().Calls("Client/LoginWithCustomID").size(), 1u);
}

TEST_F(AuthTest, EverythingALoginChangesHappensOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    Start({Link(NETWORK), AuthLink()});
    // Attached right after Start and before the frames in StartedUp, which are what bring the
    // login's answer to the module.
    auto onLogin = Auth().OnLogin().Subscribe([&] { seen.push_back(std::this_thread::get_id()); });
    Auth().Connected().AddOnValueChanged(
        Core::ValueHanlder<bool>::Bind(this, [&](bool) { seen.push_back(std::this_thread::get_id()); }));
    ASSERT_TRUE(StartedUp());
    // One entry from the login event and one from Connected. The exact count also keeps the loop
    // below from passing on an empty list.
    ASSERT_EQ(seen.size(), 2u);
    for (auto id : seen) EXPECT_EQ(id, mainThread);
}

TEST_F(AuthTest, WithTheLogFlagOffNoLoginLineIsWritten) {
    // The second argument turns the module's log lines off; the first leaves the advertising
    // identifier in use.
    WritePlayfabConfig(true, false);
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    SettleFrames();
    EXPECT_FALSE(log.HasSubstring("PLAYFAB: "));
    // Written without the module's prefix and regardless of the flag, so the complaint about the
    // absent privacy module cannot be silenced this way.
    EXPECT_TRUE(
        log.Has(Level::Error, "Using advertisement id without IPrivacyPolicyProvider. Consider adding it!"));
}

TEST_F(AuthTest, ABlankTitleIdFailsStartUpWithoutConsentOrLogin) {
    // Three spaces make a text that is not empty, so the check of the title id has to look at more
    // than its length.
    WritePlayfabConfig(true, true, "   ");
    Start({Link(NETWORK), Link(PRIVACY), AuthLink()});
    // A broken configuration ends the module's start without holding up the application. The
    // player is not even asked for consent, since no login could follow.
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(TestPrivacy::asked, 0);
    EXPECT_TRUE(server.Requests().Calls("Client/LoginWithCustomID").empty());
    EXPECT_TRUE(log.Has(Level::Error, "You need to specify Playfab Title Id in the PlayfabConfig"));
    // After the failed start, asking for the title id throws and does not return the blank text.
    EXPECT_THROW(Auth().TitleId(), Core::InvalidOperationException);
}

TEST_F(AuthTest, AThrowingLoginHandlerDoesNotLeaveTheLoginPending) {
    Start({Link(NETWORK), AuthLink()});
    // Attached before the frames that deliver the answer, so it throws in the middle of the
    // start-up login.
    auto onLogin = Auth().OnLogin().Subscribe([] { throw std::runtime_error("handler broke"); });
    // Start-up waits for the login, so it would not end if the handler's exception escaped before
    // the login was settled. The exception is caught and logged, and Connected is still set.
    ASSERT_TRUE(StartedUp());
    EXPECT_TRUE(Auth().Connected().Value());
    EXPECT_TRUE(log.Has(Level::Exception, "handler broke"));
}

}  // namespace
}  // namespace Brevanto::Playfab::Testing
