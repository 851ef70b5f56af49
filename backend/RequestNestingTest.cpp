// Outside JSON nested past the cap is refused where it enters, before any walk over it: in a
// request body, in a cloud-script parameter sent as text, and in the title data files.

#include <gtest/gtest.h>

#include <string>

#include "backend/LocalBackendFixture.h"
#include "backend/TitleData.h"
#include "platform/json/JsonParse.h"

namespace LocalBackendTest {
namespace {

using Engine::Json::MAX_DEPTH;

// `depth` arrays inside one another around a number.
std::string Arrays(int depth) {
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

std::string Quoted(const std::string& text) {
    return json(text).dump();
}

class RequestNestingTest : public LocalBackendFixture {};

TEST_F(RequestNestingTest, RequestsNestedPastTheLimitAreRefusedWithTheErrorEnvelope) {
    Session s = Login("device-a");
    ASSERT_FALSE(s.ticket.empty());
    const std::string login =
        R"({"TitleId":"LOCAL","CustomId":"device-b","CreateAccount":true,"InfoRequestParameters":{)"
        R"("GetUserAccountInfo":true,"GetPlayerProfile":false,"GetUserInventory":false,)"
        R"("GetUserVirtualCurrency":false,"GetUserData":false,"GetUserReadOnlyData":false,)"
        R"("GetCharacterInventories":false,"GetCharacterList":false,"GetTitleData":false,)"
        R"("GetPlayerStatistics":false,"Extra":)";
    const std::string script = R"({"FunctionName":"UploadProgress","FunctionParameter":)";
    struct Place {
        const char* what;
        std::string call;
        std::string ticket;
        // The body whose whole nesting is `depth`.
        std::function<std::string(int depth)> body;
        bool refusedInTheFunction;  // a parameter given as text is read by the function itself
    };
    const Place places[] = {
        {"login info parameters", "LoginWithCustomID", "",
         [&](int depth) { return login + Arrays(depth - 2) + "}}"; }, false},
        {"cloud-script parameter", "ExecuteCloudScript", s.ticket,
         [&](int depth) { return script + R"({"extra":)" + Arrays(depth - 2) + "}}"; }, false},
        {"cloud-script parameter as text", "ExecuteCloudScript", s.ticket,
         [&](int depth) { return script + Quoted(R"({"extra":)" + Arrays(depth - 1) + "}") + "}"; }, true},
    };
    for (const Place& place : places) {
        for (const int depth : {MAX_DEPTH - 1, MAX_DEPTH, MAX_DEPTH + 1, 70000, 200000}) {
            SCOPED_TRACE(std::string(place.what) + " nested " + std::to_string(depth));
            const Answer answer = Raw(place.call, place.body(depth), place.ticket);
            const bool accepted = depth <= MAX_DEPTH;
            if (accepted) {
                EXPECT_EQ(answer.status, 200) << answer.text.substr(0, 300);
                if (place.call == "ExecuteCloudScript") {
                    EXPECT_EQ(answer.result()["code"], 200);
                }
            } else if (place.refusedInTheFunction && depth > 60000) {
                // Past the functions' argument size before the function ever reads it.
                ExpectError(answer, 400, "CloudScriptFunctionArgumentSizeExceeded", 1208);
            } else if (place.refusedInTheFunction) {
                EXPECT_EQ(answer.status, 200) << answer.text.substr(0, 300);
                EXPECT_EQ(answer.result()["code"], 400);
            } else {
                ExpectError(answer, 400, "InvalidParams", 1000);
                EXPECT_EQ(answer.body["errorDetails"]["body"][0],
                          "The request body is nested deeper than 128 levels.");
            }
        }
    }
    // The server lives on and still answers.
    EXPECT_EQ(Run(s, "GetWallet").status, 200);
}

TEST_F(RequestNestingTest, TitleDataNestedPastTheLimitIsNotLoaded) {
    WriteTitleData("Deep", Arrays(MAX_DEPTH + 1));
    LocalBackend::TitleData titleData;
    std::string error;
    EXPECT_FALSE(titleData.Load(options.titleDataDir, &error));
    EXPECT_NE(error.find("nested deeper than 128 levels"), std::string::npos) << error;
    WriteTitleData("Deep", Arrays(MAX_DEPTH));
    EXPECT_TRUE(titleData.Load(options.titleDataDir, &error)) << error;
}

}  // namespace
}  // namespace LocalBackendTest
