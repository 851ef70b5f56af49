// The client against answers that a well-behaved back-end never gives: malformed data, missing
// credentials, echoed secrets, nothing listening. Served by a fixed-reply loopback server.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/playfab/CallRecorder.h"
#include "platform/playfab/ClientApi.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestHttpServer.h"

namespace Engine::PlayFab {
namespace {

using Testing::CallRecorder;

constexpr const char* TICKET = "CRAFTED-TICKET-0123456789";
constexpr const char* ENTITY = "CRAFTED-ENTITY-9876543210";

class ClientApiAnswer : public testing::Test {
protected:
    void SetUp() override {
        MainThread::BindToCurrentThread();
        Settings settings;
        settings.titleId = "LOCAL";
        settings.baseUrl = server_.BaseUrl();
        settings.requestTimeLimitSeconds = 5;
        client_ = std::make_unique<ClientApi>(*http_, settings);
    }

    void TearDown() override {
        client_.reset();
        http_->Shutdown();
        MainThread::Drain();
    }

    void Route(const std::string& call, int status, const std::string& body) {
        server_.SetRoute("/Client/" + call, {status, body, "application/json", {}});
    }

    static std::string Envelope(const std::string& data) {
        return R"({"code":200,"status":"OK","data":)" + data + "}";
    }

    void LogIn() {
        Route("LoginWithCustomID", 200,
              Envelope(std::string(R"({"SessionTicket":")") + TICKET +
                       R"(","PlayFabId":"P1","NewlyCreated":false,)" + R"("EntityToken":{"EntityToken":")" +
                       ENTITY + R"("}})"));
        CallRecorder<LoginResult> login;
        LoginWithCustomIDRequest request;
        request.customId = "device";
        client_->LoginWithCustomID(request, login.OnResult(), login.OnError());
        ASSERT_TRUE(login.Wait());
        ASSERT_TRUE(login.Result()) << login.Error()->GenerateErrorReport();
        ASSERT_TRUE(client_->IsClientLoggedIn());
        EXPECT_EQ(client_->PlayFabId(), "P1");
    }

    void ExpectNoSecretLogged() {
        for (const auto& entry : log_.Entries()) {
            EXPECT_EQ(entry.text.find(TICKET), std::string::npos) << entry.text;
            EXPECT_EQ(entry.text.find(ENTITY), std::string::npos) << entry.text;
        }
    }

    ::Test::LogCapture log_;
    ::Test::TestHttpServer server_;
    std::unique_ptr<Net::HttpClient> http_ = std::make_unique<Net::HttpClient>();
    std::unique_ptr<ClientApi> client_;
};

TEST_F(ClientApiAnswer, ALoginAnswerWithoutTicketOrWithBadDataLeavesTheClientLoggedOut) {
    struct Case {
        const char* data;
        const char* message;
    };
    const Case cases[] = {
        {R"({"PlayFabId":"P1","NewlyCreated":true})", "The service's login answer has no session ticket"},
        {R"({"SessionTicket":"","NewlyCreated":true})", "The service's login answer has no session ticket"},
        {R"({"SessionTicket":"CRAFTED-TICKET-0123456789","NewlyCreated":"yes"})",
         "The service's answer is invalid: data.NewlyCreated: expected a boolean, got string"},
        {R"({"SessionTicket":"CRAFTED-TICKET-0123456789","InfoResultPayload":{"PlayerProfile":[]}})",
         "The service's answer is invalid: data.InfoResultPayload.PlayerProfile: expected an object, got "
         "array"},
    };
    for (const Case& c : cases) {
        Route("LoginWithCustomID", 200, Envelope(c.data));
        CallRecorder<LoginResult> login;
        LoginWithCustomIDRequest request;
        request.customId = "device";
        ASSERT_TRUE(client_->LoginWithCustomID(request, login.OnResult(), login.OnError()));
        ASSERT_TRUE(login.Wait()) << c.data;
        ASSERT_TRUE(login.Error()) << c.data;
        EXPECT_FALSE(login.Result());
        EXPECT_EQ(login.Error()->error, PlayFabErrorCode::ServiceUnavailable);
        EXPECT_EQ(login.Error()->errorMessage, c.message);
        EXPECT_FALSE(client_->IsClientLoggedIn()) << c.data;
    }
    ExpectNoSecretLogged();
}

TEST_F(ClientApiAnswer, AnswersThatDoNotFitTheirRecordBecomeServiceUnavailable) {
    LogIn();
    Route("GetUserData", 200, Envelope(R"({"Data":{"save_data":{"Value":"x"}},"DataVersion":1})"));
    CallRecorder<GetUserDataResult> read;
    client_->GetUserData({}, read.OnResult(), read.OnError());
    ASSERT_TRUE(read.Wait());
    ASSERT_TRUE(read.Error());
    EXPECT_EQ(read.Error()->error, PlayFabErrorCode::ServiceUnavailable);
    EXPECT_EQ(read.Error()->errorMessage,
              "The service's answer is invalid: data.Data.save_data.LastUpdated: required field is missing");

    Route("GetLeaderboard", 200, Envelope(R"({"Leaderboard":[{"Position":"first","StatValue":1}]})"));
    CallRecorder<GetLeaderboardResult> board;
    client_->GetLeaderboard({}, board.OnResult(), board.OnError());
    ASSERT_TRUE(board.Wait());
    ASSERT_TRUE(board.Error());
    EXPECT_EQ(
        board.Error()->errorMessage,
        "The service's answer is invalid: data.Leaderboard[0].Position: expected an integer, got string");

    Route("ExecuteCloudScript", 200, Envelope(R"({"FunctionResult":{"any":"shape"},"Logs":"not a list"})"));
    CallRecorder<ExecuteCloudScriptResult> script;
    client_->ExecuteCloudScript({}, script.OnResult(), script.OnError());
    ASSERT_TRUE(script.Wait());
    ASSERT_TRUE(script.Error());
    EXPECT_EQ(script.Error()->errorMessage,
              "The service's answer is invalid: data.Logs: expected an array, got string");

    // A failed answer does not end the session.
    EXPECT_TRUE(client_->IsClientLoggedIn());
}

TEST_F(ClientApiAnswer, ErrorsThatEchoTheCredentialsAreBlankedOut) {
    LogIn();
    Route("GetTitleData", 401,
          std::string(
              R"({"code":401,"status":"Unauthorized","error":"InvalidSessionTicket","errorCode":1100,)") +
              R"("errorMessage":"Ticket )" + TICKET + R"( is not valid for )" + ENTITY + R"(",)" +
              R"("errorDetails":{"X-Authorization":[")" + TICKET + R"("]}})");
    CallRecorder<GetTitleDataResult> data;
    client_->GetTitleData({}, data.OnResult(), data.OnError());
    ASSERT_TRUE(data.Wait());
    ASSERT_TRUE(data.Error());
    EXPECT_EQ(data.Error()->error, PlayFabErrorCode::InvalidSessionTicket);
    EXPECT_EQ(data.Error()->errorMessage, "Ticket [redacted] is not valid for [redacted]");
    EXPECT_EQ(data.Error()->errorDetails.at("X-Authorization").at(0), "[redacted]");
    EXPECT_EQ(data.Error()->httpCode, 401);
    ExpectNoSecretLogged();
}

TEST_F(ClientApiAnswer, NothingListeningIsServiceUnavailable) {
    Settings settings = client_->GetSettings();
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(::Test::UnusedLoopbackPort());
    client_->SetSettings(settings);

    CallRecorder<LoginResult> login;
    LoginWithCustomIDRequest request;
    request.customId = "device";
    ASSERT_TRUE(client_->LoginWithCustomID(request, login.OnResult(), login.OnError()));
    EXPECT_FALSE(login.Done());
    ASSERT_TRUE(login.Wait());
    ASSERT_TRUE(login.Error());
    EXPECT_EQ(login.Error()->ErrorCode(), 1123);
    EXPECT_EQ(login.Error()->errorName, "ServiceUnavailable");
    EXPECT_EQ(login.Error()->httpCode, 0);
    EXPECT_EQ(login.Error()->errorMessage.rfind("Cannot reach the service: ", 0), 0u)
        << login.Error()->errorMessage;
    EXPECT_EQ(client_->PendingRequests(), 0);
}

TEST_F(ClientApiAnswer, CallsThatCannotBeAddressedAreRefusedInsideTheCall) {
    struct Case {
        const char* titleId;
        const char* baseUrl;
        PlayFabErrorCode code;
    };
    const Case cases[] = {
        {"", "", PlayFabErrorCode::InvalidTitleId},
        {"bad.title/x", "", PlayFabErrorCode::InvalidTitleId},
        {"LOCAL", "http://example.com", PlayFabErrorCode::ServiceUnavailable},
        {"LOCAL", "file:///etc/passwd", PlayFabErrorCode::ServiceUnavailable},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.titleId = c.titleId;
        settings.baseUrl = c.baseUrl;
        client_->SetSettings(settings);
        CallRecorder<LoginResult> login;
        LoginWithCustomIDRequest request;
        request.customId = "device";
        EXPECT_FALSE(client_->LoginWithCustomID(request, login.OnResult(), login.OnError()));
        ASSERT_TRUE(login.Done()) << c.titleId << " " << c.baseUrl;
        EXPECT_EQ(login.Error()->error, c.code) << c.titleId << " " << c.baseUrl;
        EXPECT_EQ(login.Callbacks(), 1);
    }
    EXPECT_EQ(server_.RequestCount(), 0);
    EXPECT_EQ(MainThread::Drain(), 0);
}

TEST_F(ClientApiAnswer, ALoginNamingItsTitleNeedsNoTitleIdSetting) {
    Route("LoginWithCustomID", 200, Envelope(R"({"SessionTicket":"T","NewlyCreated":false})"));
    CallRecorder<LoginResult> login;
    LoginWithCustomIDRequest request;
    request.customId = "device";
    request.titleId = "OTHER";
    Settings settings = client_->GetSettings();
    settings.titleId.clear();
    client_->SetSettings(settings);
    ASSERT_TRUE(client_->LoginWithCustomID(request, login.OnResult(), login.OnError()));
    ASSERT_TRUE(login.Wait());
    EXPECT_TRUE(login.Result());
}

}  // namespace
}  // namespace Engine::PlayFab
