#pragma once
// The local back-end: the service's Client REST subset on a loopback port, served by a few
// event-driven threads (many connections each, see HttpServer) until Stop(). Tests and the game start it
// in-process on an ephemeral port; the local-backend app runs it on its own.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "backend/CloudScriptRegistry.h"
#include "backend/FaultInjector.h"
#include "backend/RequestLog.h"
#include "backend/ServerOptions.h"
#include "backend/TitleData.h"

namespace LocalBackend {

class HttpServer;
class RequestHandler;
class Store;

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the store, reads the title data and starts listening; returns once connections are
    // accepted. False with the reason in error (bind address outside 127.0.0.0/8 without
    // allowNonLoopback, port taken, unreadable title data or data file, already running).
    bool Start(const ServerOptions& options, std::string* error = nullptr);
    void Stop();
    bool Running() const { return running_; }

    int Port() const { return port_; }
    std::string BaseUrl() const;

    FaultInjector& Faults() { return faults_; }
    RequestLog& Requests() { return requests_; }
    CloudScriptRegistry& Functions() { return functions_; }
    // The functions only the Server API (the secret key) may run.
    CloudScriptRegistry& ServerFunctions() { return serverFunctions_; }
    // The state; valid from the first successful Start on. Throws std::logic_error before.
    Store& Data();
    // The handler behind the sockets (valid while started), e.g. for direct calls.
    RequestHandler& Handler();
    // Which Facebook account an access token stands for (see ClientEndpoints).
    void SetFacebookIdentity(const std::string& accessToken, const std::string& facebookId,
                             const std::string& fullName);

    static bool IsLoopbackAddress(const std::string& address);
    // Connections open now.
    int OpenConnections() const;

private:
    FaultInjector faults_;
    RequestLog requests_;
    CloudScriptRegistry functions_;
    CloudScriptRegistry serverFunctions_;
    TitleData titleData_;
    ServerOptions options_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<RequestHandler> handler_;
    std::unique_ptr<HttpServer> http_;
    std::atomic<int> port_{0};
    std::atomic<bool> running_{false};
    struct FacebookIdentity {
        std::string token, id, fullName;
    };
    std::vector<FacebookIdentity> facebook_;
};

// The title data that ships with the game (backend/title-data in the source tree).
std::string DefaultTitleDataDir();

}  // namespace LocalBackend
