#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/engine/MainThread.h"
#include "tests/support/PictureFiles.h"

// libcpp-httplib is a prebuilt, uninstrumented library: ThreadSanitizer cannot see the ordering
// its own code relies on, and reports its internal string copies and compares between pool
// threads. Silence only the memory calls made directly from that library; every handler written
// here or elsewhere stays checked.
#if defined(__SANITIZE_THREAD__)
#define TEST_HTTP_SERVER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TEST_HTTP_SERVER_TSAN 1
#endif
#endif
#ifdef TEST_HTTP_SERVER_TSAN
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}
#endif

namespace Test {
namespace {

constexpr std::size_t CHUNK = 16 * 1024;

std::size_t ParamSize(const httplib::Request& req, const char* name, std::size_t fallback) {
    if (!req.has_param(name)) return fallback;
    try {
        return static_cast<std::size_t>(std::stoull(req.get_param_value(name)));
    } catch (...) {
        return fallback;
    }
}

std::string MakePng(int width, int height) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto p = TestHttpServer::ImagePixel(x, y);
            pixels.insert(pixels.end(), p.begin(), p.end());
        }
    }
    return EncodePng(width, height, pixels);
}

// Shuts down the server side of the connection the request came on, so the client reads an
// end of stream with no answer at all. httplib does not expose the socket, so it is found by
// its address pair among the process's descriptors.
void ShutDownConnection(const httplib::Request& req) {
    rlimit limit{};
    int maxFd = 4096;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        maxFd = static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536));
    }
    for (int fd = 0; fd < maxFd; ++fd) {
        sockaddr_in local{}, peer{};
        socklen_t length = sizeof(local);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET)
            continue;
        length = sizeof(peer);
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
        if (ntohs(local.sin_port) == req.local_port && ntohs(peer.sin_port) == req.remote_port) {
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

}  // namespace

struct TestHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::set<std::string> openGates;
    std::map<std::string, int, std::less<>> counts;
    int total = 0;
    std::map<std::string, Reply> routes;

    // Waits up to `duration`, or until the server stops; answers false when stopping.
    bool Sleep(std::chrono::milliseconds duration) {
        std::unique_lock guard(lock);
        wake.wait_for(guard, duration, [this] { return stopping; });
        return !stopping;
    }

    bool WaitGate(const std::string& name) {
        std::unique_lock guard(lock);
        wake.wait(guard, [&] { return stopping || openGates.count(name) > 0; });
        return !stopping;
    }

    void ServeBytes(const httplib::Request& req, httplib::Response& res) {
        const std::size_t size = ParamSize(req, "size", 1024);
        const std::string gate = req.has_param("gate") ? req.get_param_value("gate") : "";
        const std::size_t half = size / 2;
        // Writes from `offset` up to the next stop (the gate at half, or the end).
        auto produce = [this, size, gate, half](std::size_t offset, httplib::DataSink& sink) {
            if (!gate.empty() && offset == half && offset < size && !WaitGate(gate)) return false;
            std::size_t end = std::min(size, offset + CHUNK);
            if (!gate.empty() && offset < half) end = std::min(end, half);
            std::string chunk;
            chunk.reserve(end - offset);
            for (std::size_t i = offset; i < end; ++i) chunk.push_back(static_cast<char>(ByteAt(i)));
            return sink.write(chunk.data(), chunk.size());
        };
        if (req.has_param("chunked") && req.get_param_value("chunked") == "1") {
            // The offset counts body bytes written so far, without the chunk framing.
            res.set_chunked_content_provider("application/octet-stream",
                                             [produce, size](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= size) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 return produce(offset, sink);
                                             });
        } else {
            res.set_content_provider(size, "application/octet-stream",
                                     [produce](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         return produce(offset, sink);
                                     });
        }
    }

    void Install() {
        server.set_keep_alive_timeout(1);
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard guard(lock);
            ++total;
            ++counts[req.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });

        server.Get("/text", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.has_param("value") ? req.get_param_value("value") : "hello", "text/plain");
        });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("", "text/plain");
        });
        server.Get("/bytes",
                   [this](const httplib::Request& req, httplib::Response& res) { ServeBytes(req, res); });
        server.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            Sleep(std::chrono::milliseconds(ParamSize(req, "ms", 1000)));
            res.set_content(req.has_param("value") ? req.get_param_value("value") : "slow", "text/plain");
        });
        server.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
            res.status = static_cast<int>(ParamSize(req, "code", 500));
            res.set_content(req.has_param("body") ? req.get_param_value("body") : "", "text/plain");
        });
        server.Get("/drop", [](const httplib::Request& req, httplib::Response& res) {
            ShutDownConnection(req);
            res.status = 200;
        });
        server.Get("/drop-mid", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         const std::string part(100, 'x');
                                         return sink.write(part.data(), part.size());
                                     });
        });
        server.Get("/image.png", [](const httplib::Request& req, httplib::Response& res) {
            const int width = static_cast<int>(ParamSize(req, "w", 4));
            const int height = static_cast<int>(ParamSize(req, "h", 3));
            res.set_content(MakePng(width, height), "image/png");
        });
        server.Get("/corrupt.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\x89PNG\r\n\x1a\n", 8) + "this is not really a picture",
                            "image/png");
        });
        server.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
            res.set_content("redirect body", "text/plain");
        });
        server.Get("/redirect-loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/redirect-loop");
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json headers = nlohmann::json::object();
            for (const auto& [name, value] : req.headers) {
                std::string key = name;
                std::transform(key.begin(), key.end(), key.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                headers[key] = value;
            }
            const nlohmann::json answer = {
                {"method", req.method}, {"path", req.path}, {"body", req.body}, {"headers", headers}};
            res.set_content(answer.dump(), "application/json");
        };
        server.Get("/echo", echo);
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Patch("/echo", echo);
        server.Delete("/echo", echo);

        // Fixed replies registered by tests, for paths no route above serves.
        auto fixed = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock);
            auto it = routes.find(req.path);
            if (it == routes.end()) {
                res.status = 404;
                res.set_content("not found", "text/plain");
                return;
            }
            res.status = it->second.status;
            for (const auto& [name, value] : it->second.headers) res.set_header(name, value);
            res.set_content(it->second.body, it->second.contentType);
        };
        server.Get(".*", fixed);
        server.Post(".*", fixed);
    }
};

TestHttpServer::TestHttpServer() : impl_(std::make_unique<Impl>()) {
    // A client that hangs up mid-answer must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    impl_->Install();
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("TestHttpServer: cannot bind a loopback port");
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
    // stop() only interrupts a server that is already running; stopping earlier would leave the
    // listening thread blocked in accept for ever. Connections queue in the backlog meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!impl_->server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard guard(impl_->lock);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int TestHttpServer::Port() const {
    return impl_->port;
}

std::string TestHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

std::string TestHttpServer::Url(std::string_view target) const {
    return BaseUrl() + std::string(target);
}

void TestHttpServer::SetRoute(const std::string& path, Reply reply) {
    std::lock_guard guard(impl_->lock);
    impl_->routes[path] = std::move(reply);
}

void TestHttpServer::OpenGate(const std::string& name) {
    {
        std::lock_guard guard(impl_->lock);
        impl_->openGates.insert(name);
    }
    impl_->wake.notify_all();
}

int TestHttpServer::RequestCount() const {
    std::lock_guard guard(impl_->lock);
    return impl_->total;
}

int TestHttpServer::RequestCount(std::string_view path) const {
    std::lock_guard guard(impl_->lock);
    auto it = impl_->counts.find(path);
    return it == impl_->counts.end() ? 0 : it->second;
}

std::uint8_t TestHttpServer::ByteAt(std::size_t index) {
    return static_cast<std::uint8_t>((index * 7 + index / 251) % 256);
}

std::array<std::uint8_t, 4> TestHttpServer::ImagePixel(int x, int y) {
    return {static_cast<std::uint8_t>(x * 40 % 256), static_cast<std::uint8_t>(y * 60 % 256),
            static_cast<std::uint8_t>((x + y) * 25 % 256),
            static_cast<std::uint8_t>(128 + (x * 7 + y * 13) % 128)};
}

bool PumpMainThreadUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Engine::MainThread::Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int UnusedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 1;
    // Bound but never listening: connections to it are refused while the socket stays open for
    // the moment it takes to read the port; once closed nobody else is likely to take it soon.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

}  // namespace Test
