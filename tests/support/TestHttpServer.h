#pragma once
// A plain-HTTP server on 127.0.0.1 (ephemeral port) for tests of outgoing requests. It runs on
// background threads from construction to destruction and serves a fixed set of routes:
//
//   GET  /text?value=V          200 text/plain, body V (default "hello")
//   GET  /empty                 200, empty body
//   GET  /bytes?size=N          N bytes, byte i = ByteAt(i), with Content-Length
//        &chunked=1             ... chunked instead (no announced size)
//        &gate=G                ... pausing after the first half until OpenGate(G)
//   GET  /slow?ms=N&value=V     answers V after N ms (cut short when the server stops)
//   GET  /status?code=C&body=B  status C with body B
//   GET  /drop                  closes the connection without any answer
//   GET  /drop-mid              announces 1000 bytes, sends 100, then closes
//   GET  /image.png?w=W&h=H     a PNG of WxH (default 4x3); pixels by ImagePixel(x, y)
//   GET  /corrupt.png           a PNG signature followed by garbage
//   GET  /redirect?to=URL       302 to URL (relative or absolute)
//   GET  /redirect-loop         302 to itself
//   any  /echo                  200 application/json {"method","path","body","headers":{lower-case name:
//   value}}
//
// SetRoute adds a fixed reply for another path. Every request is counted by path.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Test {

class TestHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers;
    };

    // Starts listening; throws std::runtime_error when no port can be bound.
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const;
    std::string BaseUrl() const;                     // "http://127.0.0.1:PORT"
    std::string Url(std::string_view target) const;  // BaseUrl() + target ("/text?value=x")

    void SetRoute(const std::string& path, Reply reply);
    void OpenGate(const std::string& name);

    int RequestCount() const;
    int RequestCount(std::string_view path) const;

    static std::uint8_t ByteAt(std::size_t index);
    static std::array<std::uint8_t, 4> ImagePixel(int x, int y);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Drains Engine::MainThread on the calling thread until `done` answers true or `limit` of real
// time has passed (for tests that wait on real sockets). Answers done().
bool PumpMainThreadUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(10));

// A loopback port with nothing listening on it (connections are refused).
int UnusedLoopbackPort();

}  // namespace Test
