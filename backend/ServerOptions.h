#pragma once
// How a local back-end is started.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace LocalBackend {

// One serving thread per core, from 4 up to 16: a few clients at once each get a thread of their
// own instead of waiting behind another's call, and a thread the system preempts stalls only the
// few connections it holds. Threads without connections sleep until they are handed one.
inline int DefaultServingThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 4, 16);
}

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";  // must lie in 127.0.0.0/8 unless allowNonLoopback
    int port = 0;                           // 0: an ephemeral port
    std::string dataFile;                   // SQLite file; empty: in memory, gone with the server
    std::string titleDataDir;               // folder of "<Key>.json" files; empty: no title data
    bool allowNonLoopback = false;
    std::string titleId = "LOCAL";
    // Beyond the basics:
    std::string country = "US";             // the country new players' wallets report
    std::size_t maxBodyBytes = 1 << 20;     // larger request bodies are refused
    int threads = DefaultServingThreads();  // threads serving connections (each holds many)
    bool logRequests = true;                // one engine log line per request
    bool recordRequests = true;             // keep the requests, bodies included, in Requests() (tests)
    int maxConnections = 4096;              // open connections at once; more are closed on accept
    int maxConnectionsPerClient = 1024;     // of them from one client address
    int requestTimeoutMs = 10000;           // to send a request's head and body once it has begun
    int keepAliveTimeoutMs = 5000;          // an idle kept-alive connection is closed after this
    // The key of the Server API (/Server/ExecuteCloudScript, header X-SecretKey), which partners
    // use to confirm offer completions; empty: the Server API refuses every call.
    std::string secretKey;
    // Server time in Unix milliseconds (accounts, cooldowns, progress rates); empty: the system clock.
    std::function<std::int64_t()> clockMs;
};

}  // namespace LocalBackend
