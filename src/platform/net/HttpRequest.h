#pragma once
// One outgoing HTTP request, as handed to HttpClient::Send.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Net {

using Header = std::pair<std::string, std::string>;
using Headers = std::vector<Header>;

// Progress of a download: bytes received so far and the announced size (0 while the server has
// not said). Runs on the main thread; counts never go down. After a successful transfer one last
// call reports (size, size), so a bar always ends full.
using ProgressHandler = std::function<void(std::uint64_t downloaded, std::uint64_t total)>;

inline constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 32u * 1024u * 1024u;

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD, PATCH ...
    std::string url;             // http:// or https:// only
    Headers headers;             // sent as given; names and values may not hold CR, LF or NUL
    std::string body;            // sent when not empty (or always for POST/PUT/PATCH)
    std::string contentType;     // becomes the Content-Type header when not empty
    double timeoutSeconds = 0;   // whole-transfer limit; 0 = none
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;  // a longer reply aborts with an error
    ProgressHandler onProgress;                         // optional
};

}  // namespace Engine::Net
