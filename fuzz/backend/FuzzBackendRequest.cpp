// Feeds arbitrary request bodies to the back-end's request handler, without sockets. The first
// byte picks the call, the second the credentials (none, a live session, a forged ticket); the
// rest is the body. Any crash, sanitizer report or non-envelope answer is a finding. Inputs run
// past the 64 KB body limit (fuzz/backend/flags), so size and nesting faults stay reachable.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend/CloudScriptRegistry.h"
#include "backend/CoreFunctions.h"
#include "backend/FaultInjector.h"
#include "backend/FlatJson.h"
#include "backend/ProgressFunctions.h"
#include "backend/RequestHandler.h"
#include "backend/RequestLog.h"
#include "backend/Store.h"
#include "backend/TitleData.h"
#include "platform/log/Log.h"

namespace {

const char* const CALLS[] = {
    "LoginWithCustomID",
    "LoginWithFacebook",
    "LinkCustomID",
    "LinkAndroidDeviceID",
    "UnlinkAndroidDeviceID",
    "LinkIOSDeviceID",
    "UnlinkIOSDeviceID",
    "LinkFacebookAccount",
    "UnlinkFacebookAccount",
    "GetPlayerProfile",
    "GetPlayerCombinedInfo",
    "GetTitleData",
    "GetUserData",
    "UpdateUserData",
    "ExecuteCloudScript",
    "UpdatePlayerStatistics",
    "GetLeaderboard",
    "GetFriendLeaderboard",
    "GetLeaderboardAroundPlayer",
    "UpdateUserTitleDisplayName",
    "GetAccountInfo",
    "NoSuchCall",
};

struct Backend {
    LocalBackend::Store store{""};
    LocalBackend::TitleData titleData;
    LocalBackend::CloudScriptRegistry functions;
    LocalBackend::FaultInjector faults;
    LocalBackend::RequestLog log;
    LocalBackend::RequestHandler handler{store, titleData, functions, faults, log, Options()};
    std::string ticket;

    static LocalBackend::HandlerOptions Options() {
        LocalBackend::HandlerOptions options;
        options.logRequests = false;
        options.maxBodyBytes = 64 * 1024;
        return options;
    }

    Backend() {
        Engine::Log::SetConsoleEnabled(false);
        titleData.Set(
            "ProgressTrackerConfig",
            R"({"quests":[{"id":"q","targetAmount":2,"repeatable":true,"cooldownHours":1,"reward":5}],)"
            R"("achievements":[{"id":"a","steps":[{"reward":1,"startAmount":0,"targetAmount":3}]}]})");
        titleData.Set("LiveVersions", R"({"com.brevanto.paintball":"1.0"})");
        LocalBackend::RegisterCoreFunctions(functions, titleData);
        LocalBackend::RegisterProgressFunctions(functions, titleData);
        auto answer = handler.Handle({"POST", "/Client/LoginWithCustomID",
                                      R"({"TitleId":"LOCAL","CustomId":"fuzz","CreateAccount":true})", ""});
        ticket = nlohmann::json::parse(answer.body)["data"]["SessionTicket"];
        store.AddCredits(nlohmann::json::parse(answer.body)["data"]["PlayFabId"].get<std::string>(), 1000);
    }
};

// Equal values of the same kinds all the way down.
bool Same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !Same(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Backend backend;
    if (size < 2) return 0;
    const char* call = CALLS[data[0] % (sizeof CALLS / sizeof CALLS[0])];
    std::string ticket;
    switch (data[1] % 3) {
        case 1:
            ticket = backend.ticket;
            break;
        case 2:
            ticket = backend.ticket.substr(0, backend.ticket.size() / 2);
            break;
        default:
            break;
    }
    LocalBackend::HttpCall request{"POST", std::string("/Client/") + call,
                                   std::string(reinterpret_cast<const char*>(data + 2), size - 2), ticket};
    // The quick reader of plain bodies builds what the library builds, or leaves the text to it.
    nlohmann::json quick;
    if (LocalBackend::ParseFlatObject(request.body, quick) &&
        !Same(quick, nlohmann::json::parse(request.body, nullptr, false)))
        std::abort();
    LocalBackend::HttpAnswer answer = backend.handler.Handle(request);
    backend.log.Clear();
    // Every answer is the service's envelope with a matching code.
    auto envelope = nlohmann::json::parse(answer.body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object() || envelope.value("code", -1) != answer.status)
        std::abort();
    return 0;
}
