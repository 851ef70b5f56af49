/*
 * Gives each test its own server, started in SetUp on freshly written title data and stopped in
 * TearDown. Login and Run build request bodies and go through Call, which checks both directions
 * against the schema and leaves the HTTP exchange to Raw. Tests that need malformed text or
 * another content type use Raw directly. Time is the real clock plus an offset that tests can push
 * forward, so nothing has to sleep.
 */
#pragma once
// A running local back-end (in-memory store, a small title data folder) and a plain HTTP client
// for tests. Every answer is checked against the service's published description.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "backend/Server.h"
#include "backend/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SwaggerSchema.h"
#include "tests/support/TempDir.h"

namespace LocalBackendTest {

using nlohmann::json;

// When no answer came, status stays 0 and body stays null, which is not the same as discarded.
struct Answer {
    int status = 0;  // 0: no HTTP answer at all
    std::string text;
    json body;  // discarded when the text is not JSON
    // The const operator[] does not add missing keys, so the body must be an object that holds
    // "data"; check the status before reading it.
    const json& data() const { return body["data"]; }
    const json& result() const { return body["data"]["FunctionResult"]; }
};

class LocalBackendFixture : public ::testing::Test {
protected:
    // The order matters: the files and default options come first, then Configure, so that a
    // derived fixture can override them, then Start. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        WriteTitleData("ProgressTrackerConfig", R"({"quests":[],"achievements":[],"checkLiveVersion":true})");
        WriteTitleData("LotteryConfig", R"({"tickets": 3})");
        WriteTitleData("LiveVersions", R"({"com.brevanto.paintball": "1.3"})");
        options.titleDataDir = titleDir_.string();
        // The callback captures this, so it follows later changes to aheadMs_ while the server
        // runs.
        options.clockMs = [this] { return RealMs() + aheadMs_.load(); };
        Configure(options);
        std::string error;
        ASSERT_TRUE(server.Start(options, &error)) << error;
    }

    // Members are destroyed in reverse order, so aheadMs_ goes before server. Stopping here
    // happens while the clock callback still has its offset to read.
    void TearDown() override { server.Stop(); }

    // Moves the server's clock on: an account seems that much older, a cooldown that much nearer.
    void AdvanceClock(int64_t seconds) { aheadMs_ += seconds * 1000; }

    // Lets a test change the options before the server starts.
    virtual void Configure(LocalBackend::ServerOptions&) {}

    // The key becomes the file name. The stream is a temporary, so the file is flushed and closed
    // when the statement ends.
    void WriteTitleData(const std::string& key, const std::string& text) {
        std::ofstream(titleDir_ / (key + ".json")) << text;
    }

    // Posts body to /Client/<call>; the request and the answer are both held to the description.
    Answer Call(const std::string& call, const json& body, const std::string& ticket = "") {
        // EXPECT records a bad request but still sends it, so the test also shows what the server
        // answered.
        std::string why;
        EXPECT_TRUE(::Test::SwaggerSchema::ValidateRequest("Client/" + call, body, &why))
            << call << ": " << why;
        Answer answer = Raw(call, body.dump(), ticket);
        // A missing or non-JSON answer is not reported here; the test has to check the status
        // itself.
        if (answer.status != 0 && !answer.body.is_discarded()) {
            EXPECT_TRUE(::Test::SwaggerSchema::ValidateResponse("Client/" + call, answer.body, &why))
                << call << ": " << why << "\n"
                << answer.text;
        }
        return answer;
    }

    Answer Raw(const std::string& call, const std::string& text, const std::string& ticket = "",
               const std::string& contentType = "application/json") {
        // A new client for every call, so no connection is carried over from one call to the next.
        httplib::Client client(server.BaseUrl());
        client.set_read_timeout(10, 0);
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
        auto res = client.Post(("/Client/" + call).c_str(), headers, text, contentType);
        Answer answer;
        // Covers a dropped connection and a read that took over ten seconds; both leave status at
        // 0.
        if (!res) return answer;
        answer.status = res->status;
        answer.text = res->body;
        // With exceptions turned off, text that is not JSON gives a discarded value instead of
        // throwing.
        answer.body = json::parse(res->body, nullptr, false);
        return answer;
    }

    // Asks for the account info and the profile and switches the other parts off. Pass create as
    // false to log in without asking for a new account.
    json LoginRequest(const std::string& customId, bool create = true) {
        return {{"TitleId", "LOCAL"},
                {"CustomId", customId},
                {"CreateAccount", create},
                {"InfoRequestParameters",
                 {{"GetUserAccountInfo", true},
                  {"GetPlayerProfile", true},
                  {"GetUserInventory", false},
                  {"GetUserVirtualCurrency", false},
                  {"GetUserData", false},
                  {"GetUserReadOnlyData", false},
                  {"GetCharacterInventories", false},
                  {"GetCharacterList", false},
                  {"GetTitleData", false},
                  {"GetPlayerStatistics", false}}}};
    }

    struct Session {
        std::string ticket;
        std::string playerId;
    };

    // Keys missing from the data become empty strings, and Raw sends no X-Authorization header for
    // an empty ticket.
    Session Login(const std::string& customId) {
        Answer answer = Call("LoginWithCustomID", LoginRequest(customId));
        EXPECT_EQ(answer.status, 200) << answer.text;
        return {answer.data().value("SessionTicket", ""), answer.data().value("PlayFabId", "")};
    }

    Answer Run(const Session& session, const std::string& function, const json& parameter = nullptr) {
        json body = {
            {"FunctionName", function}, {"RevisionSelection", "Live"}, {"GeneratePlayStreamEvent", false}};
        // A null parameter means the field is left out, so Run cannot send an explicit JSON null;
        // use Call for that.
        if (!parameter.is_null()) body["FunctionParameter"] = parameter;
        return Call("ExecuteCloudScript", body, session.ticket);
    }

    // The status is checked twice, on the HTTP answer and in the body's "code". The defaults of 0
    // and "" make an absent field fail against a real expected value.
    static void ExpectError(const Answer& answer, int status, const std::string& error, int errorCode) {
        EXPECT_EQ(answer.status, status) << answer.text;
        EXPECT_EQ(answer.body.value("code", 0), status) << answer.text;
        EXPECT_EQ(answer.body.value("error", ""), error) << answer.text;
        EXPECT_EQ(answer.body.value("errorCode", 0), errorCode) << answer.text;
        EXPECT_FALSE(answer.body.value("errorMessage", "").empty()) << answer.text;
    }

    ::Test::LogCapture log;
    LocalBackend::ServerOptions options;
    // Declared after log and options, so it is destroyed before either of them.
    LocalBackend::Server server;

private:
    static int64_t RealMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }

    ::Test::TempDir titleDirHolder_{"local-backend-test"};
    // Initialised from titleDirHolder_, which must therefore stay declared above it.
    std::filesystem::path titleDir_ = titleDirHolder_.Path();
    // Atomic because a test may move it on while the server reads the clock from another thread.
    std::atomic<int64_t> aheadMs_{0};
};

}  // namespace LocalBackendTest
