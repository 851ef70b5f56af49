// The transport under idle, slow, malformed and excessive clients, and the bounds on what the
// server keeps: recorded requests and session tickets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/LocalBackendFixture.h"
#include "backend/RequestHandler.h"

namespace LocalBackendTest {
namespace {

// A plain TCP connection to the server, for bytes no HTTP client would send. Every wait is
// bounded so a fault shows as a failure, not a hang.
class Socket {
public:
    explicit Socket(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Socket() { ::close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Reads until the peer closes or timeoutMs passes; what arrived.
    std::string ReadToClose(int timeoutMs = 5000) {
        std::string got;
        ReadWhile([&] { return true; }, got, timeoutMs);
        return got;
    }
    // Reads one whole answer (head and Content-Length body); empty when none came.
    std::string ReadAnswer(int timeoutMs = 5000) {
        ReadWhile([&] { return !HasAnswer(); }, buffer_, timeoutMs);
        if (!HasAnswer()) return {};
        std::string answer = buffer_.substr(0, AnswerSize());
        buffer_.erase(0, answer.size());
        return answer;
    }
    // True when the server closed the connection within timeoutMs.
    bool ClosedByServer(int timeoutMs = 5000) {
        std::string ignored;
        return ReadWhile([] { return true; }, ignored, timeoutMs);
    }

private:
    // Reads while more() holds; true when the connection ended.
    template <class More>
    bool ReadWhile(More more, std::string& into, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (more()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
            char chunk[65536];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return true;
            into.append(chunk, static_cast<std::size_t>(n));
        }
        return false;
    }
    bool HasAnswer() const { return AnswerSize() > 0 && buffer_.size() >= AnswerSize(); }
    std::size_t AnswerSize() const {
        const auto end = buffer_.find("\r\n\r\n");
        if (end == std::string::npos) return 0;
        const auto at = buffer_.find("Content-Length: ");
        const std::size_t length = at < end ? std::stoul(buffer_.substr(at + 16)) : 0;
        return end + 4 + length;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
};

int StatusOf(const std::string& answer) {
    return answer.size() > 12 && answer.compare(0, 9, "HTTP/1.1 ") == 0 ? std::stoi(answer.substr(9, 3)) : 0;
}

json BodyOf(const std::string& answer) {
    const auto end = answer.find("\r\n\r\n");
    return end == std::string::npos ? json() : json::parse(answer.substr(end + 4), nullptr, false);
}

std::string Post(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Polls cond until it holds or a few seconds pass (connections are taken over asynchronously).
template <class Cond>
bool Eventually(Cond cond) {
    for (int i = 0; i < 500 && !cond(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return cond();
}

using ConnectionsTest = LocalBackendFixture;

TEST_F(ConnectionsTest, IdleAndSlowConnectionsDoNotHoldUpOtherClients) {
    Session s = Login("device-a");
    std::vector<std::unique_ptr<Socket>> idle, slow;
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<Socket>(server.Port()));
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<Socket>(server.Port()));
        // Half a head, the rest never comes.
        ASSERT_TRUE(slow.back()->Send("POST /Client/GetTitleData HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    ASSERT_TRUE(Eventually([&] { return server.OpenConnections() >= 316; })) << server.OpenConnections();
    for (int round = 0; round < 3; ++round) {
        Answer answer = Call("GetTitleData", json::object(), s.ticket);
        EXPECT_EQ(answer.status, 200) << answer.text;
    }
    // A kept-alive connection serves one request after another.
    Socket kept(server.Port());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kept.Send(Post("/Client/GetTitleData", "{}", "X-Authorization: " + s.ticket + "\r\n")));
        EXPECT_EQ(StatusOf(kept.ReadAnswer()), 200);
    }
}

class ConnectionLimitsTest : public LocalBackendFixture {
protected:
    void Configure(LocalBackend::ServerOptions& o) override {
        o.requestTimeoutMs = 300;
        o.keepAliveTimeoutMs = 300;
        o.maxConnectionsPerClient = 4;
    }
};

TEST_F(ConnectionLimitsTest, SlowAndIdleConnectionsAreClosedAfterTheirTimeOut) {
    Socket idle(server.Port());
    Socket slow(server.Port());
    ASSERT_TRUE(slow.Send("POST /Client/GetTitleData HTTP/1.1\r\n"));
    Socket keptIdle(server.Port());
    ASSERT_TRUE(keptIdle.Send(Post("/Client/GetTitleData", "{}")));
    EXPECT_EQ(StatusOf(keptIdle.ReadAnswer()), 401);
    // Trickling bytes does not keep a request alive past its time-out.
    for (int i = 0; i < 20 && slow.Send("X"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(idle.ClosedByServer());
    EXPECT_TRUE(slow.ClosedByServer());
    EXPECT_TRUE(keptIdle.ClosedByServer());
    EXPECT_TRUE(Eventually([&] { return server.OpenConnections() == 0; })) << server.OpenConnections();
}

TEST_F(ConnectionLimitsTest, ConnectionsPerClientAreBounded) {
    std::vector<std::unique_ptr<Socket>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<Socket>(server.Port()));
    ASSERT_TRUE(Eventually([&] { return server.OpenConnections() == 4; }));
    Socket refused(server.Port());
    EXPECT_TRUE(refused.ClosedByServer());
    held.pop_back();
    ASSERT_TRUE(Eventually([&] { return server.OpenConnections() == 3; }));
    Socket admitted(server.Port());
    ASSERT_TRUE(admitted.Send(Post("/Client/GetTitleData", "{}")));
    EXPECT_EQ(StatusOf(admitted.ReadAnswer()), 401);
}

TEST_F(ConnectionsTest, MalformedRequestsAreRefusedWithTheErrorEnvelope) {
    const std::string tooLarge(options.maxBodyBytes + 1, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"no request line", "GARBAGE\r\n\r\n", 400, "InvalidRequest"},
        {"unknown version", "POST /Client/GetTitleData HTTP/2.0\r\nContent-Length: 0\r\n\r\n", 400,
         "InvalidRequest"},
        {"target not a path", "POST Client/GetTitleData HTTP/1.1\r\n\r\n", 400, "InvalidRequest"},
        {"header without colon", "POST /Client/GetTitleData HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n", 400,
         "InvalidRequest"},
        {"folded header", "POST /Client/GetTitleData HTTP/1.1\r\nHost: a\r\n  b\r\n\r\n", 400,
         "InvalidRequest"},
        {"length not a number", "POST /Client/GetTitleData HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", 400,
         "InvalidRequest"},
        {"negative length", "POST /Client/GetTitleData HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400,
         "InvalidRequest"},
        {"two lengths",
         "POST /Client/GetTitleData HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400,
         "InvalidRequest"},
        {"chunked body",
         "POST /Client/GetTitleData HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 411,
         "InvalidRequest"},
        {"head too large",
         "POST /Client/GetTitleData HTTP/1.1\r\nX-Filler: " + std::string(20000, 'a') + "\r\n\r\n", 431,
         "InvalidRequest"},
        {"body too large", Post("/Client/GetTitleData", tooLarge), 413, "BodyTooLarge"},
        {"body too large, announced",
         "POST /Client/GetTitleData HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: " +
             std::to_string(options.maxBodyBytes + 1) + "\r\n\r\n",
         413, "BodyTooLarge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Socket socket(server.Port());
        ASSERT_TRUE(socket.Send(c.bytes));
        const std::string answer = socket.ReadAnswer();
        EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 300);
        EXPECT_EQ(BodyOf(answer).value("error", ""), c.error) << answer.substr(0, 300);
        EXPECT_TRUE(socket.ClosedByServer());  // what follows a refused request cannot be trusted
    }
    // The server still answers.
    EXPECT_EQ(Call("LoginWithCustomID", LoginRequest("device-a")).status, 200);
}

TEST_F(ConnectionsTest, KeepAliveFollowsTheRequestsVersionAndConnectionHeader) {
    Session s = Login("device-a");
    const std::string auth = "X-Authorization: " + s.ticket + "\r\n";
    {
        // Two requests in one write are both answered, in order.
        Socket pipelined(server.Port());
        ASSERT_TRUE(
            pipelined.Send(Post("/Client/GetTitleData", "{}", auth) + Post("/Client/GetTitleData", "{")));
        EXPECT_EQ(StatusOf(pipelined.ReadAnswer()), 200);
        EXPECT_EQ(StatusOf(pipelined.ReadAnswer()), 400);
        EXPECT_FALSE(pipelined.ClosedByServer(100));
    }
    {
        // Many at once: answered one after another while the client is not yet reading.
        Socket burst(server.Port());
        std::string requests;
        for (int i = 0; i < 500; ++i) requests += Post("/Client/GetTitleData", "{}");
        ASSERT_TRUE(burst.Send(requests));
        int answered = 0;
        while (answered < 500 && StatusOf(burst.ReadAnswer()) == 401) ++answered;
        EXPECT_EQ(answered, 500);
    }
    struct Case {
        const char* what;
        std::string request;
        bool closes;
    };
    const Case cases[] = {
        {"1.1 default", Post("/Client/GetTitleData?unused=1", "{}", auth), false},
        {"1.1 close", Post("/Client/GetTitleData", "{}", auth + "Connection: close\r\n"), true},
        {"1.0 default", "POST /Client/GetTitleData HTTP/1.0\r\n" + auth + "Content-Length: 2\r\n\r\n{}",
         true},
        {"1.0 keep-alive",
         "POST /Client/GetTitleData HTTP/1.0\r\nConnection: Keep-Alive\r\n" + auth +
             "Content-Length: 2\r\n\r\n{}",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Socket socket(server.Port());
        ASSERT_TRUE(socket.Send(c.request));
        const std::string answer = socket.ReadAnswer();
        EXPECT_EQ(StatusOf(answer), 200) << answer;
        EXPECT_EQ(socket.ClosedByServer(c.closes ? 5000 : 100), c.closes);
    }
}

TEST_F(ConnectionsTest, RecordedRequestsStayWithinTheirBound) {
    // Large bodies without a ticket: the kind anyone can send.
    const std::string big = R"({"Keys":[")" + std::string(1 << 19, 'k') + R"("]})";
    server.Requests().SetByteCapacity(4u << 20);
    for (int i = 0; i < 40; ++i) {
        auto answer = server.Handler().Handle({"POST", "/Client/GetTitleData", big, ""});
        ASSERT_EQ(answer.status, 401);
        EXPECT_LE(server.Requests().RetainedBytes(), server.Requests().ByteCapacity());
    }
    EXPECT_GT(server.Requests().Size(), 0u);
    EXPECT_LT(server.Requests().Size(), 10u);
    // Small requests are still recorded next to them, the latest last.
    server.Handler().Handle({"POST", "/Client/GetTitleData", "{}", ""});
    EXPECT_EQ(server.Requests().Entries().back().body, json::object());

    // Switched off, nothing is kept at all.
    server.Requests().SetEnabled(false);
    EXPECT_EQ(server.Requests().Size(), 0u);
    for (int i = 0; i < 10; ++i) server.Handler().Handle({"POST", "/Client/GetTitleData", big, ""});
    EXPECT_EQ(server.Requests().Size(), 0u);
    EXPECT_EQ(server.Requests().RetainedBytes(), 0u);
}

class RequestsNotRecordedTest : public LocalBackendFixture {
protected:
    void Configure(LocalBackend::ServerOptions& o) override { o.recordRequests = false; }
};

TEST_F(RequestsNotRecordedTest, TheLogStaysEmptyWhenNotAskedFor) {
    Session s = Login("device-a");
    Run(s, "GetWallet");
    EXPECT_EQ(server.Requests().Size(), 0u);
}

TEST_F(ConnectionsTest, SessionTicketsExpireAndTheOldestGiveWayToNewOnes) {
    std::atomic<int64_t> now{1000};  // read by the serving threads
    auto& sessions = server.Handler().Sessions();
    sessions.SetClock([&now] { return now.load(); });
    Session first = Login("device-a");
    now += sessions.Lifetime() - 1;
    EXPECT_EQ(Call("GetAccountInfo", json::object(), first.ticket).status, 200);
    Session second = Login("device-a");
    now += 1;
    ExpectError(Call("GetAccountInfo", json::object(), first.ticket), 401, "NotAuthenticated", 1074);
    EXPECT_EQ(Call("GetAccountInfo", json::object(), second.ticket).status, 200);
    Login("device-b");
    EXPECT_EQ(sessions.Size(), 2u);  // the expired one is gone, not just refused

    sessions.SetCapacity(3);
    std::vector<Session> more;
    for (int i = 0; i < 4; ++i) more.push_back(Login("device-" + std::to_string(i)));
    EXPECT_EQ(sessions.Size(), 3u);
    ExpectError(Call("GetAccountInfo", json::object(), second.ticket), 401, "NotAuthenticated", 1074);
    ExpectError(Call("GetAccountInfo", json::object(), more[0].ticket), 401, "NotAuthenticated", 1074);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Call("GetAccountInfo", json::object(), more[i].ticket).status, 200);
}

}  // namespace
}  // namespace LocalBackendTest
