#pragma once
// Outgoing HTTP for the whole process, on libcurl. Requests run concurrently on one worker thread;
// every completion (and progress report) is handed to the main thread through Engine::MainThread,
// so callers never see a worker thread. Only http and https URLs are accepted, redirects included.
//
// Progress: `downloaded` grows as the body arrives; `total` is the announced Content-Length (0 when
// unknown), so a fraction is downloaded / total. Reports are merged: at most one waits per request
// in the main-thread queue and it carries the newest counts.
//
// Lifetime: create and destroy the client on the main thread. Shutdown() (also run by the
// destructor) stops the worker and, before it returns, completes every request not yet delivered:
// finished ones with their real result, the rest with networkError and error "cancelled". So no
// completion of a request sent before Shutdown() runs after it, and none is left pending. A
// request sent after Shutdown() is completed as "cancelled" on the next drain.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/Image.h"

namespace Engine::Net {

namespace detail {
struct HttpClientState;
}

using RequestId = std::uint64_t;
using ResponseHandler = std::function<void(HttpResponse response)>;
// image is null when the request failed or the body is no PNG/JPEG picture; in the latter case
// response.Ok() is true and response.error says why the picture could not be made.
using ImageHandler = std::function<void(HttpResponse response, std::shared_ptr<const Image> image)>;

struct HttpClientOptions {
    int maxRedirects = 5;
    // Like a browser: more requests to one host wait for a free connection (0 = no limit).
    int maxConnectionsPerHost = 6;
    std::string userAgent = "Brevanto/1.0";
    // A transfer that receives less than 1 byte per second for this long fails, so a stalled
    // server never holds a request for ever, even without a time limit. 0 = off.
    double stallSeconds = 60;
    // Largest picture GetImage decodes (width * height), and the most bytes it downloads for one
    // (pictures come from outside addresses: offer icons, avatars).
    std::size_t maxImagePixels = 8192u * 8192u;
    std::size_t maxImageBytes = 8u * 1024u * 1024u;
};

class HttpClient {
public:
    HttpClient();
    explicit HttpClient(HttpClientOptions options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request and answers at once. `done` runs later on the main thread, exactly once,
    // even for a request refused up front (bad URL, bad header, after shutdown).
    RequestId Send(HttpRequest request, ResponseHandler done);

    // GET of text with a time limit in seconds (0 = none).
    RequestId GetText(const std::string& url, double timeoutSeconds, ResponseHandler done);
    // GET of raw bytes (the body string holds them) with optional progress.
    RequestId GetBytes(const std::string& url, ProgressHandler onProgress, ResponseHandler done);
    // GET of a PNG or JPEG picture, decoded to RGBA off the main thread. No time limit.
    RequestId GetImage(const std::string& url, ImageHandler done);
    // POST of a JSON text with extra headers (Content-Type is set to application/json).
    RequestId PostJson(const std::string& url, const Headers& headers, std::string json,
                       double timeoutSeconds, ResponseHandler done);

    // Stops a request; its completion reports networkError "cancelled" unless it already finished.
    void Cancel(RequestId id);

    // Requests sent and not yet delivered to their completion.
    int PendingCount() const;

    void Shutdown();

private:
    RequestId Enqueue(HttpRequest request, bool decodeImage, ImageHandler done);

    std::shared_ptr<detail::HttpClientState> state_;
};

}  // namespace Engine::Net
