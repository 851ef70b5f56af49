#pragma once
// Faults that tests inject into the back-end's answers, per endpoint or per cloud-script function,
// for the next matching request only or for every one (sticky). The first matching fault, in the
// order added, shapes the answer.

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LocalBackend {

enum class FaultKind {
    ErrorCode,            // the error envelope with errorCode/errorName (HTTP httpStatus); nothing runs
    Delay,                // the normal answer, sent delayMs later
    DropConnection,       // the connection is closed without an answer; nothing runs
    NotJson,              // status 200 with a body that is not JSON; nothing runs
    LoginWithoutPayload,  // a successful login whose answer lacks InfoResultPayload
    ResultAbsent,         // cloud script: the call succeeds without FunctionResult; the function does not run
    ResultNull,           // cloud script: FunctionResult is null
    ResultBareString,     // cloud script: FunctionResult is a bare JSON string (payload, if a string)
    ResultWrongShape,     // cloud script: FunctionResult is valid JSON of the wrong shape (payload, if set)
    ScriptException,      // cloud script: the answer's Error is a JavascriptException
    HttpStatusNoBody,     // status httpStatus with an empty body; nothing runs
};

const char* FaultKindName(FaultKind kind);

struct Fault {
    Fault() = default;
    Fault(std::string faultTarget, FaultKind faultKind, bool isSticky = false, int code = 1123,
          std::string name = "ServiceUnavailable", int delay = 0)
        : target(std::move(faultTarget)),
          kind(faultKind),
          sticky(isSticky),
          errorCode(code),
          errorName(std::move(name)),
          delayMs(delay) {}

    // "Client/LoginWithCustomID" (matched as a suffix of the request path), or "fn:GetWallet" for
    // the cloud-script calls of one function.
    std::string target;
    FaultKind kind = FaultKind::ErrorCode;
    bool sticky = false;
    int errorCode = 1123;
    std::string errorName = "ServiceUnavailable";
    int delayMs = 0;
    int httpStatus = 0;      // 0: 400 for ErrorCode, 500 for HttpStatusNoBody
    nlohmann::json payload;  // replaces the default result of ResultBareString / ResultWrongShape
};

class FaultInjector {
public:
    void Add(Fault fault);
    void Clear();
    // The fault for this request (path "/Client/...", function name or empty), removed unless sticky.
    std::optional<Fault> Take(std::string_view path, std::string_view function);
    std::size_t Count() const;

private:
    mutable std::mutex lock_;
    std::vector<Fault> faults_;
    std::atomic<std::size_t> count_{0};  // lets requests skip the lock while no fault is set
};

}  // namespace LocalBackend
