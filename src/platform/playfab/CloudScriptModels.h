#pragma once
// Cloud-script execution: a named server function run with free-form JSON parameters; its answer
// carries either the function's free-form result or the script error that stopped it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/playfab/ModelJson.h"

namespace Engine::PlayFab {

enum class CloudScriptRevisionOption { Live = 0, Latest = 1, Specific = 2 };

template <>
struct EnumNames<CloudScriptRevisionOption> {
    static constexpr std::pair<CloudScriptRevisionOption, const char*> NAMES[] = {
        {CloudScriptRevisionOption::Live, "Live"},
        {CloudScriptRevisionOption::Latest, "Latest"},
        {CloudScriptRevisionOption::Specific, "Specific"},
    };
};

struct ExecuteCloudScriptRequest {
    std::string functionName;
    nlohmann::json functionParameter;  // any JSON value; null is not sent
    std::optional<bool> generatePlayStreamEvent;
    std::optional<CloudScriptRevisionOption> revisionSelection;
    std::optional<int32_t> specificRevision;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("FunctionName", s.functionName);
        v("FunctionParameter", s.functionParameter);
        v("GeneratePlayStreamEvent", s.generatePlayStreamEvent);
        v("RevisionSelection", s.revisionSelection);
        v("SpecificRevision", s.specificRevision);
    }
};

// Why a script stopped: "CloudScriptNotFound", "JavascriptException", ...
struct ScriptExecutionError {
    std::optional<std::string> error;
    std::optional<std::string> message;
    std::optional<std::string> stackTrace;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Error", s.error);
        v("Message", s.message);
        v("StackTrace", s.stackTrace);
    }
};

struct LogStatement {
    nlohmann::json data;
    std::optional<std::string> level;
    std::optional<std::string> message;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Data", s.data);
        v("Level", s.level);
        v("Message", s.message);
    }
};

struct ExecuteCloudScriptResult {
    int32_t apiRequestsIssued = 0;
    std::optional<ScriptExecutionError> error;
    double executionTimeSeconds = 0;
    std::optional<std::string> functionName;
    nlohmann::json functionResult;  // null when the function returned nothing
    std::optional<bool> functionResultTooLarge;
    int32_t httpRequestsIssued = 0;
    std::optional<std::vector<LogStatement>> logs;
    std::optional<bool> logsTooLarge;
    uint32_t memoryConsumedBytes = 0;
    double processorTimeSeconds = 0;
    int32_t revision = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("APIRequestsIssued", s.apiRequestsIssued);
        v("Error", s.error);
        v("ExecutionTimeSeconds", s.executionTimeSeconds);
        v("FunctionName", s.functionName);
        v("FunctionResult", s.functionResult);
        v("FunctionResultTooLarge", s.functionResultTooLarge);
        v("HttpRequestsIssued", s.httpRequestsIssued);
        v("Logs", s.logs);
        v("LogsTooLarge", s.logsTooLarge);
        v("MemoryConsumedBytes", s.memoryConsumedBytes);
        v("ProcessorTimeSeconds", s.processorTimeSeconds);
        v("Revision", s.revision);
    }
};

}  // namespace Engine::PlayFab
