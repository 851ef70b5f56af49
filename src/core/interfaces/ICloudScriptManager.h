#pragma once
// The cloud-script call: one envelope for every call of the system to the back-end's server
// logic. The answer never rejects: every outcome is a code, and the reply is read only with OK.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/IModule.h"
#include "core/interfaces/CloudScriptResponseCode.h"
#include "platform/json/Json.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

// The function's parameters: none, a bare text (sent as a JSON string), or a record (sent as a
// JSON object whose keys are its field names). Held as the JSON text to send.
class CloudScriptArgs {
public:
    CloudScriptArgs() = default;
    static CloudScriptArgs Text(std::string_view text);
    template <class R>
    static CloudScriptArgs Record(const R& record) {
        CloudScriptArgs args;
        args.json_ = Engine::Json::ToJson(record);
        return args;
    }
    // Null for none.
    const std::optional<std::string>& Json() const { return json_; }

private:
    std::optional<std::string> json_;
};

class ICloudScriptManager : public virtual IModule {
public:
    // Reads the function's JSON result into the caller's reply: false when the text gives no
    // value; throws when it cannot be read.
    using ReplyReader = std::function<bool(std::string_view json)>;

    // The call itself: runs `method` with `args` and hands the function's result to `readReply`.
    virtual Promises::IPromisePtr<CloudScriptResponseCode> Execute(std::string method, CloudScriptArgs args,
                                                                   ReplyReader readReply, bool logStreamEvent,
                                                                   bool executeLatestRevision) = 0;

    // (reply, code): the reply read into a new T with OK, T's default with every other code.
    template <class T>
    Promises::IPromisePtr<std::pair<T, CloudScriptResponseCode>> ExecuteCloudScript(
        std::string method, CloudScriptArgs args = {}, bool logStreamEvent = false,
        bool executeLatestRevision = false) {
        auto reply = std::make_shared<T>();
        auto answer = Promises::Promise<std::pair<T, CloudScriptResponseCode>>::Create();
        ReplyReader read = [reply](std::string_view json) {
            if (IsNullText(json)) return false;
            *reply = Engine::Json::FromJson<T>(json);
            return true;
        };
        auto code = Execute(std::move(method), std::move(args), std::move(read), logStreamEvent,
                            executeLatestRevision);
        code->Done([reply, answer](const CloudScriptResponseCode& result) {
            answer->Resolve({result == CloudScriptResponseCode::OK ? *reply : T{}, result});
        });
        code->Catch([answer](const std::exception_ptr&) {
            answer->Resolve({T{}, CloudScriptResponseCode::BadRequest});
        });
        return answer;
    }

private:
    static bool IsNullText(std::string_view json) {
        while (!json.empty() &&
               (json.front() == ' ' || json.front() == '\n' || json.front() == '\t' || json.front() == '\r'))
            json.remove_prefix(1);
        while (!json.empty() &&
               (json.back() == ' ' || json.back() == '\n' || json.back() == '\t' || json.back() == '\r'))
            json.remove_suffix(1);
        return json == "null";
    }
};

}  // namespace Brevanto::Core
