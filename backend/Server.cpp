#include "backend/Server.h"

#include <arpa/inet.h>

#include <csignal>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "backend/AdStatisticsFunctions.h"
#include "backend/ApiError.h"
#include "backend/CoreFunctions.h"
#include "backend/DailyLotteryFunctions.h"
#include "backend/HttpServer.h"
#include "backend/LotteryFunctions.h"
#include "backend/OfferWallFunctions.h"
#include "backend/ProgressFunctions.h"
#include "backend/RequestHandler.h"
#include "backend/SlotMachineFunctions.h"
#include "backend/Store.h"
#include "platform/log/Log.h"

#ifndef LOCAL_BACKEND_TITLE_DATA_DIR
#define LOCAL_BACKEND_TITLE_DATA_DIR ""
#endif

namespace LocalBackend {

std::string DefaultTitleDataDir() {
    return LOCAL_BACKEND_TITLE_DATA_DIR;
}

Server::Server() {
    RegisterCoreFunctions(functions_, titleData_);
    RegisterProgressFunctions(functions_, titleData_);
    RegisterLotteryFunctions(functions_, titleData_);
    RegisterDailyLotteryFunctions(functions_, titleData_);
    RegisterSlotMachineFunctions(functions_, titleData_);
    RegisterAdStatisticsFunctions(functions_);
    RegisterOfferWallFunctions(functions_, serverFunctions_, titleData_);
}

Server::~Server() {
    Stop();
}

bool Server::IsLoopbackAddress(const std::string& address) {
    in_addr parsed{};
    return inet_pton(AF_INET, address.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
}

bool Server::Start(const ServerOptions& options, std::string* error) {
    auto fail = [&](std::string why) {
        Engine::Log::Error("local-backend: " + why);
        if (error) *error = std::move(why);
        return false;
    };
    if (running_) return fail("already running");
    if (!options.allowNonLoopback && !IsLoopbackAddress(options.bindAddress))
        return fail("refusing to listen on " + options.bindAddress +
                    ": only loopback addresses (127.0.0.0/8) are allowed without allowNonLoopback");
    // The title data and the data file are read side by side: each waits mostly on the disk.
    std::string why;
    bool titleDataRead = false;
    std::thread reading;
    try {
        reading = std::thread([&] { titleDataRead = titleData_.Load(options.titleDataDir, &why); });
    } catch (const std::system_error&) {
        titleDataRead = titleData_.Load(options.titleDataDir, &why);
    }
    std::string storeFailure;
    try {
        if (!store_ || options.dataFile != options_.dataFile)
            store_ = std::make_unique<Store>(options.dataFile);
    } catch (const std::exception& e) {
        storeFailure = e.what();
    }
    if (reading.joinable()) reading.join();
    if (!titleDataRead) return fail(why);
    if (!storeFailure.empty()) return fail(storeFailure);
    options_ = options;
    requests_.SetEnabled(options.recordRequests);
    store_->SetClock(options.clockMs);

    HandlerOptions handlerOptions;
    handlerOptions.titleId = options.titleId;
    handlerOptions.country = options.country;
    handlerOptions.maxBodyBytes = options.maxBodyBytes;
    handlerOptions.logRequests = options.logRequests;
    handlerOptions.secretKey = options.secretKey;
    handler_ =
        std::make_unique<RequestHandler>(*store_, titleData_, functions_, faults_, requests_, handlerOptions);
    handler_->ServeServerFunctions(&serverFunctions_);
    for (const auto& f : facebook_) handler_->Endpoints().SetFacebookIdentity(f.token, f.id, f.fullName);

    // Writes to a connection that a client closed must fail, not kill us.
    std::signal(SIGPIPE, SIG_IGN);
    RequestHandler& handler = *handler_;
    http_ = std::make_unique<HttpServer>(
        [&handler](HttpRequest& request) {
            HttpAnswer answer;
            try {
                HttpCall call{std::move(request.method), std::move(request.path), std::move(request.body),
                              std::move(request.authorization)};
                // A request without a content type is read as JSON, as before.
                if (!request.contentType.empty()) call.contentType = std::move(request.contentType);
                call.secretKey = std::move(request.secretKey);
                answer = handler.Handle(call);
            } catch (const std::exception&) {
                answer = handler.Refuse({request.method, request.path, "", ""}, ApiError::Internal());
            }
            HttpReply reply;
            reply.status = answer.status;
            reply.body = std::move(answer.body);
            reply.contentType = std::move(answer.contentType);
            reply.drop = answer.drop;
            reply.delayMs = answer.delayMs;
            return reply;
        },
        [this, &handler](const HttpRequest& request, int status) {
            const ApiError refused =
                status == 413   ? ApiError::BodyTooLarge(options_.maxBodyBytes)
                : status == 500 ? ApiError::Internal()
                                : ApiError(status, "InvalidRequest", 1071, "The request could not be read");
            HttpAnswer answer = handler.Refuse({request.method, request.path, "", ""}, refused);
            HttpReply reply;
            reply.status = answer.status;
            reply.body = std::move(answer.body);
            reply.contentType = std::move(answer.contentType);
            return reply;
        });
    HttpServerOptions http;
    http.bindAddress = options.bindAddress;
    http.port = options.port;
    http.threads = options.threads;
    http.maxBodyBytes = options.maxBodyBytes;
    http.maxConnections = options.maxConnections;
    http.maxConnectionsPerClient = options.maxConnectionsPerClient;
    http.requestTimeoutMs = options.requestTimeoutMs;
    http.keepAliveTimeoutMs = options.keepAliveTimeoutMs;
    if (!http_->Start(http, &why)) {
        http_.reset();
        handler_.reset();
        return fail("cannot listen on " + options.bindAddress + ":" + std::to_string(options.port) + ": " +
                    why);
    }
    port_ = http_->Port();
    running_ = true;
    if (!IsLoopbackAddress(options.bindAddress))
        Engine::Log::Warning("local-backend: listening on a non-loopback address " + options.bindAddress);
    Engine::Log::Message("local-backend: listening on " + BaseUrl());
    return true;
}

void Server::Stop() {
    if (http_) http_->Stop();
    http_.reset();
    handler_.reset();
    running_ = false;
    port_ = 0;
}

int Server::OpenConnections() const {
    return http_ ? http_->OpenConnections() : 0;
}

std::string Server::BaseUrl() const {
    const std::string host = IsLoopbackAddress(options_.bindAddress) ? options_.bindAddress
                             : options_.bindAddress == "0.0.0.0"     ? "127.0.0.1"
                                                                     : options_.bindAddress;
    return "http://" + host + ":" + std::to_string(port_.load());
}

Store& Server::Data() {
    if (!store_) throw std::logic_error("the local back-end has not been started");
    return *store_;
}

RequestHandler& Server::Handler() {
    if (!handler_) throw std::logic_error("the local back-end is not running");
    return *handler_;
}

void Server::SetFacebookIdentity(const std::string& accessToken, const std::string& facebookId,
                                 const std::string& fullName) {
    facebook_.push_back({accessToken, facebookId, fullName});
    if (handler_) handler_->Endpoints().SetFacebookIdentity(accessToken, facebookId, fullName);
}

}  // namespace LocalBackend
