// The cloud-script envelope against the local back-end: one table of the back-end's answers
// (made by its fault injection) and the code each one gives, the time limit, calls made before
// any login, and the request each call sends.

#include "services/backend/PlayfabCloudScriptManager.h"

#include "backend/ScriptError.h"
#include "core/interfaces/CloudScriptResponse.h"
#include "services/backend/BackendFixture.h"

namespace Brevanto::Playfab::Testing {
namespace {

using Core::CloudScriptResponse;
using Core::CloudScriptResponseCode;
using LocalBackend::Fault;
using LocalBackend::FaultKind;
using nlohmann::json;

// code starts as OK, so it means nothing until settled is true; tests check settled first.
struct Answer {
    bool settled = false;
    CloudScriptResponse reply;
    CloudScriptResponseCode code = CloudScriptResponseCode::OK;
};

// The back-end and its script functions are ready after construction, but the application is not
// started. Each test starts it itself, which leaves room to add faults before the login.
class CloudScriptTest : public BackendFixture {
protected:
    CloudScriptTest() {
        StartBackend();
        server.Functions().Register("Status", [](const std::string&, const json& parameter,
                                                 LocalBackend::Store&) {
            // Echoes the note through the error field, so a test can tell that the parameter
            // reached the function: {"note": "hello"} gives error "hello", while a parameter that
            // is not an object gives an empty one.
            return json{{"code", 200}, {"error", parameter.is_object() ? parameter.value("note", "") : ""}};
        });
        server.Functions().Register(
            "Nothing", [](const std::string&, const json&, LocalBackend::Store&) { return json(); });
        // The error name is neither of the two that CodeOfResult knows, so this function exercises
        // its BadRequest fallback.
        server.Functions().Register(
            "Refuses", [](const std::string&, const json&, LocalBackend::Store&) -> json {
                throw LocalBackend::ScriptError("not today", "CloudScriptAPIRequestCountExceeded");
            });
    }

    void StartLoggedIn() {
        Start({Link(NETWORK), AuthLink(), Link(SCRIPT)});
        ASSERT_TRUE(StartedUp());
        // Proves the connection was up beforehand, so a later disconnect can be put down to the
        // call under test.
        ASSERT_TRUE(Get<Core::ICloudAuthentication>()->Connected().Value());
    }

    Core::ICloudScriptManager& Script() { return *Get<Core::ICloudScriptManager>(); }

    // Starts a call without waiting for it. The continuation shares ownership of the Answer, so a
    // late reply still has somewhere to write after the test has dropped its copy.
    std::shared_ptr<Answer> Call(const std::string& function, Core::CloudScriptArgs args = {},
                                 bool latest = false, bool logStream = false) {
        auto answer = std::make_shared<Answer>();
        Script()
            .ExecuteCloudScript<CloudScriptResponse>(function, std::move(args), logStream, latest)
            ->Done([answer](const std::pair<CloudScriptResponse, CloudScriptResponseCode>& result) {
                answer->settled = true;
                answer->reply = result.first;
                answer->code = result.second;
            });
        return answer;
    }
};

// One row of the table: the function to call, the fault to add first, and the outcome expected.
// disconnects and exceptionLogged are expectations, not settings.
struct EnvelopeCase {
    const char* name;
    const char* function;
    // Left empty when the function alone produces the outcome, as with "Nothing" or "Refuses".
    std::function<void(LocalBackend::FaultInjector&)> fault;
    CloudScriptResponseCode code;
    bool disconnects;
    bool exceptionLogged;
};

// Bound to the Status function, so the request itself goes through and only the script's outcome
// changes. CallFault instead strikes the whole ExecuteCloudScript request, which leads to the
// client's error path.
Fault FunctionFault(FaultKind kind, json payload = nullptr) {
    Fault fault("fn:Status", kind);
    fault.payload = std::move(payload);
    return fault;
}

// Sticky: the transport may send a request once more when its kept-alive connection was
// closed under it, and that second attempt must meet the same fault.
Fault CallFault(FaultKind kind, int code = 1123, const char* name = "ServiceUnavailable") {
    return Fault("Client/ExecuteCloudScript", kind, true, code, name);
}

class EnvelopeTest : public CloudScriptTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(EnvelopeTest, EveryAnswerOfTheBackEndHasItsCode) {
    const EnvelopeCase& c = GetParam();
    StartLoggedIn();
    if (c.fault) c.fault(server.Faults());
    // Drops what start-up and login logged, so the exception check below counts only this call.
    log.Clear();
    auto answer = Call(c.function);
    ASSERT_TRUE(Settle([&] { return answer->settled; }));
    EXPECT_EQ(answer->code, c.code) << Core::CloudScriptResponseCodeName(answer->code);
    if (c.code == CloudScriptResponseCode::OK) {
        EXPECT_EQ(answer->reply.code, 200);
    } else {
        // A call that fails hands back a default reply, so callers must go by the code and not by
        // the reply's fields.
        EXPECT_EQ(answer->reply.code, 0);
        EXPECT_EQ(answer->reply.error, "");
    }
    // In the table, the rows that expect NoInternet are exactly the ones that expect a disconnect;
    // a script error or a bad reply leaves the connection up.
    EXPECT_EQ(Get<Core::ICloudAuthentication>()->Connected().Value(), !c.disconnects);
    EXPECT_EQ(log.Count(Engine::Log::Level::Exception) > 0, c.exceptionLogged);
}

// The first field of each row becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvelopeTest,
    ::testing::Values(
        EnvelopeCase{"Ok", "Status", {}, CloudScriptResponseCode::OK, false, false},
        EnvelopeCase{"NoResult", "Nothing", {}, CloudScriptResponseCode::EmptyResponse, false, false},
        EnvelopeCase{"ResultAbsent", "Status", [](auto& f) { f.Add(FunctionFault(FaultKind::ResultAbsent)); },
                     CloudScriptResponseCode::EmptyResponse, false, false},
        EnvelopeCase{"ResultNull", "Status", [](auto& f) { f.Add(FunctionFault(FaultKind::ResultNull)); },
                     CloudScriptResponseCode::EmptyResponse, false, false},
        EnvelopeCase{"WrongShape", "Status",
                     [](auto& f) {
                         // The code field holds text where the reply type expects a number, so the
                         // reader fails on a result that is valid JSON.
                         f.Add(FunctionFault(FaultKind::ResultWrongShape, json{{"code", "two hundred"}}));
                     },
                     CloudScriptResponseCode::InvalidJson, false, true},
        EnvelopeCase{"BareString", "Status",
                     [](auto& f) { f.Add(FunctionFault(FaultKind::ResultBareString)); },
                     CloudScriptResponseCode::InvalidJson, false, true},
        EnvelopeCase{"Misspelt", "Statsu", {}, CloudScriptResponseCode::CloudFunctionNotFound, false, false},
        EnvelopeCase{"ScriptThrows", "Status",
                     [](auto& f) { f.Add(FunctionFault(FaultKind::ScriptException)); },
                     CloudScriptResponseCode::ScriptException, false, false},
        EnvelopeCase{"OtherScriptError", "Refuses", {}, CloudScriptResponseCode::BadRequest, false, false},
        EnvelopeCase{"ServiceUnavailable", "Status", [](auto& f) { f.Add(CallFault(FaultKind::ErrorCode)); },
                     CloudScriptResponseCode::NoInternet, true, false},
        EnvelopeCase{"OtherError", "Status",
                     [](auto& f) { f.Add(CallFault(FaultKind::ErrorCode, 1000, "InvalidParams")); },
                     CloudScriptResponseCode::BadRequest, false, false},
        EnvelopeCase{"Http500", "Status", [](auto& f) { f.Add(CallFault(FaultKind::HttpStatusNoBody)); },
                     CloudScriptResponseCode::NoInternet, true, false},
        EnvelopeCase{"NotJson", "Status", [](auto& f) { f.Add(CallFault(FaultKind::NotJson)); },
                     CloudScriptResponseCode::NoInternet, true, false},
        EnvelopeCase{"Dropped", "Status", [](auto& f) { f.Add(CallFault(FaultKind::DropConnection)); },
                     CloudScriptResponseCode::NoInternet, true, false}),
    [](const ::testing::TestParamInfo<EnvelopeCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(CloudScriptTest, ABackEndThatDoesNotAnswerInTimeIsALostConnection) {
    StartLoggedIn();
    Fault slow = CallFault(FaultKind::Delay);
    // Sixty seconds lies far beyond the time the test advances, so only the time limit can settle
    // the call.
    slow.delayMs = 60000;
    server.Faults().Add(slow);
    auto answer = Call("Status");
    // With a limit of 10 s this stops at 9.5 s, when the call must still be open; the next step
    // reaches 10.5 s, when it must be settled.
    driver.AdvanceReal(PlayfabCloudScriptManager::CALL_TIME_LIMIT_SECONDS - 0.5);
    EXPECT_FALSE(answer->settled);
    driver.AdvanceReal(1.0);
    ASSERT_TRUE(answer->settled);
    EXPECT_EQ(answer->code, CloudScriptResponseCode::NoInternet);
    EXPECT_FALSE(Get<Core::ICloudAuthentication>()->Connected().Value());
}

TEST_F(CloudScriptTest, ACallBeforeAnyLoginSendsNothing) {
    // Sticky, so repeated login attempts fail as well and the application starts up without a
    // session.
    server.Faults().Add(
        Fault("Client/LoginWithCustomID", FaultKind::ErrorCode, true, 1001, "AccountNotFound"));
    Start({Link(NETWORK), AuthLink(), Link(SCRIPT)});
    ASSERT_TRUE(StartedUp());
    // Forgets the requests made during start-up, so the later check concerns this call alone.
    server.Requests().Clear();
    auto answer = Call("Status");
    // Checked without Settle or any advance of time: the refusal must already be there when
    // Execute returns.
    EXPECT_TRUE(answer->settled);
    EXPECT_EQ(answer->code, CloudScriptResponseCode::NotLoggedIn);
    EXPECT_TRUE(server.Requests().Calls("Client/ExecuteCloudScript").empty());
    EXPECT_FALSE(Get<Core::ICloudAuthentication>()->Connected().Value());
}

TEST_F(CloudScriptTest, TheRequestCarriesTheNameTheParametersAndTheRevision) {
    StartLoggedIn();
    struct Note {
        std::string note = "hello";
        void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("note", note); }
    };
    // One after another: the back-end logs requests in the order it answers them.
    auto live = Call("Status", Core::CloudScriptArgs::Record(Note{}), false, true);
    ASSERT_TRUE(Settle([&] { return live->settled; }));
    // Plain text travels as a JSON string, not as raw text, which is what lets it pass the parse
    // in Execute.
    auto latest = Call("Status", Core::CloudScriptArgs::Text("plain"), true, false);
    ASSERT_TRUE(Settle([&] { return latest->settled; }));
    auto none = Call("Status");
    ASSERT_TRUE(Settle([&] { return none->settled; }));
    // The echoed note shows the function itself received the parameter, beyond its being in the
    // logged request.
    EXPECT_EQ(live->reply.error, "hello");

    // Waiting for each call in turn makes the indexes below match: 0 is live, 1 is latest, 2 is
    // the call without arguments.
    const auto calls = server.Requests().FunctionCalls("Status");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].body["FunctionParameter"], json({{"note", "hello"}}));
    EXPECT_EQ(calls[0].body.value("RevisionSelection", ""), "Live");
    // The PlayStream flag is always off, whatever the caller asks.
    EXPECT_EQ(calls[0].body.value("GeneratePlayStreamEvent", true), false);
    EXPECT_EQ(calls[1].body["FunctionParameter"], json("plain"));
    EXPECT_EQ(calls[1].body.value("RevisionSelection", ""), "Latest");
    // The fallback is true, so a request that left the flag out would fail here too; it must be
    // sent as false.
    EXPECT_EQ(calls[1].body.value("GeneratePlayStreamEvent", true), false);
    // A call without arguments leaves the field out altogether instead of sending null.
    EXPECT_FALSE(calls[2].body.contains("FunctionParameter"));
}

}  // namespace
}  // namespace Brevanto::Playfab::Testing
