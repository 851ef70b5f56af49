#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/SpareThreads.h"
#include "platform/image/ImageDecoder.h"
#include "platform/log/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HeaderParser.h"
#include "platform/net/UrlCheck.h"

namespace Engine::Net {
namespace {

using Clock = std::chrono::steady_clock;

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '.':
        case '^':
        case '_':
        case '`':
        case '|':
        case '~':
            return true;
        default:
            return false;
    }
}

bool IsToken(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

// CR or LF in a header would let a value start a header (or a request) of its own.
bool IsSafeHeaderValue(const std::string& text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// Refuses what must never reach the wire; answers the reason or empty.
std::string CheckRequest(const HttpRequest& request) {
    std::string error;
    if (!CheckHttpUrl(request.url, &error)) return error;
    if (!IsToken(request.method)) return "Invalid HTTP method";
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name)) return "Invalid request header name";
        if (!IsSafeHeaderValue(value)) return "Invalid value for request header " + name;
    }
    if (!IsSafeHeaderValue(request.contentType)) return "Invalid content type";
    return {};
}

std::string BodyLimitError(std::size_t cap) {
    return "Response body exceeds the limit of " + std::to_string(cap) + " bytes";
}

HttpResponse NetworkFailure(std::string error) {
    HttpResponse response;
    response.networkError = true;
    response.error = std::move(error);
    return response;
}

}  // namespace

namespace detail {

// One request from Send to the delivery of its completion. The worker owns `request` once the
// call is queued; the completion handlers and the progress bookkeeping belong to the main thread.
struct Call {
    RequestId id = 0;
    HttpRequest request;
    bool decodeImage = false;
    bool wantsProgress = false;
    Clock::time_point started = Clock::now();

    ImageHandler done;
    ProgressHandler onProgress;
    bool reportedAny = false;
    std::uint64_t reportedDownloaded = 0;
    std::uint64_t reportedTotal = 0;

    std::atomic<std::uint64_t> downloaded{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> progressPosted{false};

    std::mutex lock;
    std::optional<HttpResponse> result;  // set once, by the worker or by a refusal/shutdown
    std::shared_ptr<const Image> image;
    bool delivered = false;
};

struct HttpClientState {
    HttpClientOptions options;
    std::thread worker;

    mutable std::mutex lock;
    // Set by the worker once libcurl is loaded (under `lock`); until then nothing needs waking,
    // as the worker reads the queues before its first wait.
    CURLM* multi = nullptr;
    bool stopping = false;
    RequestId nextId = 1;
    std::vector<std::shared_ptr<Call>> incoming;
    std::vector<RequestId> cancels;
    std::unordered_map<RequestId, std::shared_ptr<Call>> undelivered;
    // Completions hold this, never the state itself, so they do not keep a dead client alive.
    std::weak_ptr<HttpClientState> selfWeak;

    void Run();
    // Worker: loads libcurl and makes the multi handle; false when the client cannot work.
    bool Start();
};

}  // namespace detail

namespace {

using detail::Call;

void ReportProgress(Call& call, std::uint64_t downloaded, std::uint64_t total) {
    if (!call.onProgress) return;
    if (call.reportedAny && downloaded == call.reportedDownloaded && total == call.reportedTotal) return;
    call.reportedAny = true;
    call.reportedDownloaded = downloaded;
    call.reportedTotal = total;
    call.onProgress(downloaded, total);
}

// Main thread: hands the stored result to the completion, once.
void Deliver(const std::weak_ptr<detail::HttpClientState>& weakState, const std::shared_ptr<Call>& call) {
    HttpResponse response;
    std::shared_ptr<const Image> image;
    {
        std::lock_guard guard(call->lock);
        if (call->delivered || !call->result) return;
        call->delivered = true;
        response = std::move(*call->result);
        call->result.reset();
        image = std::move(call->image);
    }
    if (auto state = weakState.lock()) {
        std::lock_guard guard(state->lock);
        state->undelivered.erase(call->id);
    }
    if (response.Ok()) {
        const auto size = static_cast<std::uint64_t>(response.body.size());
        ReportProgress(*call, size, size);
    }
    call->onProgress = nullptr;
    ImageHandler done = std::move(call->done);
    call->done = nullptr;
    if (done) done(std::move(response), std::move(image));
}

// Any thread: stores the result and asks the main thread to deliver it.
void Complete(const std::weak_ptr<detail::HttpClientState>& weakState, const std::shared_ptr<Call>& call,
              HttpResponse response, std::shared_ptr<const Image> image = nullptr) {
    response.elapsedSeconds = std::chrono::duration<double>(Clock::now() - call->started).count();
    {
        std::lock_guard guard(call->lock);
        if (call->delivered || call->result) return;
        call->result = std::move(response);
        call->image = std::move(image);
    }
    MainThread::Post([weakState, call] { Deliver(weakState, call); });
}

// Worker side of one transfer.
struct Transfer {
    std::shared_ptr<Call> call;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string body;
    HeaderParser headers;
    std::size_t cap = 0;
    bool lengthChecked = false;
    bool overCap = false;

    ~Transfer() {
        if (easy) Curl().easy_cleanup(easy);
        if (headerList) Curl().slist_free_all(headerList);
    }
};

void PostProgress(const std::shared_ptr<Call>& call) {
    // At most one report waits in the main-thread queue per request; it reads the newest counts.
    if (call->progressPosted.exchange(true)) return;
    MainThread::Post([call] {
        call->progressPosted.store(false);
        {
            std::lock_guard guard(call->lock);
            if (call->delivered) return;
        }
        ReportProgress(*call, call->downloaded.load(), call->total.load());
    });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (!t->lengthChecked) {
        t->lengthChecked = true;
        curl_off_t length = -1;
        if (Curl().easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
            length >= 0) {
            if (static_cast<unsigned long long>(length) > t->cap) {
                t->overCap = true;
                return 0;
            }
            t->call->total.store(static_cast<std::uint64_t>(length));
            t->body.reserve(static_cast<std::size_t>(length));
        }
    }
    if (bytes > t->cap - t->body.size()) {
        t->overCap = true;
        return 0;
    }
    t->body.append(data, bytes);
    t->call->downloaded.store(t->body.size());
    if (t->call->wantsProgress) PostProgress(t->call);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->headers.Feed(std::string_view(data, size * count));
    return size * count;
}

long ToMilliseconds(double seconds) {
    if (!(seconds > 0)) return 0;
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= static_cast<double>(LONG_MAX) ? LONG_MAX : static_cast<long>(ms);
}

bool Configure(Transfer& t, const HttpClientOptions& options) {
    HttpRequest& r = t.call->request;
    CURL* e = t.easy;
    bool ok = true;
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };

    set(Curl().easy_setopt(e, CURLOPT_URL, r.url.c_str()));
    set(Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    set(Curl().easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects))));
    set(Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
    set(Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody));
    set(Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(Curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader));
    set(Curl().easy_setopt(e, CURLOPT_HEADERDATA, &t));
    set(Curl().easy_setopt(e, CURLOPT_PRIVATE, &t));
    set(Curl().easy_setopt(
        e, CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<std::size_t>(t.cap, static_cast<std::size_t>(LLONG_MAX)))));
    if (!options.userAgent.empty()) set(Curl().easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str()));
    if (const long ms = ToMilliseconds(r.timeoutSeconds); ms > 0) {
        set(Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, ms));
    }
    if (options.stallSeconds > 0) {
        set(Curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L));
        set(Curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                               std::max(1L, static_cast<long>(std::ceil(options.stallSeconds)))));
    }

    const bool sendsBody = !r.body.empty() || r.method == "POST" || r.method == "PUT" || r.method == "PATCH";
    if (r.method == "GET" && !sendsBody) {
        set(Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L));
    } else if (r.method == "HEAD") {
        set(Curl().easy_setopt(e, CURLOPT_NOBODY, 1L));
    } else {
        if (sendsBody) {
            set(Curl().easy_setopt(e, CURLOPT_POST, 1L));
            set(Curl().easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()));
            set(Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
        }
        if (r.method != "POST") set(Curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str()));
    }

    auto add = [&t, &ok](const std::string& line) {
        curl_slist* next = Curl().slist_append(t.headerList, line.c_str());
        if (!next) {
            ok = false;
            return;
        }
        t.headerList = next;
    };
    if (!r.contentType.empty()) add("Content-Type: " + r.contentType);
    for (const auto& [name, value] : r.headers) {
        // "Name;" is how libcurl sends a header with an empty value.
        add(value.empty() ? name + ";" : name + ": " + value);
    }
    add("Expect:");  // no 100-continue round trip for larger bodies
    set(Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList));
    return ok;
}

void Finish(const std::weak_ptr<detail::HttpClientState>& state, Transfer& t, CURLcode code,
            std::size_t maxImagePixels) {
    HttpResponse response;
    long status = 0;
    Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    if (code == CURLE_OK) {
        response.headers = t.headers.Take();
        response.body = std::move(t.body);
        if (status >= 400) {
            response.serverError = true;
            response.error = "HTTP " + std::to_string(status);
        }
    } else {
        response.networkError = true;
        if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = BodyLimitError(t.cap);
        } else if (t.errorBuffer[0] != '\0') {
            response.error = t.errorBuffer;
        } else {
            response.error = Curl().easy_strerror(code);
        }
    }

    std::shared_ptr<const Image> image;
    if (t.call->decodeImage && response.Ok()) {
        auto decoded = std::make_shared<Image>();
        std::string error;
        if (Imaging::ImageDecoder::Decode(response.body, maxImagePixels, decoded.get(), &error)) {
            image = std::move(decoded);
        } else {
            response.error = std::move(error);
        }
    }
    Complete(state, t.call, std::move(response), std::move(image));
}

}  // namespace

bool detail::HttpClientState::Start() {
    std::string error;
    CURLM* made = nullptr;
    if (LoadCurl(&error)) {
        made = Curl().multi_init();
        if (!made) error = "no multi handle";
    }
    if (made && options.maxConnectionsPerHost > 0) {
        Curl().multi_setopt(made, CURLMOPT_MAX_HOST_CONNECTIONS,
                            static_cast<long>(options.maxConnectionsPerHost));
    }
    std::vector<std::shared_ptr<Call>> refused;
    {
        std::lock_guard guard(lock);
        multi = made;
        if (!made) {
            // From here on every request is refused up front, like one sent after Shutdown.
            stopping = true;
            refused.swap(incoming);
        }
    }
    if (made) return true;
    Log::Error("HTTP client: cannot initialise libcurl (" + error + "); every request will fail");
    for (auto& call : refused) Complete(selfWeak, call, NetworkFailure(CANCELLED_ERROR));
    return false;
}

void detail::HttpClientState::Run() {
    if (!Start()) return;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::shared_ptr<Call>> fresh;
        std::vector<RequestId> cancelled;
        {
            std::lock_guard guard(lock);
            if (stopping) break;
            fresh.swap(incoming);
            cancelled.swap(cancels);
        }

        for (auto& call : fresh) {
            auto t = std::make_unique<Transfer>();
            t->call = call;
            t->cap = call->request.maxBodyBytes;
            t->easy = Curl().easy_init();
            if (!t->easy || !Configure(*t, options) || Curl().multi_add_handle(multi, t->easy) != CURLM_OK) {
                Complete(selfWeak, call, NetworkFailure("Cannot start the request"));
                continue;
            }
            active.emplace(t->easy, std::move(t));
        }
        for (RequestId id : cancelled) {
            for (auto it = active.begin(); it != active.end(); ++it) {
                if (it->second->call->id != id) continue;
                Curl().multi_remove_handle(multi, it->first);
                Complete(selfWeak, it->second->call, NetworkFailure(CANCELLED_ERROR));
                active.erase(it);
                break;
            }
        }

        int running = 0;
        Curl().multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = Curl().multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto it = active.find(easy);
            Curl().multi_remove_handle(multi, easy);
            if (it == active.end()) continue;
            Finish(selfWeak, *it->second, code, options.maxImagePixels);
            active.erase(it);
        }
        Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Unfinished transfers are dropped here; Shutdown completes their calls as cancelled.
    for (auto& [easy, transfer] : active) Curl().multi_remove_handle(multi, easy);
    active.clear();
}

HttpClient::HttpClient() : HttpClient(HttpClientOptions{}) {}

HttpClient::HttpClient(HttpClientOptions options) : state_(std::make_shared<detail::HttpClientState>()) {
    state_->options = std::move(options);
    state_->selfWeak = state_;
    // A client is often made while another client's worker loads libcurl: a spare thread does not
    // wait for that load to start.
    state_->worker = Engine::SpareThreads::Run([state = state_.get()] { state->Run(); });
}

HttpClient::~HttpClient() {
    Shutdown();
}

RequestId HttpClient::Send(HttpRequest request, ResponseHandler done) {
    ImageHandler wrapped;
    if (done) {
        wrapped = [done = std::move(done)](HttpResponse response, std::shared_ptr<const Image>) {
            done(std::move(response));
        };
    }
    return Enqueue(std::move(request), false, std::move(wrapped));
}

RequestId HttpClient::Enqueue(HttpRequest request, bool decodeImage, ImageHandler done) {
    auto call = std::make_shared<Call>();
    call->decodeImage = decodeImage;
    call->done = std::move(done);
    call->onProgress = std::move(request.onProgress);
    request.onProgress = nullptr;
    call->wantsProgress = static_cast<bool>(call->onProgress);
    const std::string refusal = CheckRequest(request);
    call->request = std::move(request);

    detail::HttpClientState& s = *state_;
    bool accepted = false;
    {
        std::lock_guard guard(s.lock);
        call->id = s.nextId++;
        s.undelivered.emplace(call->id, call);
        if (refusal.empty() && !s.stopping) {
            s.incoming.push_back(call);
            accepted = true;
            if (s.multi) Curl().multi_wakeup(s.multi);
        }
    }
    if (!accepted) {
        Complete(s.selfWeak, call, NetworkFailure(refusal.empty() ? std::string(CANCELLED_ERROR) : refusal));
    }
    return call->id;
}

RequestId HttpClient::GetText(const std::string& url, double timeoutSeconds, ResponseHandler done) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

RequestId HttpClient::GetBytes(const std::string& url, ProgressHandler onProgress, ResponseHandler done) {
    HttpRequest request;
    request.url = url;
    request.onProgress = std::move(onProgress);
    return Send(std::move(request), std::move(done));
}

RequestId HttpClient::GetImage(const std::string& url, ImageHandler done) {
    HttpRequest request;
    request.url = url;
    request.maxBodyBytes = state_->options.maxImageBytes;
    return Enqueue(std::move(request), true, std::move(done));
}

RequestId HttpClient::PostJson(const std::string& url, const Headers& headers, std::string json,
                               double timeoutSeconds, ResponseHandler done) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = headers;
    request.body = std::move(json);
    request.contentType = "application/json";
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

void HttpClient::Cancel(RequestId id) {
    detail::HttpClientState& s = *state_;
    std::lock_guard guard(s.lock);
    if (s.stopping) return;
    s.cancels.push_back(id);
    if (s.multi) Curl().multi_wakeup(s.multi);
}

int HttpClient::PendingCount() const {
    std::lock_guard guard(state_->lock);
    return static_cast<int>(state_->undelivered.size());
}

void HttpClient::Shutdown() {
    detail::HttpClientState& s = *state_;
    {
        std::lock_guard guard(s.lock);
        s.stopping = true;
        if (s.multi) Curl().multi_wakeup(s.multi);
    }
    if (s.worker.joinable()) s.worker.join();
    if (s.multi) {
        Curl().multi_cleanup(s.multi);
        s.multi = nullptr;
    }

    // Deliver everything still owed, here and now, so nothing waits for a drain that would run
    // after the client is gone. A completion that sends again gets "cancelled" in the next round;
    // the bound keeps a caller that retries for ever from holding shutdown.
    for (int round = 0; round < 100; ++round) {
        std::vector<std::shared_ptr<Call>> owed;
        {
            std::lock_guard guard(s.lock);
            for (auto& [id, call] : s.undelivered) owed.push_back(call);
        }
        if (owed.empty()) break;
        std::sort(owed.begin(), owed.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        for (auto& call : owed) {
            {
                std::lock_guard guard(call->lock);
                if (!call->delivered && !call->result) {
                    HttpResponse cancelled = NetworkFailure(CANCELLED_ERROR);
                    cancelled.elapsedSeconds =
                        std::chrono::duration<double>(Clock::now() - call->started).count();
                    call->result = std::move(cancelled);
                }
            }
            Deliver(s.selfWeak, call);
        }
    }
}

}  // namespace Engine::Net
