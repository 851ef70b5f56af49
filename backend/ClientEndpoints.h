#pragma once
// The Client/* calls the back-end serves, each turning a parsed request body into the answer's
// "data" or throwing ApiError. Authentication and faults that replace an answer are the request
// handler's; these get the authenticated player (when the call needs one) and the fault that
// shapes the content of an answer (a login without payload, a function result).

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "backend/FaultInjector.h"
#include "backend/PlayerViews.h"

namespace LocalBackend {

class CloudScriptRegistry;
class SessionStore;
class Store;
class TitleData;

struct CallContext {
    const nlohmann::json& body;
    std::string playerId;               // empty for the login calls
    const std::optional<Fault>& fault;  // the fault of this request, if any
};

// What one cloud script call came to: the "data" of its answer.
struct CloudScriptOutcome {
    std::string functionName;
    std::optional<nlohmann::json> functionResult;  // absent: the function returned nothing
    std::optional<nlohmann::json> error;           // the script's error, when it failed
    double seconds = 0;                            // its execution (and processor) time
};

// The answer's "data" of a cloud script call, and the same text written straight out (the call
// answered most often need not be built as a tree to be written).
nlohmann::json CloudScriptData(const CloudScriptOutcome& outcome);
void AppendCloudScriptData(std::string& out, const CloudScriptOutcome& outcome);

class ClientEndpoints {
public:
    using Method = nlohmann::json (ClientEndpoints::*)(const CallContext&);
    struct Endpoint {
        bool authenticated;
        Method method;
    };

    ClientEndpoints(Store& store, const TitleData& titleData, CloudScriptRegistry& functions,
                    SessionStore& sessions, std::string titleId, std::string country);

    // The call named by the path's last part ("LoginWithCustomID"), or nullptr.
    static const Endpoint* Find(std::string_view call);
    nlohmann::json Run(const Endpoint& endpoint, const CallContext& context) {
        return (this->*endpoint.method)(context);
    }

    // The Facebook identity an access token stands for; tokens without one map to a stable id
    // derived from the token and an empty name.
    void SetFacebookIdentity(const std::string& accessToken, std::string facebookId, std::string fullName);

    nlohmann::json LoginWithCustomID(const CallContext& c);
    nlohmann::json LoginWithFacebook(const CallContext& c);
    nlohmann::json LinkCustomID(const CallContext& c);
    nlohmann::json LinkAndroidDeviceID(const CallContext& c);
    nlohmann::json UnlinkAndroidDeviceID(const CallContext& c);
    nlohmann::json LinkIOSDeviceID(const CallContext& c);
    nlohmann::json UnlinkIOSDeviceID(const CallContext& c);
    nlohmann::json LinkFacebookAccount(const CallContext& c);
    nlohmann::json UnlinkFacebookAccount(const CallContext& c);
    nlohmann::json GetPlayerProfile(const CallContext& c);
    nlohmann::json GetPlayerCombinedInfo(const CallContext& c);
    nlohmann::json GetAccountInfo(const CallContext& c);
    nlohmann::json GetTitleData(const CallContext& c);
    nlohmann::json GetUserData(const CallContext& c);
    nlohmann::json UpdateUserData(const CallContext& c);
    nlohmann::json ExecuteCloudScript(const CallContext& c);
    CloudScriptOutcome RunCloudScript(const CallContext& c);
    nlohmann::json UpdatePlayerStatistics(const CallContext& c);
    nlohmann::json GetLeaderboard(const CallContext& c);
    nlohmann::json GetFriendLeaderboard(const CallContext& c);
    nlohmann::json GetLeaderboardAroundPlayer(const CallContext& c);
    nlohmann::json UpdateUserTitleDisplayName(const CallContext& c);

private:
    struct FacebookIdentity {
        std::string id;
        std::string fullName;
    };

    // The common end of both logins: find the player (or make one when asked), open a session.
    nlohmann::json Login(const CallContext& c, const std::function<std::optional<std::string>()>& find,
                         const std::function<PlayerRecord()>& create);
    FacebookIdentity FacebookFor(const nlohmann::json& body);
    PlayerRecord RequirePlayer(const std::string& playerId);
    // The player a request names with PlayFabId, else the caller.
    PlayerRecord TargetPlayer(const CallContext& c);
    nlohmann::json Rows(const std::vector<LeaderboardRow>& rows) const;

    Store& store_;
    const TitleData& titleData_;
    CloudScriptRegistry& functions_;
    SessionStore& sessions_;
    PlayerViews views_;
    std::string titleId_;
    std::string country_;
    std::mutex facebookLock_;
    std::map<std::string, FacebookIdentity> facebook_;
};

}  // namespace LocalBackend
