#include "backend/Server.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <thread>

#include "backend/LocalBackendFixture.h"
#include "backend/RequestHandler.h"
#include "tests/support/TempDir.h"

namespace LocalBackendTest {
namespace {

using LocalBackend::Fault;
using LocalBackend::FaultKind;
using ServerTest = LocalBackendFixture;

TEST_F(ServerTest, BadRequestsGetTheErrorEnvelope) {
    Session s = Login("device-a");
    struct Case {
        const char* what;
        std::string call;
        std::string body;
        std::string ticket;
        int status;
        const char* error;
        int errorCode;
    };
    const Case cases[] = {
        {"malformed JSON", "GetTitleData", "{\"Keys\": [", s.ticket, 400, "InvalidParams", 1000},
        {"not an object", "GetTitleData", "[1,2]", s.ticket, 400, "InvalidParams", 1000},
        {"missing field", "ExecuteCloudScript", "{}", s.ticket, 400, "InvalidParams", 1000},
        {"wrong type", "GetTitleData", R"({"Keys": "LotteryConfig"})", s.ticket, 400, "InvalidParams", 1000},
        {"missing login field", "LoginWithCustomID", R"({"TitleId":"LOCAL"})", "", 400, "InvalidParams",
         1000},
        {"unknown ticket", "GetTitleData", "{}", "0123456789ABCDEF-" + std::string(64, 'A'), 401,
         "NotAuthenticated", 1074},
        {"no ticket", "GetTitleData", "{}", "", 401, "NotAuthenticated", 1074},
        {"not served", "GetCatalogItems", "{}", s.ticket, 404, "NotImplemented", 1515},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Answer answer = Raw(c.call, c.body, c.ticket);
        ExpectError(answer, c.status, c.error, c.errorCode);
        std::string why;
        EXPECT_TRUE(::Test::SwaggerSchema::ValidateResponse("Client/GetTitleData", answer.body, &why)) << why;
    }
    Answer missing = Raw("ExecuteCloudScript", "{}", s.ticket);
    EXPECT_TRUE(missing.body["errorDetails"].contains("FunctionName")) << missing.text;
}

TEST_F(ServerTest, OversizeBodiesAndOtherMethodsAreRefusedWithoutHarm) {
    Session s = Login("device-a");
    std::string big = R"({"Keys":[")" + std::string(options.maxBodyBytes + 10, 'x') + R"("]})";
    ExpectError(Raw("GetTitleData", big, s.ticket), 413, "BodyTooLarge", 1068);

    httplib::Client client(server.BaseUrl());
    auto get = client.Get("/Client/GetTitleData");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
    EXPECT_EQ(json::parse(get->body)["error"], "NotImplemented");

    // The direct handler path applies the same cap.
    auto direct = server.Handler().Handle({"POST", "/Client/GetTitleData", big, s.ticket});
    EXPECT_EQ(direct.status, 413);
    // The server still answers.
    EXPECT_EQ(Call("GetTitleData", json::object(), s.ticket).status, 200);
}

TEST_F(ServerTest, EveryRequestIsRecordedWithItsFunctionAndStatus) {
    Session s = Login("device-a");
    server.Requests().Clear();
    Run(s, "GetWallet", json::object());
    Raw("GetTitleData", "{", s.ticket);
    auto entries = server.Requests().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "/Client/ExecuteCloudScript");
    EXPECT_EQ(entries[0].function, "GetWallet");
    EXPECT_EQ(entries[0].status, 200);
    EXPECT_EQ(entries[0].body["FunctionParameter"], json::object());
    EXPECT_EQ(entries[1].status, 400);
    EXPECT_EQ(entries[1].body, "{");
    EXPECT_EQ(server.Requests().FunctionCalls("GetWallet").size(), 1u);
    EXPECT_EQ(server.Requests().Calls("Client/GetTitleData").size(), 1u);
}

TEST_F(ServerTest, SessionTicketsNeverReachTheLog) {
    log.Clear();
    Answer login = Call("LoginWithCustomID", LoginRequest("device-a"));
    const std::string ticket = login.data()["SessionTicket"];
    const std::string entityToken = login.data()["EntityToken"]["EntityToken"];
    Call("GetAccountInfo", json::object(), ticket);
    Run({ticket, ""}, "GetWallet");
    const std::string forged = ticket.substr(0, ticket.size() - 4) + "FFFF";
    Raw("GetTitleData", "{}", forged);
    Raw("GetTitleData", "{\"" + ticket + "\": 1", ticket);  // a ticket in a broken body

    auto entries = log.Entries();
    ASSERT_GE(entries.size(), 5u);  // one line per request
    const std::string secret = ticket.substr(ticket.find('-') + 1);
    for (const auto& e : entries) {
        EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find(forged.substr(forged.find('-') + 1)), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find(entityToken), std::string::npos) << e.text;
    }
    EXPECT_TRUE(log.HasSubstring("/Client/ExecuteCloudScript GetWallet 200"));
}

TEST(ServerBindTest, RefusesAddressesOutsideLoopbackUnlessAllowed) {
    ::Test::LogCapture log;
    for (const char* address : {"0.0.0.0", "192.168.1.10", "::1", "localhost", "127.0.0.1.5", ""}) {
        LocalBackend::Server server;
        LocalBackend::ServerOptions options;
        options.bindAddress = address;
        std::string error;
        EXPECT_FALSE(server.Start(options, &error)) << address;
        EXPECT_NE(error.find("loopback"), std::string::npos) << error;
        EXPECT_FALSE(server.Running());
    }
    LocalBackend::Server other;
    LocalBackend::ServerOptions loopback;
    loopback.bindAddress = "127.0.0.2";
    ASSERT_TRUE(other.Start(loopback));
    EXPECT_EQ(other.BaseUrl(), "http://127.0.0.2:" + std::to_string(other.Port()));

    LocalBackend::Server anywhere;
    LocalBackend::ServerOptions open;
    open.bindAddress = "0.0.0.0";
    open.allowNonLoopback = true;
    ASSERT_TRUE(anywhere.Start(open));
    EXPECT_TRUE(
        log.Has(Engine::Log::Level::Warning, "local-backend: listening on a non-loopback address 0.0.0.0"));
    EXPECT_EQ(anywhere.BaseUrl(), "http://127.0.0.1:" + std::to_string(anywhere.Port()));

    // A port in use is reported, not fatal.
    LocalBackend::Server clash;
    LocalBackend::ServerOptions same;
    same.port = other.Port();
    same.bindAddress = "127.0.0.2";
    std::string error;
    EXPECT_FALSE(clash.Start(same, &error));
    EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
}

TEST(ServerStartTest, BadTitleDataIsReported) {
    ::Test::LogCapture log;
    const ::Test::TempDir dir("local-backend-bad-title");
    std::ofstream(dir / "Broken.json") << "{ not json";
    LocalBackend::Server server;
    LocalBackend::ServerOptions options;
    options.titleDataDir = dir.String();
    std::string error;
    EXPECT_FALSE(server.Start(options, &error));
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    options.titleDataDir = (dir / "missing").string();
    EXPECT_FALSE(server.Start(options, &error));

    // The title data that ships with the game loads.
    options.titleDataDir = LocalBackend::DefaultTitleDataDir();
    EXPECT_TRUE(server.Start(options, &error)) << error;
}

TEST(ServerStateTest, PlayersOutliveARestartButSessionsDoNot) {
    ::Test::LogCapture log;
    const ::Test::TempDir dir("local-backend-state");
    const auto file = dir / "state.db";
    LocalBackend::ServerOptions options;
    options.dataFile = file.string();
    std::string ticket, playerId;
    auto post = [](LocalBackend::Server& server, const std::string& call, const json& body,
                   const std::string& t) {
        httplib::Client client(server.BaseUrl());
        httplib::Headers headers;
        if (!t.empty()) headers.emplace("X-Authorization", t);
        auto res = client.Post(("/Client/" + call).c_str(), headers, body.dump(), "application/json");
        return res ? json::parse(res->body) : json();
    };
    json login = {{"TitleId", "LOCAL"}, {"CustomId", "device-keep"}, {"CreateAccount", true}};
    {
        LocalBackend::Server server;
        ASSERT_TRUE(server.Start(options));
        json first = post(server, "LoginWithCustomID", login, "");
        ticket = first["data"]["SessionTicket"];
        playerId = first["data"]["PlayFabId"];
        server.Data().AddCredits(playerId, 7);
        post(server, "UpdateUserTitleDisplayName", {{"DisplayName", "Keeper"}}, ticket);
    }
    LocalBackend::Server server;
    ASSERT_TRUE(server.Start(options));
    EXPECT_EQ(post(server, "GetAccountInfo", json::object(), ticket)["errorCode"], 1074);
    json again = post(server, "LoginWithCustomID", login, "");
    EXPECT_EQ(again["data"]["PlayFabId"], playerId);
    EXPECT_FALSE(again["data"]["NewlyCreated"].get<bool>());
    EXPECT_EQ(server.Data().GetWallet(playerId).credits, 7);
    EXPECT_EQ(server.Data().PlayerByDisplayName("keeper"), playerId);
    server.Stop();
}

// ---- Faults ----

class FaultTest : public LocalBackendFixture {
protected:
    void SetUp() override {
        LocalBackendFixture::SetUp();
        session = Login("device-a");
        server.Data().AddCredits(session.playerId, 5);
    }
    Session session;
};

// The line with its time ("12.34 ms": digits, a point and exactly two decimals) written as "T ms".
std::string WithTimeMasked(const std::string& line) {
    const std::size_t ms = line.find(" ms");
    if (ms == std::string::npos || ms < 4 || line[ms - 3] != '.') return line;
    std::size_t start = ms - 3;
    const auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(line[i])) != 0; };
    if (!digit(ms - 1) || !digit(ms - 2) || !digit(start - 1)) return line;
    while (start > 0 && digit(start - 1)) --start;
    return line.substr(0, start) + "T" + line.substr(ms);
}

// One line per request: method, path, function (control characters shown as '?'), status or
// "dropped", the error's name, the time with two decimals and any delay.
TEST_F(FaultTest, EachRequestLogsOneLineOfWhatWasAskedAndAnswered) {
    Fault delay{"fn:GetWallet", FaultKind::Delay};
    delay.delayMs = 20;
    const Fault drop{"fn:GetWallet", FaultKind::DropConnection};
    const struct {
        std::function<void()> request;
        const char* line;
    } cases[] = {
        {[&] { Run(session, "GetWallet"); },
         "local-backend: POST /Client/ExecuteCloudScript GetWallet 200 T ms"},
        {[&] { Raw("GetTitleData", "{", session.ticket); },
         "local-backend: POST /Client/GetTitleData 400 InvalidParams T ms"},
        {[&] { Raw("NoSuchCall", "{}"); }, "local-backend: POST /Client/NoSuchCall 404 NotImplemented T ms"},
        {[&] { Run(session, "Get\x01Wallet\x7f"); },
         "local-backend: POST /Client/ExecuteCloudScript Get?Wallet? 200 T ms"},
        {[&] {
             server.Faults().Add(delay);
             Run(session, "GetWallet");
         },
         "local-backend: POST /Client/ExecuteCloudScript GetWallet 200 T ms +20 ms delay"},
        {[&] {
             server.Faults().Add(drop);
             Run(session, "GetWallet");
         },
         "local-backend: POST /Client/ExecuteCloudScript GetWallet dropped T ms"},
    };
    for (const auto& c : cases) {
        log.Clear();
        c.request();
        std::vector<std::string> lines;
        for (const auto& e : log.Entries())
            if (e.text.rfind("local-backend: ", 0) == 0) lines.push_back(WithTimeMasked(e.text));
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

TEST_F(FaultTest, ErrorCodeReplacesTheAnswerWithoutRunningTheCall) {
    server.Faults().Add(
        {"Client/LoginWithCustomID", FaultKind::ErrorCode, false, 1123, "ServiceUnavailable"});
    ExpectError(Call("LoginWithCustomID", LoginRequest("device-new")), 503, "ServiceUnavailable", 1123);
    EXPECT_FALSE(server.Data().PlayerByCustomId("device-new"));
    // A fault without sticky applies once.
    EXPECT_EQ(Call("LoginWithCustomID", LoginRequest("device-new")).status, 200);

    Fault custom{"fn:SpendGlimmets", FaultKind::ErrorCode, true, 1059, "InsufficientFunds"};
    custom.httpStatus = 400;
    server.Faults().Add(custom);
    for (int i = 0; i < 2; ++i)
        ExpectError(Run(session, "SpendGlimmets", R"({"amount":1})"), 400, "InsufficientFunds", 1059);
    EXPECT_EQ(server.Data().GetWallet(session.playerId).credits, 5);
    EXPECT_EQ(Run(session, "GetWallet").status, 200);  // other functions are untouched
    server.Faults().Clear();
    EXPECT_EQ(Run(session, "SpendGlimmets", R"({"amount":1})").result()["code"], 200);
}

TEST_F(FaultTest, FunctionResultFaultsShapeTheResult) {
    struct Case {
        FaultKind kind;
        json payload;
        bool hasResult;
        json result;
        std::string error;
    };
    const Case cases[] = {
        {FaultKind::ResultAbsent, nullptr, false, nullptr, ""},
        {FaultKind::ResultNull, nullptr, true, nullptr, ""},
        {FaultKind::ResultBareString, nullptr, true, "unexpected text", ""},
        {FaultKind::ResultBareString, "custom", true, "custom", ""},
        {FaultKind::ResultWrongShape, nullptr, true, json::array({1, 2, 3}), ""},
        {FaultKind::ResultWrongShape, {{"rubyCredits", "lots"}}, true, {{"rubyCredits", "lots"}}, ""},
        {FaultKind::ScriptException, nullptr, false, nullptr, "JavascriptException"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LocalBackend::FaultKindName(c.kind));
        Fault fault{"fn:SpendGlimmets", c.kind};
        fault.payload = c.payload;
        server.Faults().Add(fault);
        Answer answer = Run(session, "SpendGlimmets", R"({"amount":1})");
        ASSERT_EQ(answer.status, 200) << answer.text;
        EXPECT_EQ(answer.data().contains("FunctionResult"), c.hasResult) << answer.text;
        if (c.hasResult) {
            EXPECT_EQ(answer.result(), c.result);
        }
        if (c.error.empty()) {
            EXPECT_FALSE(answer.data().contains("Error"));
        } else {
            EXPECT_EQ(answer.data()["Error"]["Error"], c.error);
        }
        // The function itself never ran.
        EXPECT_EQ(server.Data().GetWallet(session.playerId).credits, 5);
    }
}

TEST_F(FaultTest, LoginWithoutPayloadStillLogsIn) {
    server.Faults().Add({"Client/LoginWithCustomID", FaultKind::LoginWithoutPayload});
    Answer answer = Call("LoginWithCustomID", LoginRequest("device-a"));
    ASSERT_EQ(answer.status, 200) << answer.text;
    EXPECT_FALSE(answer.data().contains("InfoResultPayload"));
    EXPECT_EQ(Call("GetAccountInfo", json::object(), answer.data()["SessionTicket"]).status, 200);
}

TEST_F(FaultTest, TransportFaultsBreakTheAnswer) {
    server.Faults().Add({"fn:GetWallet", FaultKind::NotJson});
    Answer notJson = Run(session, "GetWallet");
    EXPECT_EQ(notJson.status, 200);
    EXPECT_TRUE(notJson.body.is_discarded()) << notJson.text;

    Fault noBody{"Client/GetTitleData", FaultKind::HttpStatusNoBody};
    noBody.httpStatus = 502;
    server.Faults().Add(noBody);
    Answer empty = Raw("GetTitleData", "{}", session.ticket);
    EXPECT_EQ(empty.status, 502);
    EXPECT_EQ(empty.text, "");
    server.Faults().Add({"Client/GetTitleData", FaultKind::HttpStatusNoBody});
    EXPECT_EQ(Raw("GetTitleData", "{}", session.ticket).status, 500);

    server.Faults().Add({"fn:GetWallet", FaultKind::DropConnection});
    Answer dropped = Run(session, "GetWallet");
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(server.Requests().FunctionCalls("GetWallet").back().status, 0);

    EXPECT_EQ(Run(session, "GetWallet").status, 200);
    EXPECT_EQ(server.Faults().Count(), 0u);
}

TEST_F(FaultTest, DelayHoldsTheAnswerBackAfterTheCallRan) {
    Fault delay{"fn:SpendGlimmets", FaultKind::Delay};
    delay.delayMs = 60000;  // far longer than the client waits; Stop cuts it short
    server.Faults().Add(delay);
    httplib::Client client(server.BaseUrl());
    client.set_read_timeout(0, 300000);
    json body = {{"FunctionName", "SpendGlimmets"}, {"FunctionParameter", R"({"amount":2})"}};
    auto res = client.Post("/Client/ExecuteCloudScript", {{"X-Authorization", session.ticket}}, body.dump(),
                           "application/json");
    EXPECT_FALSE(res);  // timed out
    // The call itself was carried out before the hold.
    EXPECT_EQ(server.Data().GetWallet(session.playerId).credits, 3);
    server.Stop();  // returns although an answer is still held
    EXPECT_FALSE(server.Running());
}

}  // namespace
}  // namespace LocalBackendTest
