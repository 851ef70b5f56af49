#pragma once
// How a local back-end is started.

#include <cstddef>
#include <string>

namespace LocalBackend {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";  // must lie in 127.0.0.0/8 unless allowNonLoopback
    int port = 0;                           // 0: an ephemeral port
    std::string dataFile;                   // SQLite file; empty: in memory, gone with the server
    std::string titleDataDir;               // folder of "<Key>.json" files; empty: no title data
    bool allowNonLoopback = false;
    std::string titleId = "LOCAL";
    // Beyond the basics:
    std::string country = "US";          // the country new players' wallets report
    std::size_t maxBodyBytes = 1 << 20;  // larger request bodies are refused
    int threads = 16;                    // connections served at once (keep-alive holds one each)
    bool logRequests = true;             // one engine log line per request
};

}  // namespace LocalBackend
