#include "backend/Server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

#include "backend/ApiError.h"
#include "backend/ConnectionDropper.h"
#include "backend/CoreFunctions.h"
#include "backend/LotteryFunctions.h"
#include "backend/ProgressFunctions.h"
#include "backend/RequestHandler.h"
#include "backend/Store.h"
#include "platform/log/Log.h"

#ifndef LOCAL_BACKEND_TITLE_DATA_DIR
#define LOCAL_BACKEND_TITLE_DATA_DIR ""
#endif

namespace LocalBackend {

namespace {

// Set while our route handler answers a request on this thread, so the HTTP layer's error hook
// (which also runs for our own 4xx/5xx answers) leaves those untouched.
thread_local bool t_answeredByHandler = false;

constexpr int KEEP_ALIVE_REQUESTS = 10000;

// The library listens with a backlog of 5: a client opening several connections at once (the
// game's HTTP client does) would see dropped connection attempts and wait for a SYN retry (1 s).
class HttpServer : public httplib::Server {
public:
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

}  // namespace

std::string DefaultTitleDataDir() {
    return LOCAL_BACKEND_TITLE_DATA_DIR;
}

Server::Server() {
    RegisterCoreFunctions(functions_, titleData_);
    RegisterProgressFunctions(functions_, titleData_);
    RegisterLotteryFunctions(functions_, titleData_);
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
    std::string why;
    if (!titleData_.Load(options.titleDataDir, &why)) return fail(why);
    try {
        if (!store_ || options.dataFile != options_.dataFile)
            store_ = std::make_unique<Store>(options.dataFile);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    options_ = options;

    HandlerOptions handlerOptions;
    handlerOptions.titleId = options.titleId;
    handlerOptions.country = options.country;
    handlerOptions.maxBodyBytes = options.maxBodyBytes;
    handlerOptions.logRequests = options.logRequests;
    handler_ =
        std::make_unique<RequestHandler>(*store_, titleData_, functions_, faults_, requests_, handlerOptions);
    for (const auto& f : facebook_) handler_->Endpoints().SetFacebookIdentity(f.token, f.id, f.fullName);

    // Writes to a connection that a client (or a dropped-connection fault) closed must fail, not kill us.
    std::signal(SIGPIPE, SIG_IGN);
    http_ = std::make_unique<HttpServer>();
    Serve(*handler_);
    int port = options.port;
    bool bound = port == 0 ? (port = http_->bind_to_any_port(options.bindAddress)) > 0
                           : http_->bind_to_port(options.bindAddress, port);
    if (!bound) {
        http_.reset();
        handler_.reset();
        return fail("cannot listen on " + options.bindAddress + ":" + std::to_string(options.port));
    }
    static_cast<HttpServer&>(*http_).WidenBacklog();
    {
        std::lock_guard guard(stopLock_);
        stopping_ = false;
    }
    port_ = port;
    running_ = true;
    listener_ = std::thread([http = http_.get()] { http->listen_after_bind(); });
    // Stop() only takes effect once the accept loop runs, so Start returns after it does.
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!IsLoopbackAddress(options.bindAddress))
        Engine::Log::Warning("local-backend: listening on a non-loopback address " + options.bindAddress);
    Engine::Log::Message("local-backend: listening on " + BaseUrl());
    return true;
}

void Server::Serve(RequestHandler& handler) {
    const int threads = options_.threads > 0 ? options_.threads : 1;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    http_->set_keep_alive_timeout(2);
    http_->set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which would let a second server share a
    // port that is already taken; only SO_REUSEADDR is wanted.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    http_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_answeredByHandler = false;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->Post(".*", [this, &handler](const httplib::Request& req, httplib::Response& res) {
        t_answeredByHandler = true;
        HttpCall call{req.method, req.path, req.body, req.get_header_value("X-Authorization")};
        HttpAnswer answer = handler.Handle(call);
        if (answer.delayMs > 0) Hold(answer.delayMs);
        if (answer.drop) {
            res.set_header("Connection", "close");
            if (DropConnection(req.local_port, req.remote_port)) return;
            // Without the socket, cut the answer short instead: headers, then the end of the stream.
            res.set_content_provider(1024, "application/json",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = answer.status;
        if (!answer.body.empty()) res.set_content(answer.body, answer.contentType);
    });
    http_->set_error_handler(httplib::Server::HandlerWithResponse(
        [this, &handler](const httplib::Request& req, httplib::Response& res) {
            if (t_answeredByHandler) {
                t_answeredByHandler = false;
                return httplib::Server::HandlerResponse::Unhandled;
            }
            HttpCall call{req.method, req.path, "", ""};
            const ApiError error = res.status == 413 ? ApiError::BodyTooLarge(options_.maxBodyBytes)
                                   : res.status == 404
                                       ? ApiError::NotServed(req.path)
                                       : ApiError(res.status > 0 ? res.status : 400, "InvalidRequest", 1071,
                                                  "The request could not be read");
            HttpAnswer answer = handler.Refuse(call, error);
            res.status = answer.status;
            res.set_content(answer.body, answer.contentType);
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_exception_handler(
        [&handler](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            HttpAnswer answer = handler.Refuse({req.method, req.path, "", ""}, ApiError::Internal());
            res.status = answer.status;
            res.set_content(answer.body, answer.contentType);
        });
}

void Server::Hold(int milliseconds) {
    std::unique_lock guard(stopLock_);
    stopSignal_.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

void Server::Stop() {
    {
        std::lock_guard guard(stopLock_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (http_) http_->stop();
    if (listener_.joinable()) listener_.join();
    http_.reset();
    handler_.reset();
    running_ = false;
    port_ = 0;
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
