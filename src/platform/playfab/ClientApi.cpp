#include "platform/playfab/ClientApi.h"

#include <atomic>
#include <mutex>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/playfab/ServiceAnswer.h"

namespace Engine::PlayFab {

struct ClientApi::State {
    mutable std::mutex lock;
    Settings settings;
    std::string sessionTicket;
    std::string entityToken;
    std::string playFabId;
    std::string randomDeviceId;
    std::atomic<int> pending{0};

    std::vector<std::string> Secrets() const {
        std::lock_guard guard(lock);
        return {sessionTicket, entityToken};
    }

    // Takes the credentials of a login answer; false (with the reason) when it carries none.
    bool TakeLogin(const nlohmann::json& data, std::string& why) {
        const auto ticket = data.find("SessionTicket");
        if (ticket == data.end() || !ticket->is_string() || ticket->get_ref<const std::string&>().empty()) {
            why = "The service's login answer has no session ticket";
            return false;
        }
        std::string token;
        const auto entity = data.find("EntityToken");
        if (entity != data.end() && entity->is_object()) {
            const auto text = entity->find("EntityToken");
            if (text != entity->end() && text->is_string()) token = text->get<std::string>();
        }
        const auto id = data.find("PlayFabId");
        std::lock_guard guard(lock);
        sessionTicket = ticket->get<std::string>();
        entityToken = std::move(token);
        playFabId = id != data.end() && id->is_string() ? id->get<std::string>() : std::string();
        return true;
    }
};

namespace {

std::atomic<ClientApi*> g_instance{nullptr};

constexpr const char* REDACTED = "[redacted]";

void Redact(std::string& text, const std::string& secret) {
    if (secret.empty()) return;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        text.replace(at, secret.size(), REDACTED);
        at += std::char_traits<char>::length(REDACTED);
    }
}

// A service may echo what it was sent; no credential leaves the client inside an error text.
void Redact(PlayFabError& error, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
        Redact(error.errorMessage, secret);
        Redact(error.errorName, secret);
        Redact(error.httpStatus, secret);
        std::map<std::string, std::vector<std::string>> details;
        for (const auto& [field, problems] : error.errorDetails) {
            std::string name = field;
            std::vector<std::string> texts = problems;
            Redact(name, secret);
            for (auto& text : texts) Redact(text, secret);
            details.emplace(std::move(name), std::move(texts));
        }
        error.errorDetails = std::move(details);
    }
}

std::string RandomDeviceId() {
    std::random_device device;
    std::mt19937_64 random(static_cast<uint64_t>(device()) << 32 ^ device());
    const uint64_t high = random();
    const uint64_t low = random();
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(high >> (56 - 8 * i));
        bytes[8 + i] = static_cast<unsigned char>(low >> (56 - 8 * i));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0f];
    }
    return text;
}

template <class T>
concept HasTitleId = requires(T request) {
    request.titleId;
};

}  // namespace

ClientApi::ClientApi(Net::HttpClient& http, Settings settings)
    : http_(http), state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    state_->randomDeviceId = RandomDeviceId();
}

ClientApi::~ClientApi() {
    ClientApi* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

ClientApi* ClientApi::Instance() {
    return g_instance.load();
}

void ClientApi::SetInstance(ClientApi* client) {
    g_instance.store(client);
}

Settings ClientApi::GetSettings() const {
    std::lock_guard guard(state_->lock);
    return state_->settings;
}

void ClientApi::SetSettings(Settings settings) {
    std::lock_guard guard(state_->lock);
    state_->settings = std::move(settings);
}

std::string ClientApi::TitleId() const {
    std::lock_guard guard(state_->lock);
    return state_->settings.titleId;
}

void ClientApi::SetTitleId(std::string titleId) {
    std::lock_guard guard(state_->lock);
    state_->settings.titleId = std::move(titleId);
}

bool ClientApi::IsClientLoggedIn() const {
    std::lock_guard guard(state_->lock);
    return !state_->sessionTicket.empty();
}

void ClientApi::ForgetAllCredentials() {
    std::lock_guard guard(state_->lock);
    state_->sessionTicket.clear();
    state_->entityToken.clear();
    state_->playFabId.clear();
}

std::string ClientApi::PlayFabId() const {
    std::lock_guard guard(state_->lock);
    return state_->playFabId;
}

std::string ClientApi::DeviceUniqueIdentifier() const {
    std::lock_guard guard(state_->lock);
    return state_->settings.deviceUniqueIdentifier.empty() ? state_->randomDeviceId
                                                           : state_->settings.deviceUniqueIdentifier;
}

int ClientApi::PendingRequests() const {
    return state_->pending.load();
}

template <class Request, class Result>
bool ClientApi::Call(const char* endpoint, Auth auth, const Request& request, ResultCallback<Result> onResult,
                     ErrorCallback onError) {
    const std::string apiEndpoint = std::string("/Client/") + endpoint;
    auto refuse = [&](PlayFabErrorCode code, std::string message) {
        if (onError) onError(PlayFabError::Local(code, std::move(message), apiEndpoint));
        return false;
    };

    Settings settings;
    std::string ticket;
    {
        std::lock_guard guard(state_->lock);
        settings = state_->settings;
        ticket = state_->sessionTicket;
    }
    if (auth == Auth::SessionTicket && ticket.empty()) {
        return refuse(PlayFabErrorCode::NotAuthenticated, NOT_LOGGED_IN_MESSAGE);
    }
    nlohmann::json body = ToJsonValue(request);
    if constexpr (HasTitleId<Request>) {
        if (request.titleId.empty()) {
            if (settings.titleId.empty())
                return refuse(PlayFabErrorCode::InvalidTitleId, "No title id is set");
            body["TitleId"] = settings.titleId;
        }
    }
    std::string why;
    const std::string baseUrl = settings.EffectiveBaseUrl(&why);
    if (baseUrl.empty()) {
        const bool titleProblem = settings.baseUrl.empty();
        return refuse(titleProblem ? PlayFabErrorCode::InvalidTitleId : PlayFabErrorCode::ServiceUnavailable,
                      "Cannot call the service: " + why);
    }

    Net::Headers headers;
    if (auth == Auth::SessionTicket) headers.emplace_back("X-Authorization", ticket);

    state_->pending.fetch_add(1);
    auto done = [state = state_, apiEndpoint, ticket, onResult = std::move(onResult),
                 onError = std::move(onError)](Net::HttpResponse response) {
        state->pending.fetch_sub(1);
        std::vector<std::string> secrets = state->Secrets();
        secrets.push_back(ticket);
        auto fail = [&](PlayFabError error) {
            Redact(error, secrets);
            if (onError) onError(error);
        };

        nlohmann::json data;
        PlayFabError error;
        if (!ReadServiceAnswer(response, apiEndpoint, data, error)) return fail(std::move(error));
        Result result;
        std::string problem;
        if (!FromJson(data, result, &problem, "data")) {
            // The data may hold a fresh ticket that the problem text quotes.
            if (const auto it = data.find("SessionTicket"); it != data.end() && it->is_string()) {
                secrets.push_back(it->get<std::string>());
            }
            return fail(PlayFabError::Local(PlayFabErrorCode::ServiceUnavailable,
                                            "The service's answer is invalid: " + problem, apiEndpoint));
        }
        if constexpr (std::is_same_v<Result, LoginResult>) {
            if (!state->TakeLogin(data, problem)) {
                return fail(PlayFabError::Local(PlayFabErrorCode::ServiceUnavailable, problem, apiEndpoint));
            }
        }
        if (onResult) onResult(result);
    };
    http_.PostJson(baseUrl + apiEndpoint, headers, body.dump(),
                   settings.requestTimeLimitSeconds > 0 ? settings.requestTimeLimitSeconds : 0,
                   std::move(done));
    return true;
}

#define PLAYFAB_CALL(Name, AuthKind, Request, Result)                                                      \
    bool ClientApi::Name(const Request& request, ResultCallback<Result> onResult, ErrorCallback onError) { \
        return Call<Request, Result>(#Name, Auth::AuthKind, request, std::move(onResult),                  \
                                     std::move(onError));                                                  \
    }

PLAYFAB_CALL(LoginWithCustomID, None, LoginWithCustomIDRequest, LoginResult)
PLAYFAB_CALL(LoginWithFacebook, None, LoginWithFacebookRequest, LoginResult)
PLAYFAB_CALL(LinkCustomID, SessionTicket, LinkCustomIDRequest, LinkCustomIDResult)
PLAYFAB_CALL(LinkAndroidDeviceID, SessionTicket, LinkAndroidDeviceIDRequest, LinkAndroidDeviceIDResult)
PLAYFAB_CALL(UnlinkAndroidDeviceID, SessionTicket, UnlinkAndroidDeviceIDRequest, UnlinkAndroidDeviceIDResult)
PLAYFAB_CALL(LinkIOSDeviceID, SessionTicket, LinkIOSDeviceIDRequest, LinkIOSDeviceIDResult)
PLAYFAB_CALL(UnlinkIOSDeviceID, SessionTicket, UnlinkIOSDeviceIDRequest, UnlinkIOSDeviceIDResult)
PLAYFAB_CALL(LinkFacebookAccount, SessionTicket, LinkFacebookAccountRequest, LinkFacebookAccountResult)
PLAYFAB_CALL(UnlinkFacebookAccount, SessionTicket, UnlinkFacebookAccountRequest, UnlinkFacebookAccountResult)
PLAYFAB_CALL(GetPlayerProfile, SessionTicket, GetPlayerProfileRequest, GetPlayerProfileResult)
PLAYFAB_CALL(UpdateUserTitleDisplayName, SessionTicket, UpdateUserTitleDisplayNameRequest,
             UpdateUserTitleDisplayNameResult)
PLAYFAB_CALL(GetTitleData, SessionTicket, GetTitleDataRequest, GetTitleDataResult)
PLAYFAB_CALL(GetUserData, SessionTicket, GetUserDataRequest, GetUserDataResult)
PLAYFAB_CALL(UpdateUserData, SessionTicket, UpdateUserDataRequest, UpdateUserDataResult)
PLAYFAB_CALL(ExecuteCloudScript, SessionTicket, ExecuteCloudScriptRequest, ExecuteCloudScriptResult)
PLAYFAB_CALL(UpdatePlayerStatistics, SessionTicket, UpdatePlayerStatisticsRequest,
             UpdatePlayerStatisticsResult)
PLAYFAB_CALL(GetLeaderboard, SessionTicket, GetLeaderboardRequest, GetLeaderboardResult)
PLAYFAB_CALL(GetFriendLeaderboard, SessionTicket, GetFriendLeaderboardRequest, GetLeaderboardResult)
PLAYFAB_CALL(GetLeaderboardAroundPlayer, SessionTicket, GetLeaderboardAroundPlayerRequest,
             GetLeaderboardAroundPlayerResult)

#undef PLAYFAB_CALL

}  // namespace Engine::PlayFab
