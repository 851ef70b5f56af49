#pragma once
// A small validator of request and response bodies against the back-end's published Swagger 2.0
// description (tests/support/data/backend-client-api.swagger.json): resolves $ref, checks JSON
// types (integers for int32/uint32 numbers, enum texts), required fields, and reports fields the
// description does not know. A field sent as null counts as absent.
//
// The description writes maps of records (GetUserDataResult.Data: key -> UserDataRecord) the same
// way as a single nested record; such a value is accepted when it is either.
// A bare "object" with no properties (FunctionParameter, FunctionResult, CustomTags) takes any
// JSON value.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Test {

class SwaggerSchema {
public:
    // The description from the source tree (loaded once per path, then shared). Throws
    // std::runtime_error when the file is missing or not JSON.
    static const SwaggerSchema& Load(const std::string& path = DefaultPath());
    static std::string DefaultPath();

    // path: "Client/LoginWithCustomID" or "/Client/LoginWithCustomID". False, with every
    // problem in why (joined by "; "), when the body does not fit.
    static bool ValidateRequest(std::string_view path, const nlohmann::json& body,
                                std::string* why = nullptr) {
        return Load().CheckRequest(path, body, why);
    }
    // body: the whole answer envelope. {"code":200,...} is checked against the path's success
    // answer, any other code against the service's error envelope.
    static bool ValidateResponse(std::string_view path, const nlohmann::json& body,
                                 std::string* why = nullptr) {
        return Load().CheckResponse(path, body, why);
    }

    bool CheckRequest(std::string_view path, const nlohmann::json& body, std::string* why) const;
    bool CheckResponse(std::string_view path, const nlohmann::json& body, std::string* why) const;
    // Checks a value against one named definition ("LoginResult").
    bool CheckDefinition(std::string_view name, const nlohmann::json& value, std::string* why) const;
    bool HasPath(std::string_view path) const;

    explicit SwaggerSchema(std::shared_ptr<const nlohmann::json> document);

private:
    const nlohmann::json* Operation(std::string_view path, std::string* why) const;
    const nlohmann::json* Resolve(const std::string& ref) const;

    std::shared_ptr<const nlohmann::json> document_;
};

inline std::string SwaggerSchema::DefaultPath() {
#if defined(BREVANTO_SOURCE_DIR)
    return std::string(BREVANTO_SOURCE_DIR) + "/tests/support/data/backend-client-api.swagger.json";
#elif defined(BREVANTO_ASSETS_DIR)
    return std::string(BREVANTO_ASSETS_DIR) + "/../tests/support/data/backend-client-api.swagger.json";
#else
    return "tests/support/data/backend-client-api.swagger.json";
#endif
}

}  // namespace Test
