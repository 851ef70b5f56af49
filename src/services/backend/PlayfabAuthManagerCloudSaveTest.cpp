// The user data and the cloud save of the login module against the local back-end: single
// keys, downloads, uploads and the reconciliation of the local and the cloud copy at start.

#include "services/backend/PlayfabAuthManager.h"

#include "promise/ExceptionMessage.h"
#include "services/backend/BackendFixture.h"

namespace Brevanto::Playfab::Testing {
namespace {

using LocalBackend::Fault;
using LocalBackend::FaultKind;

// The back-end is started in the constructor and the login module later, in StartAuth, so a test
// can put faults in place before the first login is made.
class CloudSaveTest : public BackendFixture {
protected:
    CloudSaveTest() { StartBackend(); }

    // ASSERT_TRUE inside a helper leaves the helper alone: a failed start-up marks the test as
    // failed, but the calling test runs on.
    void StartAuth() {
        Start({Link(NETWORK), AuthLink()});
        ASSERT_TRUE(StartedUp());
    }
    // The result of Find is dereferenced without a check, so TestSave has to be registered under
    // exactly this name.
    const Engine::Reflect::TypeInfo& SaveType() {
        return *Engine::Reflect::Registry::Global().Find("Brevanto.Playfab.Testing.TestSave");
    }
    std::string CloudText() {
        auto entries = server.Data().GetUserData(Auth().Profile()->Id().value(), {"save_data"});
        return entries.empty() ? std::string("<none>") : entries.front().value;
    }
    // Needs a profile with an id, so call it after StartAuth. It writes into the server's store
    // directly; TheCloudCopyStaysAsItWas counts on such a write not appearing among the client's
    // requests.
    void SetCloudText(const std::string& text) {
        server.Data().UpdateUserData(Auth().Profile()->Id().value(), {{"save_data", text}}, {}, true);
    }

    // The flag is kept apart from the pointer because an answer can arrive with a null save: the
    // cast in Reconcile gives null for a record that is not a TestSave.
    struct Got {
        bool settled = false;
        std::shared_ptr<TestSave> save;
    };
    // The default level marks the source of the answer: with the cloud save at level 9 and the
    // default at 1, the level alone tells which copy was taken. Only Done is attached, so a
    // rejection leaves settled false and the caller's wait fails.
    std::shared_ptr<Got> Reconcile(int defaultLevel = 1) {
        auto got = std::make_shared<Got>();
        Auth()
            .GetSaveData(SaveType(),
                         [defaultLevel] {
                             // A fresh object for each call, so no state is carried from one
                             // reconciliation to the next.
                             auto fresh = std::make_shared<TestSave>();
                             fresh->level = defaultLevel;
                             return fresh;
                         })
            ->Done([got](const Core::ICloudAuthentication::SaveRecord& record) {
                got->settled = true;
                got->save = std::dynamic_pointer_cast<TestSave>(record);
            });
        return got;
    }
    bool LocalKept() { return Engine::Prefs::Store::Default().HasKey("TestSave"); }
    // The local copy lies under "TestSave", while the cloud copy has the key "save_data". Both
    // hold the same JSON form, which lets the tests compare plain text.
    std::string LocalText() { return Engine::Prefs::Store::Default().GetString("TestSave"); }
};

TEST_F(CloudSaveTest, OneKeyAtATimeWithPublicPermission) {
    StartAuth();
    bool stored = false;
    Auth().UploadData("color", "red")->Done([&] { stored = true; });
    ASSERT_TRUE(Settle([&] { return stored; }));
    // Taking the first write of the whole run also shows that start-up itself wrote no user data:
    // an earlier write would sit at index 0 and fail the two checks below.
    const auto write = server.Requests().Calls("Client/UpdateUserData").at(0).body;
    EXPECT_EQ(write.value("Permission", ""), "Public");
    // The whole Data object is compared, so an extra key sent along with "color" would fail too.
    EXPECT_EQ(write["Data"], nlohmann::json({{"color", "red"}}));

    std::string value;
    Auth().GetData("color")->Done([&](const std::string& v) { value = v; });
    ASSERT_TRUE(Settle([&] { return !value.empty(); }));
    EXPECT_EQ(value, "red");

    std::string error;
    // A key the account does not have rejects the promise. It does not resolve with an empty text,
    // so a caller has to attach Catch to notice.
    Auth().GetData("never")->Catch(
        [&](const std::exception_ptr& e) { error = Promises::ExceptionMessage(e); });
    ASSERT_TRUE(Settle([&] { return !error.empty(); }));
    EXPECT_EQ(error, "Cannot get data with key never");
}

TEST_F(CloudSaveTest, ADownloadOfATypeThatIsNoSaveIsRejectedAtOnce) {
    StartAuth();
    // Drops the requests of the login, so the count of 0 below speaks for the download call alone.
    server.Requests().Clear();
    std::string error;
    Auth()
        .DownloadSaveData(Engine::Reflect::Registry::Global().Find("Brevanto.Playfab.Testing.TestRecord"))
        ->Catch([&](const std::exception_ptr& e) { error = Promises::ExceptionMessage(e); });
    // Checked without running a frame: the type is tested before a request is made, and the
    // promise is already rejected when Catch is attached.
    EXPECT_EQ(error, "PLAYFAB: Save file of type TestRecord should implement IPlayfabCloudSave interface!");
    EXPECT_EQ(server.Requests().Size(), 0u);
}

TEST_F(CloudSaveTest, AFirstStartAdoptsTheAccountsCloudSaveAndKeepsTheDefaultLocally) {
    StartAuth();
    SetCloudText(R"({"level":9,"coins":300,"savedAt":5})");
    auto got = Reconcile();
    ASSERT_TRUE(Settle([&] { return got->settled; }));
    ASSERT_NE(got->save, nullptr);
    EXPECT_EQ(got->save->level, 9);
    EXPECT_EQ(got->save->coins, 300);
    // The caller got level 9, yet the local copy holds the default with level 1: adopting the
    // cloud state does not by itself write it to the preferences.
    EXPECT_EQ(LocalText(), R"({"level":1,"coins":0,"savedAt":0})");
}

TEST_F(CloudSaveTest, AFirstStartWithoutCloudSaveUploadsTheDefault) {
    StartAuth();
    auto got = Reconcile(2);
    ASSERT_TRUE(Settle([&] { return got->settled; }));
    ASSERT_NE(got->save, nullptr);
    EXPECT_EQ(got->save->level, 2);
    // A second wait, because the caller may get its answer before the upload has reached the
    // server.
    ASSERT_TRUE(Settle([&] { return CloudText() != "<none>"; }));
    EXPECT_EQ(CloudText(), R"({"level":2,"coins":0,"savedAt":0})");
}

TEST_F(CloudSaveTest, ASecondStartAnswersTheLocalStateWithoutADownload) {
    StartAuth();
    // The local copy has the lower savedAt, 2 against 5 in the cloud, and is still the one
    // answered: once a local copy exists, the two are not compared.
    Engine::Prefs::Store::Default().SetString("TestSave", R"({"level":4,"coins":1,"savedAt":2})");
    SetCloudText(R"({"level":9,"coins":300,"savedAt":5})");
    server.Requests().Clear();
    auto got = Reconcile();
    ASSERT_TRUE(Settle([&] { return got->settled; }));
    EXPECT_EQ(got->save->level, 4);
    EXPECT_TRUE(server.Requests().Calls("Client/GetUserData").empty());

    // With the back-end gone and the module told so, the same local answer must still come; a
    // start without a network depends on it.
    TakeBackendDown();
    Auth().NotifyAboutDisconnect();
    auto offline = Reconcile();
    ASSERT_TRUE(Settle([&] { return offline->settled; }));
    EXPECT_EQ(offline->save->level, 4);
}

// A cloud save that cannot be read (or fetched) is never replaced by the default state.
struct UnreadableCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other cases.
    const char* name;
    const char* cloudText;
    // Makes the request for the user data fail although the stored text itself may be a good save.
    bool fetchFails;
};

class UnreadableCloudSaveTest : public CloudSaveTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableCloudSaveTest, TheCloudCopyStaysAsItWas) {
    const UnreadableCase& c = GetParam();
    StartAuth();
    SetCloudText(c.cloudText);
    if (c.fetchFails) {
        // Added after StartAuth, and for GetUserData alone, so the login before it succeeds and
        // the server's store stays readable to CloudText.
        server.Faults().Add(
            Fault("Client/GetUserData", FaultKind::ErrorCode, true, 1123, "ServiceUnavailable"));
    }
    auto got = Reconcile(3);
    ASSERT_TRUE(Settle([&] { return got->settled; }));
    ASSERT_NE(got->save, nullptr);
    // The caller still gets a usable state, the default with level 3, and play can go on. What
    // must not happen is that this state is uploaded over the cloud copy.
    EXPECT_EQ(got->save->level, 3);
    // There is no event to wait for when nothing should happen, so some frames are run to give a
    // wrong upload the time to show up.
    SettleFrames();
    server.Faults().Clear();
    EXPECT_EQ(CloudText(), c.cloudText);
    EXPECT_TRUE(server.Requests().Calls("Client/UpdateUserData").empty());
}

// The cases fail at different steps: "level nine" is no JSON, the second is valid JSON with text
// where a number belongs, and the third is a good save that is not delivered. Were its fault to
// have no effect, the answer would be level 9 and not 3.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableCloudSaveTest,
                         ::testing::Values(UnreadableCase{"NotJson", "level nine", false},
                                           UnreadableCase{"WrongTypes", R"({"level":"nine"})", false},
                                           UnreadableCase{"FetchFails", R"({"level":9})", true}),
                         [](const ::testing::TestParamInfo<UnreadableCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

TEST_F(CloudSaveTest, AnUnparsableCloudSaveIsReportedWithItsText) {
    StartAuth();
    SetCloudText("level nine");
    std::string error;
    Auth().DownloadSaveData(&SaveType())->Catch([&](const std::exception_ptr& e) {
        error = Promises::ExceptionMessage(e);
    });
    ASSERT_TRUE(Settle([&] { return !error.empty(); }));
    bool logged = false;
    for (const auto& line : log.Lines(Engine::Log::Level::Error)) {
        // A match at position 0 means the line begins with this text. What follows the line break
        // is left open.
        logged |= line.rfind("PLAYFAB: Cannot parse Playfab save data: level nine \n ", 0) == 0;
    }
    EXPECT_TRUE(logged);
}

TEST_F(CloudSaveTest, UploadsNeedALogin) {
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, true, 1123, "ServiceUnavailable"));
    StartAuth();
    TestSave save;
    std::string error;
    // No frame is run before the check: without a profile the module refuses by itself, at once
    // and with its own message.
    Auth().UploadSaveData(save)->Catch(
        [&](const std::exception_ptr& e) { error = Promises::ExceptionMessage(e); });
    EXPECT_EQ(error, "PLAYFAB: Not logged in");
}

TEST_F(CloudSaveTest, AnUploadWithAKeptProfileButNoLoginYetGetsTheClientsRefusal) {
    // The first run logs in and leaves a profile record behind, which the second start below picks
    // up.
    Start({Link(NETWORK), AuthLink()});
    ASSERT_TRUE(StartedUp());
    BackendApp::Unload();
    driver.Step();
    // Without this the client could still hold the session of the first run, and the upload would
    // go through.
    client_->ForgetAllCredentials();
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, true, 1123, "ServiceUnavailable"));
    StartAuth();
    // A kept profile is enough for LoggedIn, even though the login of this run was refused. The
    // upload therefore passes the module's own check and is stopped by the client, with the
    // client's message.
    ASSERT_TRUE(Auth().LoggedIn());
    TestSave save;
    std::string error;
    Auth().UploadSaveData(save)->Catch(
        [&](const std::exception_ptr& e) { error = Promises::ExceptionMessage(e); });
    ASSERT_TRUE(Settle([&] { return !error.empty(); }));
    EXPECT_EQ(error, Engine::PlayFab::ClientApi::NOT_LOGGED_IN_MESSAGE);
}

}  // namespace
}  // namespace Brevanto::Playfab::Testing
