#pragma once
// The back-end's HTTP/1.1 transport: a few threads, each waiting on many connections at once
// (epoll), so idle kept-alive clients and clients that send slowly cost a socket and a buffer,
// never a thread. Every request must arrive whole within a time-out once it has begun, idle
// connections are closed after another, and the number of open connections is bounded in all
// and per client address. Request bodies need a Content-Length and are capped; a larger body is
// read past and refused. Answers may be held back (delayed) or the connection dropped unanswered.
// Linux only.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace LocalBackend {

struct HttpRequest {
    std::string method;         // "POST"
    std::string path;           // "/Client/LoginWithCustomID", without any query
    std::string body;           // empty when refused before the body was read
    std::string authorization;  // the X-Authorization header
    std::string contentType;    // the Content-Type header; empty when none was sent
    std::string secretKey;      // the X-SecretKey header (the Server API)
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool drop = false;  // close the connection without answering
    int delayMs = 0;    // hold the answer back this long
};

// What the head of one request says.
struct HttpHead {
    HttpRequest request;
    std::size_t contentLength = 0;
    bool keepAlive = true;
    bool expectContinue = false;
    bool headOnly = false;  // a HEAD request: the answer carries no body
    int refusal = 0;        // non-zero: the status to refuse the request with (413: after its body)
};

// Reads a request head: its text up to and including the line break of its last header.
HttpHead ParseHttpHead(std::string_view head, std::size_t maxBodyBytes);

struct HttpServerOptions {
    std::string bindAddress = "127.0.0.1";  // IPv4
    int port = 0;                           // 0: an ephemeral port
    int threads = 4;
    std::size_t maxBodyBytes = 1 << 20;
    std::size_t maxHeadBytes = 16 << 10;  // request line and headers
    int maxConnections = 4096;
    int maxConnectionsPerClient = 1024;
    int requestTimeoutMs = 10000;
    int keepAliveTimeoutMs = 5000;
};

class HttpServer {
public:
    // Answers one whole request; runs on a serving thread, so many at once.
    using Route = std::function<HttpReply(HttpRequest&)>;
    // Answers a request that cannot be served as read (status: 400, 411, 413 or 431, or 500
    // when the route threw); the connection closes after it.
    using Refusal = std::function<HttpReply(const HttpRequest&, int status)>;

    HttpServer(Route route, Refusal refusal);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds, listens and starts serving; false with the reason in error.
    bool Start(const HttpServerOptions& options, std::string* error);
    // Closes every connection (held answers are never sent) and joins the threads.
    void Stop();
    int Port() const { return port_; }
    // Connections open now (for tests and the bench).
    int OpenConnections() const { return open_.load(); }

    class Worker;

private:
    void LaunchWorkers();
    void Accept();
    void Closed(uint32_t client);

    Route route_;
    Refusal refusal_;
    HttpServerOptions options_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    int port_ = 0;
    std::atomic<int> open_{0};
    std::mutex clientsLock_;
    std::unordered_map<uint32_t, int> perClient_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::thread acceptor_;
    std::size_t next_ = 0;

    friend class Worker;
};

}  // namespace LocalBackend
