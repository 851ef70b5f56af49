#pragma once
// The back-end service's client calls over its REST API.
//
// Every call POSTs its request as JSON to <base URL>/Client/<Call> through the process's
// HttpClient and answers through exactly one of its two callbacks:
//  - the result callback with the answer's record, or the error callback with a PlayFabError,
//    later on the main thread (the HTTP layer completes there);
//  - or, for a call refused before anything is sent (no login for a call that needs one, no
//    usable title id or base URL), the error callback at once, inside the call, which then
//    answers false.
// A call answers true when its request went out. Either callback may be empty.
//
// Failures on the way (no connection, time-out, an answer that is not the service's JSON, an
// HTTP error status without the service's error body, an answer whose data lacks required
// fields or has wrong types) reach the error callback as the service's ServiceUnavailable
// (1123) with the reason as message, so callers handle one error form.
//
// The session ticket and the entity token of a login stay inside the client: no record handed
// out holds them, and they are blanked out of every error text.
//
// Thread use: call from the main thread. Callbacks keep the client's state alive, so a client
// may be destroyed while requests are in flight; their callbacks still run.

#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/playfab/AuthenticationModels.h"
#include "platform/playfab/CloudScriptModels.h"
#include "platform/playfab/DataModels.h"
#include "platform/playfab/LeaderboardModels.h"
#include "platform/playfab/PlayFabError.h"
#include "platform/playfab/PlayerModels.h"
#include "platform/playfab/Settings.h"

namespace Engine::PlayFab {

template <class T>
using ResultCallback = std::function<void(const T& result)>;
using ErrorCallback = std::function<void(const PlayFabError& error)>;

class ClientApi {
public:
    // Message of a call refused because no player is logged in.
    static constexpr const char* NOT_LOGGED_IN_MESSAGE = "Must be logged in to call this method";

    // `http` must outlive the client's calls; HttpClient::Shutdown completes them all.
    explicit ClientApi(Net::HttpClient& http, Settings settings = {});
    ~ClientApi();
    ClientApi(const ClientApi&) = delete;
    ClientApi& operator=(const ClientApi&) = delete;

    // The process's client, installed by the app (null until then); a client being destroyed
    // removes itself.
    static ClientApi* Instance();
    static void SetInstance(ClientApi* client);

    Settings GetSettings() const;
    void SetSettings(Settings settings);
    std::string TitleId() const;
    void SetTitleId(std::string titleId);

    // Whether a login has succeeded and its credentials were not forgotten since.
    bool IsClientLoggedIn() const;
    // Drops the session ticket, the entity token and the player id; settings stay.
    void ForgetAllCredentials();
    // The back-end id of the logged-in player; empty when not logged in.
    std::string PlayFabId() const;
    // The library's identifier of this device (Settings::deviceUniqueIdentifier, else a random
    // one kept for the life of this client).
    std::string DeviceUniqueIdentifier() const;
    // Requests sent whose callbacks have not run yet.
    int PendingRequests() const;

    // Logins (no login needed). An empty titleId in the request takes the title-id setting.
    bool LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onResult,
                           ErrorCallback onError);
    bool LoginWithFacebook(const LoginWithFacebookRequest& request, ResultCallback<LoginResult> onResult,
                           ErrorCallback onError);

    // Account linking (login needed).
    bool LinkCustomID(const LinkCustomIDRequest& request, ResultCallback<LinkCustomIDResult> onResult,
                      ErrorCallback onError);
    bool LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                             ResultCallback<LinkAndroidDeviceIDResult> onResult, ErrorCallback onError);
    bool UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request,
                               ResultCallback<UnlinkAndroidDeviceIDResult> onResult, ErrorCallback onError);
    bool LinkIOSDeviceID(const LinkIOSDeviceIDRequest& request,
                         ResultCallback<LinkIOSDeviceIDResult> onResult, ErrorCallback onError);
    bool UnlinkIOSDeviceID(const UnlinkIOSDeviceIDRequest& request,
                           ResultCallback<UnlinkIOSDeviceIDResult> onResult, ErrorCallback onError);
    bool LinkFacebookAccount(const LinkFacebookAccountRequest& request,
                             ResultCallback<LinkFacebookAccountResult> onResult, ErrorCallback onError);
    bool UnlinkFacebookAccount(const UnlinkFacebookAccountRequest& request,
                               ResultCallback<UnlinkFacebookAccountResult> onResult, ErrorCallback onError);

    // Player, data and script calls (login needed).
    bool GetPlayerProfile(const GetPlayerProfileRequest& request,
                          ResultCallback<GetPlayerProfileResult> onResult, ErrorCallback onError);
    bool UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                    ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                    ErrorCallback onError);
    bool GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onResult,
                      ErrorCallback onError);
    bool GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onResult,
                     ErrorCallback onError);
    bool UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onResult,
                        ErrorCallback onError);
    bool ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                            ResultCallback<ExecuteCloudScriptResult> onResult, ErrorCallback onError);

    // Statistics and leaderboards (login needed).
    bool UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                ResultCallback<UpdatePlayerStatisticsResult> onResult, ErrorCallback onError);
    bool GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onResult,
                        ErrorCallback onError);
    bool GetFriendLeaderboard(const GetFriendLeaderboardRequest& request,
                              ResultCallback<GetLeaderboardResult> onResult, ErrorCallback onError);
    bool GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                    ErrorCallback onError);

private:
    struct State;
    enum class Auth { None, SessionTicket };

    // Defined and instantiated in ClientApi.cpp only.
    template <class Request, class Result>
    bool Call(const char* endpoint, Auth auth, const Request& request, ResultCallback<Result> onResult,
              ErrorCallback onError);

    Net::HttpClient& http_;
    std::shared_ptr<State> state_;
};

}  // namespace Engine::PlayFab
