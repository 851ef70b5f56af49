#pragma once
// A cloud-script module for the handlers' tests: records every call and answers it at once.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Module.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "promise/Promise.h"

namespace QuarvexSDK::Lottery::Testing {

using Brevanto::Core::CloudScriptArgs;
using Brevanto::Core::CloudScriptResponseCode;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;

// Answers each call at once with the next scripted (code, JSON result); OK with "null" when the
// script has run out.
class ScriptedCloudScripts : public Brevanto::Core::Module, public Brevanto::Core::ICloudScriptManager {
public:
    struct Call {
        std::string method;
        std::optional<std::string> args;
    };
    std::deque<std::pair<CloudScriptResponseCode, std::string>> answers;
    std::vector<Call> calls;

    IPromisePtr<CloudScriptResponseCode> Execute(std::string method, CloudScriptArgs args,
                                                 ReplyReader readReply, bool, bool) override {
        calls.push_back({method, args.Json()});
        auto answer = answers.empty() ? std::make_pair(CloudScriptResponseCode::OK, std::string("null"))
                                      : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (answer.first == CloudScriptResponseCode::OK && !readReply(answer.second))
            answer.first = CloudScriptResponseCode::EmptyResponse;
        return Promise<CloudScriptResponseCode>::Resolved(answer.first);
    }
};

}  // namespace QuarvexSDK::Lottery::Testing
