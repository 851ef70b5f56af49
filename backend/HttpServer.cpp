#include "backend/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <exception>
#include <string_view>
#include <system_error>

#include "platform/log/Log.h"

namespace LocalBackend {

namespace {

constexpr std::size_t MAX_HEADERS = 100;
constexpr std::size_t READ_CHUNK = 64 << 10;
// How often idle and slow connections are checked against their deadlines.
constexpr int64_t SWEEP_MS = 50;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Wake(int fd) {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(fd, &one, sizeof one);
}

void Drain(int fd) {
    uint64_t count = 0;
    [[maybe_unused]] ssize_t n = ::read(fd, &count, sizeof count);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// True when the comma-separated list holds token (any case).
bool ListHas(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        if (SameText(Trim(list.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return status < 300 ? "OK" : status < 500 ? "Bad Request" : "Server Error";
    }
}

}  // namespace

HttpHead ParseHttpHead(std::string_view text, std::size_t maxBodyBytes) {
    HttpHead head;
    auto refuse = [&](int status) {
        head.refusal = status;
        return head;
    };
    auto lineEnd = text.find("\r\n");
    if (lineEnd == std::string_view::npos) return refuse(400);
    const std::string_view requestLine = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd + 2);

    const auto firstSpace = requestLine.find(' ');
    const auto lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return refuse(400);
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(lastSpace + 1);
    if (!IsToken(method) || target.empty() || target.front() != '/') return refuse(400);
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return refuse(400);
    if (version == "HTTP/1.1") {
        head.keepAlive = true;
    } else if (version == "HTTP/1.0") {
        head.keepAlive = false;
    } else {
        return refuse(400);
    }
    head.request.method = std::string(method);
    head.request.path = std::string(target.substr(0, target.find_first_of("?#")));
    head.headOnly = method == "HEAD";

    bool haveLength = false;
    std::size_t headers = 0;
    while (!text.empty()) {
        lineEnd = text.find("\r\n");
        const std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(
            std::min(text.size(), lineEnd == std::string_view::npos ? text.size() : lineEnd + 2));
        if (line.empty()) break;
        if (++headers > MAX_HEADERS) return refuse(431);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return refuse(400);
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        for (char c : value)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return refuse(400);
        if (SameText(name, "Content-Length")) {
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return refuse(400);
            const std::size_t length = std::stoull(std::string(value));
            if (haveLength && length != head.contentLength) return refuse(400);
            head.contentLength = length;
            haveLength = true;
        } else if (SameText(name, "Transfer-Encoding")) {
            return refuse(411);  // bodies come with their length
        } else if (SameText(name, "Connection")) {
            if (ListHas(value, "close")) head.keepAlive = false;
            if (ListHas(value, "keep-alive")) head.keepAlive = true;
        } else if (SameText(name, "Expect")) {
            head.expectContinue = SameText(value, "100-continue");
        } else if (SameText(name, "X-Authorization")) {
            head.request.authorization = std::string(value);
        } else if (SameText(name, "X-SecretKey")) {
            head.request.secretKey = std::string(value);
        } else if (SameText(name, "Content-Type")) {
            head.request.contentType = std::string(value);
        }
    }
    if (head.contentLength > maxBodyBytes) head.refusal = 413;  // read past the body, then refuse
    return head;
}

namespace {

std::string Serialize(const HttpReply& reply, bool keepAlive, bool headOnly) {
    std::string out;
    out.reserve(160 + reply.body.size());
    out += "HTTP/1.1 ";
    out += std::to_string(reply.status);
    out += ' ';
    out += Reason(reply.status);
    out += "\r\n";
    if (!reply.body.empty() || reply.status == 200) {
        out += "Content-Type: ";
        out += reply.contentType;
        out += "\r\n";
    }
    out += "Content-Length: ";
    out += std::to_string(reply.body.size());
    out += keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
    if (!headOnly) out += reply.body;
    return out;
}

}  // namespace

// One serving thread and the connections it holds.
class HttpServer::Worker {
public:
    explicit Worker(HttpServer& owner) : owner_(owner) {
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = nullptr;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    }

    // Starts the serving thread. Throws std::system_error when no thread can be started.
    void Launch() {
        thread_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "backend-http");
            Run();
        });
    }

    ~Worker() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        Wake(wake_);
        if (thread_.joinable()) thread_.join();
        std::lock_guard guard(lock_);
        for (const auto& [fd, client] : incoming_) {
            ::close(fd);
            owner_.Closed(client);
        }
        ::close(wake_);
        ::close(epoll_);
    }

    void Adopt(int fd, uint32_t client) {
        {
            std::lock_guard guard(lock_);
            incoming_.emplace_back(fd, client);
        }
        Wake(wake_);
    }

private:
    enum class Phase { Head, Body, Discard, Held, Write };

    struct Connection {
        int fd = -1;
        uint32_t client = 0;
        Phase phase = Phase::Head;
        std::string in;
        std::size_t scanned = 0;  // bytes of in already searched for the end of the head
        std::string out;
        std::size_t written = 0;
        int64_t deadline = 0;  // when the current phase must be over
        HttpHead head;
        std::size_t headBytes = 0;
        std::size_t discardLeft = 0;
        HttpReply held;
        int64_t releaseAt = 0;
        bool closeAfterWrite = false;
        uint32_t interest = 0;
        bool registered = false;
    };

    void Run() {
        std::vector<epoll_event> events(256);
        int64_t lastSweep = NowMs();
        // The log lines of a burst of requests go out in one write, after their answers.
        Engine::Log::ConsoleBatch logLines;
        for (;;) {
            logLines.Flush();
            int64_t now = NowMs();
            // Nothing to time out: sleep until a connection is handed over.
            int timeout = connections_.empty() ? -1 : static_cast<int>(SWEEP_MS);
            for (Connection* c : held_)
                timeout =
                    static_cast<int>(std::min<int64_t>(timeout, std::max<int64_t>(0, c->releaseAt - now)));
            const int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout);
            if (n < 0 && errno != EINTR) break;
            for (int i = 0; i < n; ++i) {
                auto* c = static_cast<Connection*>(events[static_cast<std::size_t>(i)].data.ptr);
                if (!c) {
                    Drain(wake_);
                    if (!TakeIncoming()) return CloseAll();
                    continue;
                }
                const uint32_t what = events[static_cast<std::size_t>(i)].events;
                // A held answer's client that went away: nothing is left to answer.
                if (c->phase == Phase::Held && (what & (EPOLLERR | EPOLLHUP))) {
                    Close(*c);
                    continue;
                }
                if (what & EPOLLOUT) {
                    if (!Flush(*c) || !Continue(*c)) continue;
                }
                if (what & (EPOLLIN | EPOLLERR | EPOLLHUP)) Readable(*c);
            }
            now = NowMs();
            Release(now);
            if (now - lastSweep >= SWEEP_MS) {
                lastSweep = now;
                Sweep(now);
            }
        }
        CloseAll();
    }

    // Registers handed-over connections; false once the server stops.
    bool TakeIncoming() {
        std::vector<std::pair<int, uint32_t>> taken;
        {
            std::lock_guard guard(lock_);
            if (stopping_) return false;
            taken.swap(incoming_);
        }
        for (auto [fd, client] : taken) {
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->client = client;
            c->deadline = NowMs() + owner_.options_.keepAliveTimeoutMs;
            Connection* raw = c.get();
            connections_.emplace(raw, std::move(c));
            Watch(*raw, EPOLLIN);
        }
        return true;
    }

    void Watch(Connection& c, uint32_t interest) {
        if (c.registered && c.interest == interest) return;
        epoll_event event{};
        event.events = interest;
        event.data.ptr = &c;
        epoll_ctl(epoll_, c.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &event);
        c.interest = interest;
        c.registered = true;
    }

    void Close(Connection& c) {
        epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
        ::close(c.fd);
        owner_.Closed(c.client);
        held_.erase(std::remove(held_.begin(), held_.end(), &c), held_.end());
        connections_.erase(&c);
    }

    void CloseAll() {
        while (!connections_.empty()) Close(*connections_.begin()->second);
    }

    void Readable(Connection& c) {
        if (c.phase == Phase::Held || c.phase == Phase::Write) return;
        char buffer[READ_CHUNK];
        for (;;) {
            const ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (got == 0) return Close(c);
            if (got < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) break;
                if (errno == EINTR) continue;
                return Close(c);
            }
            const int64_t now = NowMs();
            std::size_t used = static_cast<std::size_t>(got);
            if (c.phase == Phase::Head && c.in.empty()) c.deadline = now + owner_.options_.requestTimeoutMs;
            if (c.phase == Phase::Discard) {
                const std::size_t skip = std::min(used, c.discardLeft);
                c.discardLeft -= skip;
                c.in.append(buffer + skip, used - skip);
            } else {
                c.in.append(buffer, used);
            }
            if (!Advance(c)) return;
            // Enough is buffered for what the connection is doing: leave the rest in the socket.
            if (c.phase == Phase::Held || c.phase == Phase::Write) return;
        }
    }

    // Moves the connection on with what is buffered; false when it was closed.
    bool Advance(Connection& c) {
        for (;;) {
            const HttpServerOptions& options = owner_.options_;
            if (c.phase == Phase::Head) {
                // Blank lines before a request are allowed and ignored.
                std::size_t skip = 0;
                while (skip + 1 < c.in.size() && c.in[skip] == '\r' && c.in[skip + 1] == '\n') skip += 2;
                if (skip) {
                    c.in.erase(0, skip);
                    c.scanned = 0;
                }
                const auto end = c.in.find("\r\n\r\n", c.scanned > 3 ? c.scanned - 3 : 0);
                if (end == std::string::npos) {
                    c.scanned = c.in.size();
                    if (c.in.size() > options.maxHeadBytes) return Refuse(c, 431);
                    return true;
                }
                if (end + 4 > options.maxHeadBytes) return Refuse(c, 431);
                c.head = ParseHttpHead(std::string_view(c.in).substr(0, end + 2), options.maxBodyBytes);
                c.headBytes = end + 4;
                c.scanned = 0;
                if (c.head.refusal == 413) {
                    if (c.head.expectContinue) return Refuse(c, 413);
                    c.in.erase(0, c.headBytes);
                    const std::size_t skip2 = std::min(c.in.size(), c.head.contentLength);
                    c.in.erase(0, skip2);
                    c.discardLeft = c.head.contentLength - skip2;
                    c.phase = Phase::Discard;
                    continue;
                }
                if (c.head.refusal) return Refuse(c, c.head.refusal);
                if (c.head.expectContinue && c.in.size() < c.headBytes + c.head.contentLength) {
                    static constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
                    [[maybe_unused]] ssize_t sent =
                        ::send(c.fd, CONTINUE.data(), CONTINUE.size(), MSG_NOSIGNAL);
                }
                c.phase = Phase::Body;
            }
            if (c.phase == Phase::Discard) {
                if (c.discardLeft > 0) return true;
                return Refuse(c, 413);
            }
            if (c.phase == Phase::Body) {
                if (c.in.size() < c.headBytes + c.head.contentLength) return true;
                c.head.request.body = c.in.substr(c.headBytes, c.head.contentLength);
                c.in.erase(0, c.headBytes + c.head.contentLength);
                HttpReply reply;
                try {
                    reply = owner_.route_(c.head.request);
                } catch (...) {
                    return Refuse(c, 500);
                }
                if (reply.drop) {
                    ::shutdown(c.fd, SHUT_RDWR);
                    Close(c);
                    return false;
                }
                c.closeAfterWrite = !c.head.keepAlive;
                if (reply.delayMs > 0) {
                    c.held = std::move(reply);
                    c.releaseAt = NowMs() + c.held.delayMs;
                    c.phase = Phase::Held;
                    held_.push_back(&c);
                    Watch(c, 0);
                    return true;
                }
                if (!Send(c, reply)) return false;
                // Sent whole: a request right behind this one (pipelined) may be buffered already.
                if (c.phase != Phase::Head || c.in.empty()) return true;
                continue;
            }
            return true;
        }
    }

    // After an answer went out whole: serves what the client already sent behind it; false when
    // the connection was closed.
    bool Continue(Connection& c) {
        if (c.phase != Phase::Head || c.in.empty()) return true;
        return Advance(c);
    }

    bool Refuse(Connection& c, int status) {
        HttpRequest request = std::move(c.head.request);
        request.body.clear();
        HttpReply reply;
        try {
            reply = owner_.refusal_(request, status);
        } catch (...) {
            reply.status = status;
        }
        c.head.headOnly = false;
        c.closeAfterWrite = true;
        return Send(c, reply);
    }

    bool Send(Connection& c, const HttpReply& reply) {
        c.out = Serialize(reply, !c.closeAfterWrite, c.head.headOnly);
        c.written = 0;
        c.phase = Phase::Write;
        c.deadline = NowMs() + owner_.options_.requestTimeoutMs;
        c.head = HttpHead{};
        return Flush(c);
    }

    // Writes what it can; false when the connection was closed.
    bool Flush(Connection& c) {
        while (c.written < c.out.size()) {
            const ssize_t sent =
                ::send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    Watch(c, EPOLLOUT);
                    return true;
                }
                Close(c);
                return false;
            }
            c.written += static_cast<std::size_t>(sent);
        }
        if (c.closeAfterWrite) {
            ::shutdown(c.fd, SHUT_WR);
            Close(c);
            return false;
        }
        c.out.clear();
        c.out.shrink_to_fit();
        c.written = 0;
        c.phase = Phase::Head;
        c.deadline =
            NowMs() + (c.in.empty() ? owner_.options_.keepAliveTimeoutMs : owner_.options_.requestTimeoutMs);
        Watch(c, EPOLLIN);
        if (c.in.empty() && c.in.capacity() > READ_CHUNK) std::string().swap(c.in);
        return true;
    }

    void Release(int64_t now) {
        std::vector<Connection*> due;
        for (Connection* c : held_)
            if (c->releaseAt <= now) due.push_back(c);
        if (due.empty()) return;
        held_.erase(
            std::remove_if(held_.begin(), held_.end(), [now](Connection* c) { return c->releaseAt <= now; }),
            held_.end());
        for (Connection* c : due) {
            HttpReply reply = std::move(c->held);
            if (Send(*c, reply)) Continue(*c);
        }
    }

    // Closes connections past their deadline: idle too long, a request arriving too slowly, or
    // an answer the client does not read.
    void Sweep(int64_t now) {
        std::vector<Connection*> late;
        for (const auto& [raw, c] : connections_)
            if (c->phase != Phase::Held && c->deadline <= now) late.push_back(raw);
        for (Connection* c : late) Close(*c);
    }

    HttpServer& owner_;
    int epoll_ = -1;
    int wake_ = -1;
    std::thread thread_;
    std::mutex lock_;
    bool stopping_ = false;
    std::vector<std::pair<int, uint32_t>> incoming_;
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
    std::vector<Connection*> held_;
};

HttpServer::HttpServer(Route route, Refusal refusal)
    : route_(std::move(route)), refusal_(std::move(refusal)) {}

HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Start(const HttpServerOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        return false;
    };
    if (listenFd_ >= 0) return fail("already listening");
    options_ = options;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(options.port));
    if (inet_pton(AF_INET, options.bindAddress.c_str(), &address.sin_addr) != 1)
        return fail("not an IPv4 address: " + options.bindAddress);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return fail(std::string("socket: ") + std::strerror(errno));
    // Only SO_REUSEADDR: SO_REUSEPORT would let a second server share a port already taken.
    int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail(std::string("bind: ") + std::strerror(errno));
    if (::listen(listenFd_, SOMAXCONN) != 0) return fail(std::string("listen: ") + std::strerror(errno));
    socklen_t length = sizeof address;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    const int threads = std::max(1, options.threads);
    for (int i = 0; i < threads; ++i) workers_.push_back(std::make_unique<Worker>(*this));
    // One serving thread is started here, so that a server that answers has one; the acceptor
    // starts the others before it takes the first connection, beside whatever the caller does
    // next (a thread takes a tenth of a millisecond or so to start).
    try {
        workers_.front()->Launch();
        acceptor_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "backend-accept");
            LaunchWorkers();
            Accept();
        });
    } catch (const std::system_error& refused) {
        workers_.clear();
        if (wakeFd_ >= 0) ::close(wakeFd_);
        wakeFd_ = -1;
        return fail(std::string("cannot start a serving thread: ") + refused.what());
    }
    return true;
}

void HttpServer::LaunchWorkers() {
    // A worker whose thread cannot start is left out of the rotation; the first one runs.
    for (std::size_t i = 1; i < workers_.size();) {
        try {
            workers_[i]->Launch();
            ++i;
        } catch (const std::system_error&) {
            workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void HttpServer::Accept() {
    pollfd waits[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    for (;;) {
        if (::poll(waits, 2, -1) < 0 && errno != EINTR) return;
        if (waits[1].revents) return;
        if (!(waits[0].revents & POLLIN)) continue;
        for (;;) {
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                // EAGAIN, or out of descriptors: wait for the next poll (closes free some).
                if (errno == EMFILE || errno == ENFILE)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                break;
            }
            const uint32_t client = ntohl(peer.sin_addr.s_addr);
            bool admitted = false;
            {
                std::lock_guard guard(clientsLock_);
                int& mine = perClient_[client];
                if (open_.load() < options_.maxConnections && mine < options_.maxConnectionsPerClient) {
                    ++mine;
                    ++open_;
                    admitted = true;
                } else if (mine == 0) {
                    perClient_.erase(client);
                }
            }
            if (!admitted) {
                ::close(fd);
                continue;
            }
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            workers_[next_++ % workers_.size()]->Adopt(fd, client);
        }
    }
}

void HttpServer::Closed(uint32_t client) {
    std::lock_guard guard(clientsLock_);
    auto it = perClient_.find(client);
    if (it != perClient_.end() && --it->second <= 0) perClient_.erase(it);
    --open_;
}

void HttpServer::Stop() {
    if (acceptor_.joinable()) {
        Wake(wakeFd_);
        acceptor_.join();
    }
    workers_.clear();
    if (wakeFd_ >= 0) ::close(wakeFd_);
    wakeFd_ = -1;
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    port_ = 0;
}

}  // namespace LocalBackend
