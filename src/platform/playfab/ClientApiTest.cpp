// The client against the local back-end over loopback: every call's answer, the service's errors
// and injected faults, time limits, calls without a login, the requests checked against the
// published REST description, and credentials kept out of every log line and error text.

#include "platform/playfab/ClientApi.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/Server.h"
#include "platform/engine/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/playfab/CallRecorder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SwaggerSchema.h"
#include "tests/support/TempDir.h"

namespace Engine::PlayFab {
namespace {

using nlohmann::json;
using Testing::CallRecorder;

// Sits between the client and the back-end and keeps what the client never shows: the headers it
// sends and the answers it receives, session tickets included.
class RecordingProxy {
public:
    // One forwarded request with its answer. Everything is held by value, so a snapshot stays
    // usable after the httplib request and response are gone.
    struct Exchange {
        std::string path;
        std::string authorization;  // X-Authorization as sent, empty when absent
        std::string contentType;
        // Body as the back-end sent it, or empty when the back-end gave no answer at all.
        std::string answer;
    };

    // Returns with the proxy already bound and, within the wait below, listening, so BaseUrl() can
    // be handed to a client straight away.
    explicit RecordingProxy(std::string target) : target_(std::move(target)) {
        // The pattern takes a POST to any path. httplib runs this handler on its own worker
        // threads, so several can be in it at once while the test thread reads the list.
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            // A new upstream client for each request leaves no connection state for worker threads
            // to share.
            httplib::Client upstream(target_);
            // Longer than the 10 seconds the fixture gives ClientApi, so on a slow answer the
            // client's own limit runs out before the proxy's.
            upstream.set_read_timeout(30, 0);
            httplib::Headers headers;
            // Forwarded only when present: a login has to reach the back-end with no such header,
            // not with an empty one.
            if (req.has_header("X-Authorization"))
                headers.emplace("X-Authorization", req.get_header_value("X-Authorization"));
            // The result converts to false when the transport fails; an HTTP error status still
            // counts as an answer and is passed on below.
            auto answer = upstream.Post(req.path, headers, req.body, req.get_header_value("Content-Type"));
            // Filled in field order. get_header_value gives an empty string for a missing header,
            // which is how a request without a ticket is recognised later.
            Exchange exchange{req.path, req.get_header_value("X-Authorization"),
                              req.get_header_value("Content-Type"), answer ? answer->body : std::string()};
            {
                // The exchange is stored before the handler returns and the response goes out, so
                // once the client has its answer, Exchanges() already contains it. The block ends
                // the lock before the response is built.
                std::lock_guard guard(lock_);
                exchanges_.push_back(exchange);
            }
            // A dropped upstream connection cannot be passed on as such. The client sees a bare
            // 502 instead, so through the proxy a DropConnection fault takes the "HTTP error
            // without a body" path.
            if (!answer) {
                res.status = 502;
                return;
            }
            // Status and body go back unchanged, so service errors look the same as without the
            // proxy. The content type is always JSON, even for a body that is not.
            res.status = answer->status;
            res.set_content(answer->body, "application/json");
        });
        // Binding happens on the constructing thread, so port_ is set before the listener thread
        // exists and needs no lock. The system picks a free port, which lets test processes run in
        // parallel.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until stop() is called, hence a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only interrupts a running server; one stopped earlier would block in accept.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls every 200 microseconds and gives up after 10 seconds, so a listener that never
        // starts cannot hang the test here.
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // stop() makes listen_after_bind() return and the join waits for that. Both must happen before
    // the members go: the handler uses target_, lock_ and exchanges_, and destroying a joinable
    // std::thread terminates the process.
    ~RecordingProxy() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Returns a copy made under the lock, so callers can iterate while handlers keep appending.
    std::vector<Exchange> Exchanges() const {
        std::lock_guard guard(lock_);
        return exchanges_;
    }

    // Every session ticket and entity token the back-end handed out through this proxy.
    std::set<std::string> Secrets() const {
        // A set, because the same ticket travels with many requests: twenty calls in one session
        // add one entry, and the size tells how many different secrets were seen.
        std::set<std::string> secrets;
        for (const auto& e : Exchanges()) {
            // Taken from the request side as well, and before the body checks, so a ticket counts
            // even when its answer was an error or unreadable.
            if (!e.authorization.empty()) secrets.insert(e.authorization);
            // With exceptions turned off, a body that is not JSON, or is empty, parses to a
            // discarded value. That is not an object, so the next line skips it.
            const json body = json::parse(e.answer, nullptr, false);
            if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) continue;
            const json& data = body["data"];
            // The type is checked first because get<std::string>() throws on any other JSON type.
            if (data.contains("SessionTicket") && data["SessionTicket"].is_string()) {
                secrets.insert(data["SessionTicket"].get<std::string>());
            }
            // The entity token is nested one level deeper: data.EntityToken is an object whose own
            // EntityToken member is the string.
            if (data.contains("EntityToken") && data["EntityToken"].is_object() &&
                data["EntityToken"].contains("EntityToken") &&
                data["EntityToken"]["EntityToken"].is_string()) {
                secrets.insert(data["EntityToken"]["EntityToken"].get<std::string>());
            }
        }
        return secrets;
    }

private:
    std::string target_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Mutable so that the const Exchanges() can take it.
    mutable std::mutex lock_;
    std::vector<Exchange> exchanges_;
};

// googletest builds a new fixture for every test, so each one has its own title data folder,
// back-end, HTTP client and logged-out ClientApi. Control runs from the test thread through
// client_ and http_ to server_, and the server's request list and fault list let a test look at or
// disturb the far end.
class ClientApiBackend : public testing::Test {
protected:
    // The order matters: the title data is on disk before the server starts, and the server's
    // address is known before the client is built on it.
    void SetUp() override {
        MainThread::BindToCurrentThread();
        // Test processes run side by side: the folder name must differ between them.
        std::ofstream(titleDataDir_ / "GameConfig.json") << R"({"speed": 3, "name": "drum"})";
        // A second key beside GameConfig makes key filtering visible: a test asking for GameConfig
        // must get one entry, not two.
        std::ofstream(titleDataDir_ / "Other.json") << R"([1, 2])";

        LocalBackend::ServerOptions options;
        options.titleDataDir = titleDataDir_.string();
        std::string error;
        // A fatal failure here skips the test body, but TearDown() still runs, so it has to cope
        // with client_ still being null.
        ASSERT_TRUE(server_.Start(options, &error)) << error;
        // Returns the caller's player id and the parameter unchanged, so a test can check both who
        // called and what arrived.
        server_.Functions().Register(
            "Echo", [](const std::string& playerId, const json& parameter, LocalBackend::Store&) {
                return json{{"player", playerId}, {"parameter", parameter}};
            });
        // A default-constructed json is null, so this stands for a function that returns nothing.
        server_.Functions().Register(
            "Nothing", [](const std::string&, const json&, LocalBackend::Store&) { return json(); });
        UseBaseUrl(server_.BaseUrl());
    }

    // Takes things down from the caller's end: first the client built on *http_, then the HTTP
    // client, then whatever is still queued for the main thread, and the server last, when no
    // request can reach it any more.
    void TearDown() override {
        client_.reset();
        http_->Shutdown();
        MainThread::Drain();
        server_.Stop();
    }

    // Replaces the whole client, and the new one starts logged out. A test that needs another
    // address must call this before its login; to change settings within a session, use
    // SetSettings() on the existing client.
    void UseBaseUrl(const std::string& baseUrl) {
        Settings settings;
        settings.titleId = "LOCAL";
        settings.baseUrl = baseUrl;
        settings.requestTimeLimitSeconds = 10;
        client_ = std::make_unique<ClientApi>(*http_, settings);
    }

    // Only two flags are set. The others keep their defaults and still go out, as the check of
    // GetUserData being false in the first test shows.
    static GetPlayerCombinedInfoRequestParams InfoParameters() {
        GetPlayerCombinedInfoRequestParams info;
        info.getPlayerProfile = true;
        info.getUserAccountInfo = true;
        return info;
    }

    // Logs in and makes that player the session for all later calls, so tests switch players by
    // calling it again. Failures are recorded with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    LoginResult Login(const std::string& customId, bool create = true) {
        LoginWithCustomIDRequest request;
        request.customId = customId;
        request.createAccount = create;
        request.infoRequestParameters = InfoParameters();
        CallRecorder<LoginResult> call;
        // True means the request was accepted for sending; a call refused on the spot returns
        // false.
        EXPECT_TRUE(client_->LoginWithCustomID(request, call.OnResult(), call.OnError()));
        EXPECT_TRUE(call.Wait());
        EXPECT_TRUE(call.Result()) << (call.Error() ? call.Error()->GenerateErrorReport() : "no answer");
        // After a failure the test goes on with an empty result, so callers must check playFabId
        // before they dereference it.
        return call.Result().value_or(LoginResult{});
    }

    // Runs one call and waits for its answer.
    template <class R, class Request>
    CallRecorder<R> Run(bool (ClientApi::*method)(const Request&, ResultCallback<R>, ErrorCallback),
                        const Request& request) {
        // R and Request are deduced from the member pointer, so callers write only
        // &ClientApi::Method. The request must be of exactly the method's type; a braced list
        // would not deduce.
        CallRecorder<R> call;
        // unique_ptr has no ->* operator, hence get().
        EXPECT_TRUE((client_.get()->*method)(request, call.OnResult(), call.OnError()));
        EXPECT_TRUE(call.Wait());
        return call;
    }

    // Success here means that the service answered the call. A cloud script that failed still
    // passes, because its error is carried inside the result.
    template <class R, class Request>
    R Ok(bool (ClientApi::*method)(const Request&, ResultCallback<R>, ErrorCallback),
         const Request& request) {
        auto call = Run(method, request);
        EXPECT_TRUE(call.Result()) << (call.Error() ? call.Error()->GenerateErrorReport() : "no answer");
        return call.Result().value_or(R{});
    }

    // The mirror of Ok(): a call that unexpectedly succeeds is recorded as a failure, and the
    // caller gets a default PlayFabError to go on with.
    template <class R, class Request>
    PlayFabError Fails(bool (ClientApi::*method)(const Request&, ResultCallback<R>, ErrorCallback),
                       const Request& request) {
        auto call = Run(method, request);
        EXPECT_TRUE(call.Error()) << "the call succeeded";
        return call.Error().value_or(PlayFabError{});
    }

    // Without a parameter, functionParameter stays JSON null. The json argument also accepts plain
    // text, so Script("Echo", "plain") sends a JSON string rather than an object.
    static ExecuteCloudScriptRequest Script(const std::string& name, json parameter = json()) {
        ExecuteCloudScriptRequest request;
        request.functionName = name;
        request.functionParameter = std::move(parameter);
        request.generatePlayStreamEvent = false;
        request.revisionSelection = CloudScriptRevisionOption::Live;
        return request;
    }

    // Every call of the client once, with the answers checked loosely; the detailed checks are in
    // the tests of each call. Used for the request and log checks.
    void RunEveryCall() {
        // Everything up to the last step runs in this account's session, so the login has to come
        // first.
        Login("every-call-device");
        LinkCustomIDRequest linkCustom;
        linkCustom.customId = "every-call-second-id";
        Ok(&ClientApi::LinkCustomID, linkCustom);

        LinkAndroidDeviceIDRequest android;
        android.androidDeviceId = "android-1";
        android.androidDevice = "Pixel";
        android.os = "Android 14";
        Ok(&ClientApi::LinkAndroidDeviceID, android);
        UnlinkAndroidDeviceIDRequest unlinkAndroid;
        unlinkAndroid.androidDeviceId = "android-1";
        // Each unlink follows its own link, because the back-end refuses to unlink an id that the
        // account does not have.
        Ok(&ClientApi::UnlinkAndroidDeviceID, unlinkAndroid);

        LinkIOSDeviceIDRequest ios;
        // Uses the client's own device identifier, so the value it produces goes through the
        // request checks too.
        ios.deviceId = client_->DeviceUniqueIdentifier();
        ios.deviceModel = "iPhone";
        ios.os = "iOS 17";
        Ok(&ClientApi::LinkIOSDeviceID, ios);
        UnlinkIOSDeviceIDRequest unlinkIos;
        unlinkIos.deviceId = ios.deviceId;
        Ok(&ClientApi::UnlinkIOSDeviceID, unlinkIos);

        LinkFacebookAccountRequest facebook;
        facebook.accessToken = "fb-token-every-call";
        Ok(&ClientApi::LinkFacebookAccount, facebook);
        // Frees the Facebook token again, so the login at the end meets a token that belongs to no
        // account.
        Ok(&ClientApi::UnlinkFacebookAccount, UnlinkFacebookAccountRequest{});

        GetPlayerProfileRequest profile;
        // profileConstraints is optional: emplace() creates it and returns a reference, and the
        // next line can then use ->.
        profile.profileConstraints.emplace().showDisplayName = true;
        profile.profileConstraints->showAvatarUrl = true;
        Ok(&ClientApi::GetPlayerProfile, profile);
        UpdateUserTitleDisplayNameRequest name;
        name.displayName = "Every Call";
        Ok(&ClientApi::UpdateUserTitleDisplayName, name);

        GetTitleDataRequest title;
        title.keys = std::vector<std::string>{"GameConfig"};
        Ok(&ClientApi::GetTitleData, title);
        UpdateUserDataRequest write;
        write.data = std::map<std::string, std::string>{{"save_data", R"({"level":3})"}};
        write.permission = UserDataPermission::Public;
        Ok(&ClientApi::UpdateUserData, write);
        GetUserDataRequest read;
        read.keys = std::vector<std::string>{"save_data"};
        Ok(&ClientApi::GetUserData, read);

        Ok(&ClientApi::ExecuteCloudScript, Script("Echo", json{{"a", 1}}));
        // The same call with a bare string, since the parameter may be any JSON value and both
        // forms need checking.
        Ok(&ClientApi::ExecuteCloudScript, Script("Echo", "text parameter"));

        UpdatePlayerStatisticsRequest stats;
        // The third field is the optional one, left absent so that the request goes out without
        // it.
        stats.statistics.push_back({"score", 2123, std::nullopt});
        Ok(&ClientApi::UpdatePlayerStatistics, stats);
        GetLeaderboardRequest board;
        board.statisticName = "score";
        board.maxResultsCount = 100;
        // An explicit 0 is different from leaving the version unset: it has to appear in the
        // request.
        board.version = 0;
        Ok(&ClientApi::GetLeaderboard, board);
        GetFriendLeaderboardRequest friends;
        friends.statisticName = "score";
        friends.maxResultsCount = 100;
        friends.version = 0;
        friends.externalPlatformFriends = ExternalFriendSources::Facebook;
        Ok(&ClientApi::GetFriendLeaderboard, friends);
        GetLeaderboardAroundPlayerRequest around;
        around.statisticName = "score";
        around.maxResultsCount = 1;
        around.version = 0;
        Ok(&ClientApi::GetLeaderboardAroundPlayer, around);

        // Last, because it replaces the session with that of another account.
        LoginWithFacebookRequest facebookLogin;
        facebookLogin.accessToken = "fb-token-every-call";
        // Needed because the token was unlinked above: without creation this login would end in
        // AccountNotFound.
        facebookLogin.createAccount = true;
        facebookLogin.infoRequestParameters = InfoParameters();
        Ok(&ClientApi::LoginWithFacebook, facebookLogin);
    }

    ::Test::TempDir titleDataDirHolder_{"playfab-title-data"};
    // Must stay below the holder: members are initialised in declaration order and this one reads
    // it.
    std::filesystem::path titleDataDir_ = titleDataDirHolder_.Path();
    ::Test::LogCapture log_;
    LocalBackend::Server server_;
    // Declared before client_, so it is destroyed after the client that refers to it, whatever
    // TearDown() did.
    std::unique_ptr<Net::HttpClient> http_ = std::make_unique<Net::HttpClient>();
    std::unique_ptr<ClientApi> client_;
};

TEST_F(ClientApiBackend, LoginByCustomIdCreatesTheAccountOnceAndBringsTheCombinedInfo) {
    EXPECT_FALSE(client_->IsClientLoggedIn());
    const LoginResult first = Login("device-A");
    EXPECT_TRUE(first.newlyCreated);
    // Fatal, because the id is dereferenced below.
    ASSERT_TRUE(first.playFabId);
    EXPECT_TRUE(client_->IsClientLoggedIn());
    EXPECT_EQ(client_->PlayFabId(), *first.playFabId);
    ASSERT_TRUE(first.infoResultPayload);
    // As the service: no profile yet for the player this login made.
    EXPECT_FALSE(first.infoResultPayload->playerProfile);
    ASSERT_TRUE(first.infoResultPayload->accountInfo);
    // An account known only by a custom id has no Facebook part, so the field must be absent
    // rather than present and empty.
    EXPECT_FALSE(first.infoResultPayload->accountInfo->facebookInfo);

    const LoginResult again = Login("device-A");
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(again.playFabId, first.playFabId);
    // The second login finds an existing player, and now the profile is part of the payload.
    ASSERT_TRUE(again.infoResultPayload && again.infoResultPayload->playerProfile);
    EXPECT_EQ(again.infoResultPayload->playerProfile->playerId, first.playFabId);

    // The request carried the combined-info flags and the title id from the settings.
    const auto logins = server_.Requests().Calls("Client/LoginWithCustomID");
    // One entry per Login() call above. Fatal because logins[0] is indexed next.
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0].body.at("TitleId"), "LOCAL");
    EXPECT_EQ(logins[0].body.at("CustomId"), "device-A");
    EXPECT_EQ(logins[0].body.at("CreateAccount"), true);
    EXPECT_EQ(logins[0].body.at("InfoRequestParameters").at("GetPlayerProfile"), true);
    EXPECT_EQ(logins[0].body.at("InfoRequestParameters").at("GetUserAccountInfo"), true);
    // A flag that was never set is sent as an explicit false, not left out.
    EXPECT_EQ(logins[0].body.at("InfoRequestParameters").at("GetUserData"), false);
}

TEST_F(ClientApiBackend, LoginOfAnUnknownIdWithoutCreationIsTheServicesAccountNotFound) {
    LoginWithCustomIDRequest request;
    request.customId = "never-seen";
    request.createAccount = false;
    auto call = Run(&ClientApi::LoginWithCustomID, request);
    ASSERT_TRUE(call.Error());
    EXPECT_EQ(call.Error()->error, PlayFabErrorCode::AccountNotFound);
    EXPECT_EQ(call.Error()->errorName, "AccountNotFound");
    // The status of a real HTTP answer. Failures without any answer report 0 instead.
    EXPECT_EQ(call.Error()->httpCode, 400);
    EXPECT_FALSE(call.Error()->errorMessage.empty());
    // A refused login must leave no half-made session behind.
    EXPECT_FALSE(client_->IsClientLoggedIn());
}

TEST_F(ClientApiBackend, CallsNeedingALoginFailInsideTheCallWithoutOne) {
    using Attempt = std::function<bool(ClientApi&, ErrorCallback)>;
    // The name does double duty: it labels failures and, behind "/Client/", is the endpoint the
    // error must report. The empty braces in place of the result callback pass an empty function,
    // since no result can arrive.
    const std::vector<std::pair<const char*, Attempt>> attempts = {
        {"LinkCustomID",
         [](ClientApi& c, ErrorCallback e) {
             return c.LinkCustomID({"x", {}}, {}, e);
         }},
        {"LinkAndroidDeviceID",
         [](ClientApi& c, ErrorCallback e) { return c.LinkAndroidDeviceID({}, {}, e); }},
        {"UnlinkAndroidDeviceID",
         [](ClientApi& c, ErrorCallback e) { return c.UnlinkAndroidDeviceID({}, {}, e); }},
        {"LinkIOSDeviceID", [](ClientApi& c, ErrorCallback e) { return c.LinkIOSDeviceID({}, {}, e); }},
        {"UnlinkIOSDeviceID", [](ClientApi& c, ErrorCallback e) { return c.UnlinkIOSDeviceID({}, {}, e); }},
        {"LinkFacebookAccount",
         [](ClientApi& c, ErrorCallback e) { return c.LinkFacebookAccount({}, {}, e); }},
        {"UnlinkFacebookAccount",
         [](ClientApi& c, ErrorCallback e) { return c.UnlinkFacebookAccount({}, {}, e); }},
        {"GetPlayerProfile", [](ClientApi& c, ErrorCallback e) { return c.GetPlayerProfile({}, {}, e); }},
        {"UpdateUserTitleDisplayName",
         [](ClientApi& c, ErrorCallback e) { return c.UpdateUserTitleDisplayName({"Name"}, {}, e); }},
        {"GetTitleData", [](ClientApi& c, ErrorCallback e) { return c.GetTitleData({}, {}, e); }},
        {"GetUserData", [](ClientApi& c, ErrorCallback e) { return c.GetUserData({}, {}, e); }},
        {"UpdateUserData", [](ClientApi& c, ErrorCallback e) { return c.UpdateUserData({}, {}, e); }},
        {"ExecuteCloudScript",
         [](ClientApi& c, ErrorCallback e) { return c.ExecuteCloudScript(Script("Echo"), {}, e); }},
        {"UpdatePlayerStatistics",
         [](ClientApi& c, ErrorCallback e) { return c.UpdatePlayerStatistics({}, {}, e); }},
        {"GetLeaderboard", [](ClientApi& c, ErrorCallback e) { return c.GetLeaderboard({}, {}, e); }},
        {"GetFriendLeaderboard",
         [](ClientApi& c, ErrorCallback e) { return c.GetFriendLeaderboard({}, {}, e); }},
        {"GetLeaderboardAroundPlayer",
         [](ClientApi& c, ErrorCallback e) { return c.GetLeaderboardAroundPlayer({}, {}, e); }},
    };
    auto check = [&](const char* when) {
        for (const auto& [name, attempt] : attempts) {
            std::optional<PlayFabError> error;
            // The lambda stores into a local of this loop pass, which works only because the
            // client reports this error before the call returns.
            EXPECT_FALSE(attempt(*client_, [&](const PlayFabError& e) { error = e; })) << name << " " << when;
            // ASSERT inside a lambda leaves only the lambda, so the rest of this round is skipped
            // but the test itself continues.
            ASSERT_TRUE(error) << name << " " << when;
            EXPECT_EQ(error->error, PlayFabErrorCode::NotAuthenticated) << name;
            EXPECT_EQ(error->ErrorCode(), 1074) << name;
            EXPECT_EQ(error->errorMessage, ClientApi::NOT_LOGGED_IN_MESSAGE) << name;
            EXPECT_EQ(error->apiEndpoint, std::string("/Client/") + name);
        }
    };

    check("before any login");
    Login("device-B");
    // The login itself was recorded by the server; clearing it lets the final count of zero speak
    // for the round that follows.
    server_.Requests().Clear();
    // Must take away the ticket and the player id together, after which the client behaves as if
    // it had never logged in.
    client_->ForgetAllCredentials();
    EXPECT_FALSE(client_->IsClientLoggedIn());
    EXPECT_EQ(client_->PlayFabId(), "");
    check("after the credentials were forgotten");

    // Nothing was waiting in the main-thread queue: the errors came straight from the calls. The
    // next two checks show that no request went out and none is counted as pending.
    EXPECT_EQ(MainThread::Drain(), 0);
    EXPECT_EQ(server_.Requests().Size(), 0u);
    EXPECT_EQ(client_->PendingRequests(), 0);
}

TEST_F(ClientApiBackend, LinkedIdsLogIntoTheSameAccount) {
    const LoginResult owner = Login("device-C");

    LinkCustomIDRequest link;
    link.customId = "device-C-new";
    Ok(&ClientApi::LinkCustomID, link);
    // Creation is off, so this succeeds only if the link really exists; with creation on, a broken
    // link would quietly produce a new account.
    EXPECT_EQ(Login("device-C-new", false).playFabId, owner.playFabId);

    // Tells the back-end which Facebook id and name stand behind this token, so the account info
    // below can be compared with known values.
    server_.SetFacebookIdentity("fb-token-C", "fb-id-C", "Cleo Example");
    LinkFacebookAccountRequest facebook;
    facebook.accessToken = "fb-token-C";
    Ok(&ClientApi::LinkFacebookAccount, facebook);

    LoginWithFacebookRequest facebookLogin;
    // createAccount is not set, and the AccountNotFound expected after the unlink depends on that.
    facebookLogin.accessToken = "fb-token-C";
    facebookLogin.infoRequestParameters = InfoParameters();
    const LoginResult viaFacebook = Ok(&ClientApi::LoginWithFacebook, facebookLogin);
    EXPECT_EQ(viaFacebook.playFabId, owner.playFabId);
    ASSERT_TRUE(viaFacebook.infoResultPayload && viaFacebook.infoResultPayload->accountInfo &&
                viaFacebook.infoResultPayload->accountInfo->facebookInfo);
    EXPECT_EQ(viaFacebook.infoResultPayload->accountInfo->facebookInfo->facebookId, "fb-id-C");
    EXPECT_EQ(viaFacebook.infoResultPayload->accountInfo->facebookInfo->fullName, "Cleo Example");

    // The Facebook login made the owner the current session again, so this unlinks from the right
    // account.
    Ok(&ClientApi::UnlinkFacebookAccount, UnlinkFacebookAccountRequest{});
    const PlayFabError gone = Fails(&ClientApi::LoginWithFacebook, facebookLogin);
    EXPECT_EQ(gone.error, PlayFabErrorCode::AccountNotFound);

    // Device ids: linked once, refused for a second account, unlinked.
    Login("device-C");
    LinkAndroidDeviceIDRequest android;
    android.androidDeviceId = "android-C";
    android.androidDevice = "Pixel";
    Ok(&ClientApi::LinkAndroidDeviceID, android);
    LinkIOSDeviceIDRequest ios;
    ios.deviceId = "ios-C";
    Ok(&ClientApi::LinkIOSDeviceID, ios);

    Login("device-D");
    // The same request that succeeded for device-C, now sent by another player: a claimed device
    // is refused, not moved over.
    EXPECT_EQ(Fails(&ClientApi::LinkAndroidDeviceID, android).errorName, "LinkedDeviceAlreadyClaimed");
    UnlinkIOSDeviceIDRequest unlinkIos;
    unlinkIos.deviceId = "ios-C";
    // Unlinking looks only at the caller's own links, so an id held by device-C counts as not
    // linked for device-D.
    EXPECT_EQ(Fails(&ClientApi::UnlinkIOSDeviceID, unlinkIos).errorName, "DeviceNotLinked");

    // Back to the owner. Both unlinks succeeding also proves that the other player's refused calls
    // left the links alone.
    Login("device-C");
    UnlinkAndroidDeviceIDRequest unlinkAndroid;
    unlinkAndroid.androidDeviceId = "android-C";
    Ok(&ClientApi::UnlinkAndroidDeviceID, unlinkAndroid);
    Ok(&ClientApi::UnlinkIOSDeviceID, unlinkIos);
}

TEST_F(ClientApiBackend, DisplayNameAndProfile) {
    const LoginResult login = Login("device-E");
    UpdateUserTitleDisplayNameRequest rename;
    rename.displayName = "Ellie";
    EXPECT_EQ(Ok(&ClientApi::UpdateUserTitleDisplayName, rename).displayName, "Ellie");

    GetPlayerProfileRequest request;
    request.profileConstraints.emplace().showDisplayName = true;
    const GetPlayerProfileResult profile = Ok(&ClientApi::GetPlayerProfile, request);
    ASSERT_TRUE(profile.playerProfile);
    EXPECT_EQ(profile.playerProfile->playerId, login.playFabId);
    EXPECT_EQ(profile.playerProfile->displayName, "Ellie");

    // One character is below the service's minimum length, so this is refused by the back-end and
    // not by the client.
    rename.displayName = "E";
    const PlayFabError tooShort = Fails(&ClientApi::UpdateUserTitleDisplayName, rename);
    EXPECT_EQ(tooShort.error, PlayFabErrorCode::InvalidParams);
    EXPECT_FALSE(tooShort.errorDetails.empty());
    // The report must name the offending field, which it can only take from errorDetails.
    EXPECT_NE(tooShort.GenerateErrorReport().find("DisplayName"), std::string::npos)
        << tooShort.GenerateErrorReport();
}

TEST_F(ClientApiBackend, TitleDataAndUserData) {
    Login("device-F");
    GetTitleDataRequest title;
    title.keys = std::vector<std::string>{"GameConfig", "Missing"};
    const GetTitleDataResult config = Ok(&ClientApi::GetTitleData, title);
    ASSERT_TRUE(config.data);
    // Two keys asked, one returned: an unknown key is left out rather than returned empty, and
    // Other.json, which was not asked for, stays out.
    EXPECT_EQ(config.data->size(), 1u);
    // Compared as parsed JSON, so spacing and member order in the text do not matter.
    EXPECT_EQ(json::parse(config.data->at("GameConfig")), json::parse(R"({"speed": 3, "name": "drum"})"));

    UpdateUserDataRequest write;
    write.data = std::map<std::string, std::string>{{"save_data", R"({"level":3})"}};
    write.permission = UserDataPermission::Public;
    const UpdateUserDataResult written = Ok(&ClientApi::UpdateUserData, write);

    GetUserDataRequest read;
    read.keys = std::vector<std::string>{"save_data", "never_written"};
    const GetUserDataResult data = Ok(&ClientApi::GetUserData, read);
    // Nothing was written between the two calls, so the read must report the version that the
    // write produced.
    EXPECT_EQ(data.dataVersion, written.dataVersion);
    ASSERT_TRUE(data.data);
    ASSERT_EQ(data.data->count("save_data"), 1u);
    // Compared as raw text, unlike the title data: a user data value is a plain string and must
    // come back exactly as written.
    EXPECT_EQ(data.data->at("save_data").value, R"({"level":3})");
    EXPECT_EQ(data.data->at("save_data").permission, UserDataPermission::Public);
    EXPECT_FALSE(data.data->at("save_data").lastUpdated.empty());
    EXPECT_EQ(data.data->count("never_written"), 0u);
}

TEST_F(ClientApiBackend, CloudScriptAnswersAndScriptErrors) {
    const LoginResult login = Login("device-G");
    const ExecuteCloudScriptResult echo =
        Ok(&ClientApi::ExecuteCloudScript, Script("Echo", json{{"amount", 5}}));
    EXPECT_FALSE(echo.error);
    // The extra parentheses keep the commas inside the braces from being taken as macro argument
    // separators.
    EXPECT_EQ(echo.functionResult, (json{{"player", *login.playFabId}, {"parameter", {{"amount", 5}}}}));

    EXPECT_EQ(Ok(&ClientApi::ExecuteCloudScript, Script("Echo", "plain")).functionResult.at("parameter"),
              "plain");
    EXPECT_TRUE(Ok(&ClientApi::ExecuteCloudScript, Script("Nothing")).functionResult.is_null());

    // Ok(), not Fails(): an unknown function is a successful HTTP call whose result carries the
    // script error.
    const ExecuteCloudScriptResult missing = Ok(&ClientApi::ExecuteCloudScript, Script("Misspelt"));
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->error, "CloudScriptNotFound");

    // Pairs a fault with the way its result must look, since some of these faults set an error and
    // others only change functionResult.
    struct FaultCase {
        LocalBackend::FaultKind kind;
        std::function<void(const ExecuteCloudScriptResult&)> check;
    };
    const FaultCase cases[] = {
        {LocalBackend::FaultKind::ScriptException,
         [](const ExecuteCloudScriptResult& r) {
             ASSERT_TRUE(r.error);
             EXPECT_EQ(r.error->error, "JavascriptException");
         }},
        {LocalBackend::FaultKind::ResultAbsent,
         [](const ExecuteCloudScriptResult& r) {
             EXPECT_FALSE(r.error);
             EXPECT_TRUE(r.functionResult.is_null());
         }},
        {LocalBackend::FaultKind::ResultNull,
         [](const ExecuteCloudScriptResult& r) { EXPECT_TRUE(r.functionResult.is_null()); }},
        {LocalBackend::FaultKind::ResultBareString,
         [](const ExecuteCloudScriptResult& r) { EXPECT_TRUE(r.functionResult.is_string()); }},
        {LocalBackend::FaultKind::ResultWrongShape,
         [](const ExecuteCloudScriptResult& r) {
             // The client hands over whatever JSON came back without judging its shape; checking
             // it is up to the caller.
             EXPECT_EQ(r.functionResult, json::array({1, 2, 3}));
         }},
    };
    for (const FaultCase& c : cases) {
        LocalBackend::Fault fault;
        fault.target = "fn:Echo";
        fault.kind = c.kind;
        // Not sticky and never cleared, so each case relies on the single call below to use up its
        // fault before the next one is added.
        server_.Faults().Add(fault);
        // Without the trace a failure would point into a lambda without saying which fault was
        // active.
        SCOPED_TRACE(LocalBackend::FaultKindName(c.kind));
        c.check(Ok(&ClientApi::ExecuteCloudScript, Script("Echo", json{{"amount", 5}})));
    }
}

TEST_F(ClientApiBackend, StatisticsAndLeaderboards) {
    const std::string players[] = {"device-H1", "device-H2", "device-H3"};
    // Deliberately not in order: ranked they are 30, 20, 10, that is ids[1], ids[2], ids[0], so a
    // board in login order would fail.
    const int32_t scores[] = {10, 30, 20};
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(Login(players[i]).playFabId.value_or(""));
        UpdatePlayerStatisticsRequest stats;
        stats.statistics.push_back({"score", scores[i], std::nullopt});
        Ok(&ClientApi::UpdatePlayerStatistics, stats);
    }

    GetLeaderboardRequest board;
    board.statisticName = "score";
    // Smaller than the number of players, so the 10-point row must be cut off.
    board.maxResultsCount = 2;
    board.version = 0;
    const GetLeaderboardResult top = Ok(&ClientApi::GetLeaderboard, board);
    ASSERT_TRUE(top.leaderboard);
    ASSERT_EQ(top.leaderboard->size(), 2u);
    // Positions count from 0.
    EXPECT_EQ(top.leaderboard->at(0).position, 0);
    EXPECT_EQ(top.leaderboard->at(0).statValue, 30);
    EXPECT_EQ(top.leaderboard->at(0).playFabId, ids[1]);
    EXPECT_EQ(top.leaderboard->at(1).position, 1);
    EXPECT_EQ(top.leaderboard->at(1).statValue, 20);

    // The last login was the third player (20 points: second place).
    GetLeaderboardAroundPlayerRequest around;
    around.statisticName = "score";
    // A window of one row leaves only the player, at position 1 between 30 points (0) and 10
    // points (2).
    around.maxResultsCount = 1;
    around.version = 0;
    const GetLeaderboardAroundPlayerResult own = Ok(&ClientApi::GetLeaderboardAroundPlayer, around);
    ASSERT_TRUE(own.leaderboard);
    ASSERT_EQ(own.leaderboard->size(), 1u);
    EXPECT_EQ(own.leaderboard->at(0).playFabId, ids[2]);
    EXPECT_EQ(own.leaderboard->at(0).position, 1);

    GetFriendLeaderboardRequest friends;
    friends.statisticName = "score";
    friends.maxResultsCount = 100;
    friends.version = 0;
    friends.externalPlatformFriends = ExternalFriendSources::Facebook;
    const GetLeaderboardResult friendRows = Ok(&ClientApi::GetFriendLeaderboard, friends);
    ASSERT_TRUE(friendRows.leaderboard);
    ASSERT_FALSE(friendRows.leaderboard->empty());
    // This player has no linked friends, yet the board is not empty: it includes the caller's own
    // row.
    EXPECT_EQ(friendRows.leaderboard->at(0).playFabId, ids[2]);

    const auto sent = server_.Requests().Calls("Client/GetFriendLeaderboard");
    ASSERT_EQ(sent.size(), 1u);
    // Zero must not be dropped as if it were unset, and the enum travels by name, not by number.
    EXPECT_EQ(sent[0].body.at("Version"), 0);
    EXPECT_EQ(sent[0].body.at("ExternalPlatformFriends"), "Facebook");
}

TEST_F(ClientApiBackend, ServiceErrorsAndTransportFaultsArriveInTheServicesErrorForm) {
    Login("device-I");
    // The first half describes the fault to inject, the second what the client must report.
    // Transport faults leave errorCode at 0 and errorName empty.
    struct Case {
        const char* name;
        LocalBackend::FaultKind kind;
        int errorCode;
        const char* errorName;
        int httpStatus;
        PlayFabErrorCode expected;
        // The HTTP status the client saw: 0 when the connection dropped before any answer, but 200
        // for NotJson, where the answer arrived and only its body was unusable.
        int expectedHttp;
        // Only the start is compared, because the rest may hold transport details; an empty string
        // accepts any message.
        const char* messageStart;
    };
    using K = LocalBackend::FaultKind;
    const Case cases[] = {
        {"ServiceError", K::ErrorCode, 1089, "NotAuthorized", 403, PlayFabErrorCode::NotAuthorized, 403, ""},
        {"ServiceUnavailableError", K::ErrorCode, 1123, "ServiceUnavailable", 503,
         PlayFabErrorCode::ServiceUnavailable, 503, ""},
        {"Dropped", K::DropConnection, 0, "", 0, PlayFabErrorCode::ServiceUnavailable, 0,
         "Cannot reach the service: "},
        {"NotJson", K::NotJson, 0, "", 0, PlayFabErrorCode::ServiceUnavailable, 200,
         "The service's answer is not JSON"},
        {"StatusOnly", K::HttpStatusNoBody, 0, "", 502, PlayFabErrorCode::ServiceUnavailable, 502,
         "The service answered HTTP 502 without an error body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalBackend::Fault fault;
        fault.target = "Client/GetTitleData";
        fault.kind = c.kind;
        fault.errorCode = c.errorCode;
        fault.errorName = c.errorName;
        fault.httpStatus = c.httpStatus;
        // Sticky: the HTTP layer may resend a request whose kept-alive connection was dropped.
        fault.sticky = true;
        server_.Faults().Add(fault);

        const PlayFabError error = Fails(&ClientApi::GetTitleData, GetTitleDataRequest{});
        // A sticky fault would otherwise hit the next case and the final successful call as well.
        server_.Faults().Clear();
        EXPECT_EQ(error.error, c.expected);
        EXPECT_EQ(error.httpCode, c.expectedHttp);
        EXPECT_EQ(error.apiEndpoint, "/Client/GetTitleData");
        if (c.errorName[0] != '\0') {
            EXPECT_EQ(error.errorName, c.errorName);
        }
        // Covers both the service's own 1123 and the errors the client makes up for transport
        // faults, so callers can handle them alike.
        if (c.expected == PlayFabErrorCode::ServiceUnavailable) {
            EXPECT_EQ(error.errorName, "ServiceUnavailable");
        }
        // rfind with position 0 tries only a match at the very start, so a result of 0 means the
        // message begins with messageStart.
        EXPECT_EQ(error.errorMessage.rfind(c.messageStart, 0), 0u) << error.errorMessage;
        // The session survives every fault.
        EXPECT_TRUE(client_->IsClientLoggedIn());
    }
    // And the next call goes through.
    Ok(&ClientApi::GetTitleData, GetTitleDataRequest{});
}

TEST_F(ClientApiBackend, ALoginWithoutPayloadStillLogsIn) {
    LocalBackend::Fault fault;
    fault.target = "Client/LoginWithCustomID";
    fault.kind = LocalBackend::FaultKind::LoginWithoutPayload;
    server_.Faults().Add(fault);
    const LoginResult login = Login("device-J");
    // The missing payload must show up as an absent optional, not as an error: the ticket alone is
    // enough for a session.
    EXPECT_FALSE(login.infoResultPayload);
    EXPECT_TRUE(client_->IsClientLoggedIn());
}

TEST_F(ClientApiBackend, AnAnswerLaterThanTheTimeLimitIsServiceUnavailable) {
    Login("device-K");
    Settings settings = client_->GetSettings();
    settings.requestTimeLimitSeconds = 0.3;
    // Changing the settings keeps the session, so GetUserData below still goes out with a ticket.
    client_->SetSettings(settings);
    LocalBackend::Fault fault;
    fault.target = "Client/GetUserData";
    fault.kind = LocalBackend::FaultKind::Delay;
    // Ten times the limit of 0.3 seconds, so even a slow machine cannot mistake one for the other.
    fault.delayMs = 3000;
    server_.Faults().Add(fault);

    const PlayFabError late = Fails(&ClientApi::GetUserData, GetUserDataRequest{});
    EXPECT_EQ(late.error, PlayFabErrorCode::ServiceUnavailable);
    EXPECT_EQ(late.errorName, "ServiceUnavailable");
    // No answer arrived within the limit, so there is no HTTP status to report; a timeout looks
    // like an unreachable service.
    EXPECT_EQ(late.httpCode, 0);
    EXPECT_EQ(late.errorMessage.rfind("Cannot reach the service: ", 0), 0u) << late.errorMessage;
    // The timed-out request is no longer counted, although the back-end may still be holding its
    // delayed answer.
    EXPECT_EQ(client_->PendingRequests(), 0);
    EXPECT_TRUE(client_->IsClientLoggedIn());

    // A delayed answer within the limit is just an answer.
    settings.requestTimeLimitSeconds = 10;
    client_->SetSettings(settings);
    // 50 ms against a limit of 10 seconds: the same kind of fault, now far inside the limit.
    fault.delayMs = 50;
    server_.Faults().Add(fault);
    Ok(&ClientApi::GetUserData, GetUserDataRequest{});
}

TEST_F(ClientApiBackend, EveryRequestMatchesThePublishedDescription) {
    RunEveryCall();
    // Two requests the scenario does not make: a refused login and an unknown function.
    LoginWithCustomIDRequest refused;
    refused.customId = "nobody";
    refused.createAccount = false;
    Fails(&ClientApi::LoginWithCustomID, refused);
    Ok(&ClientApi::ExecuteCloudScript, Script("Misspelt"));

    std::set<std::string> paths;
    for (const auto& entry : server_.Requests().Entries()) {
        std::string why;
        // Checks each request as the server received it, so serialisation is covered as well. The
        // reason and the body are printed because the loop runs over many requests.
        EXPECT_TRUE(::Test::SwaggerSchema::ValidateRequest(entry.path, entry.body, &why))
            << entry.path << ": " << why << "\n"
            << entry.body.dump();
        paths.insert(entry.path);
    }
    const std::set<std::string> expected = {"/Client/LoginWithCustomID",
                                            "/Client/LoginWithFacebook",
                                            "/Client/LinkCustomID",
                                            "/Client/LinkAndroidDeviceID",
                                            "/Client/UnlinkAndroidDeviceID",
                                            "/Client/LinkIOSDeviceID",
                                            "/Client/UnlinkIOSDeviceID",
                                            "/Client/LinkFacebookAccount",
                                            "/Client/UnlinkFacebookAccount",
                                            "/Client/GetPlayerProfile",
                                            "/Client/UpdateUserTitleDisplayName",
                                            "/Client/GetTitleData",
                                            "/Client/UpdateUserData",
                                            "/Client/GetUserData",
                                            "/Client/ExecuteCloudScript",
                                            "/Client/UpdatePlayerStatistics",
                                            "/Client/GetLeaderboard",
                                            "/Client/GetFriendLeaderboard",
                                            "/Client/GetLeaderboardAroundPlayer"};
    // Equality works both ways: it fails when a listed call was not made and when a call went to a
    // path that is not listed. Recorded paths have a leading slash, while fault targets and
    // Calls() are given without one.
    EXPECT_EQ(paths, expected);
}

TEST_F(ClientApiBackend, TicketsTravelOnlyInTheAuthorizationHeaderAndReachNoLogLine) {
    RecordingProxy proxy(server_.BaseUrl());
    // Has to come before the first login, because it builds a new client without a session;
    // afterwards every request passes through the proxy.
    UseBaseUrl(proxy.BaseUrl());
    RunEveryCall();

    // Errors of every kind, whose texts the recorder writes to the log.
    UpdateUserTitleDisplayNameRequest tooShort;
    tooShort.displayName = "E";
    Fails(&ClientApi::UpdateUserTitleDisplayName, tooShort);
    // One fault for each way an error text can be built: from the service's error, from an
    // unreadable body and from a bare status. The dropped connection happens behind the proxy and
    // reaches the client as a 502.
    for (auto kind : {LocalBackend::FaultKind::ErrorCode, LocalBackend::FaultKind::NotJson,
                      LocalBackend::FaultKind::HttpStatusNoBody, LocalBackend::FaultKind::DropConnection}) {
        LocalBackend::Fault fault;
        fault.target = "Client/GetUserData";
        fault.kind = kind;
        server_.Faults().Add(fault);
        Fails(&ClientApi::GetUserData, GetUserDataRequest{});
    }

    const auto exchanges = proxy.Exchanges();
    ASSERT_FALSE(exchanges.empty());
    for (const auto& e : exchanges) {
        const bool login = e.path == "/Client/LoginWithCustomID" || e.path == "/Client/LoginWithFacebook";
        // Both sides must agree: logins carry no ticket and all other calls carry one. The
        // Facebook login is the sharper case, since it runs while a session already exists.
        EXPECT_EQ(e.authorization.empty(), login) << e.path;
        // Only the start is compared, so a charset after the media type is allowed.
        EXPECT_EQ(e.contentType.rfind("application/json", 0), 0u) << e.path << " " << e.contentType;
    }
    const std::set<std::string> secrets = proxy.Secrets();
    // Fatal, because with no secrets collected the search below would pass without checking
    // anything.
    ASSERT_GE(secrets.size(), 2u);  // the two logins' tickets at least

    // The capture is a fixture member, so it covers the whole test, including the lines written
    // while the server and the client were set up.
    const auto lines = log_.Entries();
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        for (const auto& secret : secrets) {
            // Every line is searched for every secret as a substring, so a ticket inside a longer
            // message is found too.
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
}

}  // namespace
}  // namespace Engine::PlayFab
