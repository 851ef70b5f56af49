#include "platform/playfab/ServiceAnswer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/json/JsonParse.h"

namespace Engine::PlayFab {
namespace {

Net::HttpResponse Answer(long status, std::string body) {
    Net::HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    r.serverError = status >= 400;
    if (r.serverError) r.error = "HTTP " + std::to_string(status);
    return r;
}

Net::HttpResponse NoAnswer(std::string error) {
    Net::HttpResponse r;
    r.networkError = true;
    r.error = std::move(error);
    return r;
}

struct LocalFailure {
    const char* name;
    Net::HttpResponse response;
    const char* message;
    int httpCode;
};

void PrintTo(const LocalFailure& c, std::ostream* out) {
    *out << c.name;
}

class ServiceAnswerLocalFailure : public testing::TestWithParam<LocalFailure> {};

TEST_P(ServiceAnswerLocalFailure, BecomesServiceUnavailableWithTheReason) {
    nlohmann::json data;
    PlayFabError error;
    ASSERT_FALSE(ReadServiceAnswer(GetParam().response, "/Client/GetTitleData", data, error));
    EXPECT_EQ(error.error, PlayFabErrorCode::ServiceUnavailable);
    EXPECT_EQ(error.ErrorCode(), 1123);
    EXPECT_EQ(error.errorName, "ServiceUnavailable");
    EXPECT_EQ(error.errorMessage, GetParam().message);
    EXPECT_EQ(error.httpCode, GetParam().httpCode);
    EXPECT_EQ(error.apiEndpoint, "/Client/GetTitleData");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceAnswerLocalFailure,
    testing::Values(
        LocalFailure{"Refused", NoAnswer("Couldn't connect to server"),
                     "Cannot reach the service: Couldn't connect to server", 0},
        LocalFailure{"TimedOut", NoAnswer("Timeout was reached"),
                     "Cannot reach the service: Timeout was reached", 0},
        LocalFailure{"StatusWithoutBody", Answer(503, ""),
                     "The service answered HTTP 503 without an error body", 503},
        LocalFailure{"StatusWithForeignBody", Answer(502, "<html>Bad gateway</html>"),
                     "The service answered HTTP 502 without an error body", 502},
        LocalFailure{"StatusWithJsonButNoCode", Answer(400, R"({"message": "nope"})"),
                     "The service answered HTTP 400 without an error body", 400},
        LocalFailure{"NotJson", Answer(200, "<html>portal</html>"), "The service's answer is not JSON", 200},
        LocalFailure{"EmptyBody", Answer(200, ""), "The service's answer is not JSON", 200},
        LocalFailure{"NoData", Answer(200, R"({"code": 200, "status": "OK"})"),
                     "The service's answer has no data object", 200},
        LocalFailure{"DataNotObject", Answer(200, R"({"code": 200, "data": "text"})"),
                     "The service's answer has no data object", 200},
        LocalFailure{"BareArray", Answer(200, "[1,2]"), "The service's answer has no data object", 200}),
    [](const testing::TestParamInfo<LocalFailure>& caseInfo) { return caseInfo.param.name; });

// A hostile or broken service cannot drive the client's walks over an answer past the nesting cap.
TEST(ServiceAnswer, RefusesAnswersNestedPastTheLimit) {
    struct Case {
        int depth;  // of the whole answer
        bool read;
    };
    for (const Case c : {Case{Json::MAX_DEPTH - 1, true}, Case{Json::MAX_DEPTH, true},
                         Case{Json::MAX_DEPTH + 1, false}, Case{20000, false}, Case{200000, false}}) {
        // {"code":200,"data":{"k":[[...]]}}: the answer and its data object take two levels.
        const int arrays = c.depth - 2;
        const std::string body =
            R"({"code":200,"data":{"k":)" + std::string(arrays, '[') + "1" + std::string(arrays, ']') + "}}";
        nlohmann::json data;
        PlayFabError error;
        EXPECT_EQ(ReadServiceAnswer(Answer(200, body), "/Client/GetTitleData", data, error), c.read)
            << c.depth;
        if (!c.read) {
            EXPECT_EQ(error.error, PlayFabErrorCode::ServiceUnavailable) << c.depth;
            EXPECT_EQ(error.errorMessage, "The service's answer is nested deeper than 128 levels") << c.depth;
        }
    }
}

TEST(ServiceAnswer, KeepsTheServicesOwnErrorForm) {
    nlohmann::json data;
    PlayFabError error;
    ASSERT_FALSE(
        ReadServiceAnswer(Answer(400, R"({"code": 400, "status": "BadRequest", "error": "InvalidParams",
        "errorCode": 1000, "errorMessage": "Invalid input parameters",
        "errorDetails": {"CustomId": ["The CustomId field is required."], "Odd": 5}})"),
                          "/Client/LoginWithCustomID", data, error));
    EXPECT_EQ(error.error, PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(error.errorName, "InvalidParams");
    EXPECT_EQ(error.errorMessage, "Invalid input parameters");
    EXPECT_EQ(error.httpCode, 400);
    EXPECT_EQ(error.httpStatus, "BadRequest");
    ASSERT_EQ(error.errorDetails.size(), 1u);
    EXPECT_EQ(error.errorDetails.at("CustomId").at(0), "The CustomId field is required.");
    EXPECT_EQ(
        error.GenerateErrorReport(),
        "/Client/LoginWithCustomID: Invalid input parameters\nCustomId: The CustomId field is required.");
}

TEST(ServiceAnswer, AnErrorBodyWithoutANameTakesTheNameOfItsCode) {
    nlohmann::json data;
    PlayFabError error;
    ASSERT_FALSE(
        ReadServiceAnswer(Answer(200, R"({"code": 200, "errorCode": 1322})"), "/Client/X", data, error));
    EXPECT_EQ(error.error, PlayFabErrorCode::AccountDeleted);
    EXPECT_EQ(error.errorName, "AccountDeleted");
    EXPECT_EQ(error.GenerateErrorReport(), "/Client/X: AccountDeleted");
}

TEST(ServiceAnswer, HandsOutTheDataOfASuccess) {
    nlohmann::json data;
    PlayFabError error;
    ASSERT_TRUE(
        ReadServiceAnswer(Answer(200, R"({"code": 200, "status": "OK", "data": {"Data": {"k": "v"}}})"),
                          "/Client/GetTitleData", data, error));
    EXPECT_EQ(data, nlohmann::json::parse(R"({"Data": {"k": "v"}})"));
}

TEST(PlayFabErrorCode, NamesAndNumbersMatchTheService) {
    EXPECT_EQ(ErrorCodeName(1123), "ServiceUnavailable");
    EXPECT_EQ(ErrorCodeName(PlayFabErrorCode::NotAuthenticated), "NotAuthenticated");
    EXPECT_EQ(ErrorCodeFromName("CloudScriptNotFound"), PlayFabErrorCode::CloudScriptNotFound);
    EXPECT_EQ(ErrorCodeName(999999), "");
    EXPECT_FALSE(ErrorCodeFromName("NoSuchError").has_value());
}

}  // namespace
}  // namespace Engine::PlayFab
