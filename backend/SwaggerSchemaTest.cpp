// The validator the back-end's tests lean on: it must catch what it claims to catch.
#include "tests/support/SwaggerSchema.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(SwaggerSchemaTest, RequestsAreCheckedForFieldsTypesAndRequiredMembers) {
    struct Case {
        const char* what;
        json body;
        const char* problem;  // empty: valid
    };
    const Case cases[] = {
        {"valid", {{"TitleId", "T"}, {"CustomId", "c"}, {"CreateAccount", true}}, ""},
        {"missing required", {{"CustomId", "c"}}, "missing required field 'TitleId'"},
        {"unknown field", {{"TitleId", "T"}, {"CustomID", "c"}}, "unknown field 'CustomID'"},
        {"wrong type",
         {{"TitleId", "T"}, {"CreateAccount", "yes"}},
         "$.CreateAccount: expected true or false"},
        {"nested required",
         {{"TitleId", "T"}, {"InfoRequestParameters", {{"GetPlayerProfile", true}}}},
         "$.InfoRequestParameters: missing required field 'GetUserAccountInfo'"},
        {"null counts as absent", {{"TitleId", "T"}, {"CustomId", nullptr}}, ""},
    };
    for (const auto& c : cases) {
        std::string why;
        const bool ok = ::Test::SwaggerSchema::ValidateRequest("Client/LoginWithCustomID", c.body, &why);
        EXPECT_EQ(ok, std::string(c.problem).empty()) << c.what << ": " << why;
        EXPECT_NE(why.find(c.problem), std::string::npos) << c.what << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(::Test::SwaggerSchema::ValidateRequest("Client/NoSuchCall", json::object(), &why));
    EXPECT_FALSE(
        ::Test::SwaggerSchema::ValidateRequest("/Client/UpdateUserData", {{"Permission", "Everyone"}}, &why));
    EXPECT_NE(why.find("is not one of"), std::string::npos) << why;
    // Free-form parameters take any value.
    EXPECT_TRUE(::Test::SwaggerSchema::ValidateRequest(
        "Client/ExecuteCloudScript", {{"FunctionName", "F"}, {"FunctionParameter", "{\"amount\":1}"}}, &why))
        << why;
}

TEST(SwaggerSchemaTest, ResponsesAreCheckedInTheirEnvelope) {
    std::string why;
    json userData = {
        {"code", 200},
        {"status", "OK"},
        {"data",
         {{"DataVersion", 3},
          {"Data", {{"save_data", {{"Value", "v"}, {"LastUpdated", "t"}, {"Permission", "Public"}}}}}}}};
    EXPECT_TRUE(::Test::SwaggerSchema::ValidateResponse("Client/GetUserData", userData, &why)) << why;
    userData["data"]["Data"]["save_data"].erase("LastUpdated");
    EXPECT_FALSE(::Test::SwaggerSchema::ValidateResponse("Client/GetUserData", userData, &why));

    json board = {{"code", 200},
                  {"status", "OK"},
                  {"data", {{"Version", 0}, {"Leaderboard", {{{"StatValue", 1.5}, {"Position", 0}}}}}}};
    EXPECT_FALSE(::Test::SwaggerSchema::ValidateResponse("Client/GetLeaderboard", board, &why));
    EXPECT_NE(why.find("StatValue: expected a whole number"), std::string::npos) << why;
    board["data"]["Leaderboard"][0]["StatValue"] = 3000000000LL;
    EXPECT_FALSE(::Test::SwaggerSchema::ValidateResponse("Client/GetLeaderboard", board, &why));

    json error = {
        {"code", 401}, {"status", "Unauthorized"}, {"error", "NotAuthenticated"}, {"errorCode", 1074}};
    EXPECT_TRUE(::Test::SwaggerSchema::ValidateResponse("Client/GetLeaderboard", error, &why)) << why;
    error.erase("errorCode");
    EXPECT_FALSE(::Test::SwaggerSchema::ValidateResponse("Client/GetLeaderboard", error, &why));
    EXPECT_FALSE(::Test::SwaggerSchema::ValidateResponse("Client/GetLeaderboard",
                                                         {{"code", 200}, {"status", "OK"}}, &why));
}

}  // namespace
