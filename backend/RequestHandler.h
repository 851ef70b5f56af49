#pragma once
// The back-end without its sockets: one HTTP call in, one answer out. It routes Client/* calls
// and the Server API's ExecuteCloudScript (checked against the secret key, not a ticket),
// parses bodies, checks session tickets, applies injected faults, runs the call, writes the
// service's envelopes, records the request and logs one line per request (path, function,
// status, time; never headers or bodies). Safe to call from many threads at once.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#include "backend/ClientEndpoints.h"
#include "backend/SessionStore.h"

namespace LocalBackend {

class ApiError;
class CloudScriptRegistry;
class FaultInjector;
class RequestLog;
class Store;
class TitleData;

struct HttpCall {
    std::string method = "POST";
    std::string path;  // "/Client/LoginWithCustomID"
    std::string body;
    std::string authorization;  // the X-Authorization header
    std::string contentType = "application/json";
    std::string secretKey = {};  // the X-SecretKey header (the Server API)
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool drop = false;  // close the connection without answering
    int delayMs = 0;    // hold the answer back this long
};

struct HandlerOptions {
    std::string titleId = "LOCAL";
    std::string country = "US";
    std::size_t maxBodyBytes = 1 << 20;
    bool logRequests = true;
    std::string secretKey;  // of the Server API; empty: closed
};

class RequestHandler {
public:
    RequestHandler(Store& store, const TitleData& titleData, CloudScriptRegistry& functions,
                   FaultInjector& faults, RequestLog& log, HandlerOptions options);

    HttpAnswer Handle(const HttpCall& call);
    // The answer to a call refused before its body was read (too large, not routable); recorded and logged.
    HttpAnswer Refuse(const HttpCall& call, const ApiError& error);

    SessionStore& Sessions() { return sessions_; }
    ClientEndpoints& Endpoints() { return endpoints_; }
    // The functions /Server/ExecuteCloudScript runs (null: none).
    void ServeServerFunctions(CloudScriptRegistry* functions) { serverFunctions_ = functions; }
    const HandlerOptions& Options() const { return options_; }

private:
    // /Server/ExecuteCloudScript: a function of the server's own, for the player the body names.
    nlohmann::json RunServerFunction(const HttpCall& call, const nlohmann::json& body, std::string& function);
    void Finish(const HttpCall& call, const std::string& function, nlohmann::json body,
                const HttpAnswer& answer, const std::string& errorName, double milliseconds);

    FaultInjector& faults_;
    RequestLog& log_;
    HandlerOptions options_;
    SessionStore sessions_;
    ClientEndpoints endpoints_;
    Store& store_;
    CloudScriptRegistry* serverFunctions_ = nullptr;
};

}  // namespace LocalBackend
