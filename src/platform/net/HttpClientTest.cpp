#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "tests/support/TestHttpServer.h"

namespace Engine::Net {
namespace {

using namespace std::chrono_literals;

struct Outcome {
    int calls = 0;
    bool onMainThread = false;
    HttpResponse response;
    std::shared_ptr<const Image> image;
};

ResponseHandler Capture(const std::shared_ptr<Outcome>& outcome) {
    return [outcome](HttpResponse response) {
        ++outcome->calls;
        outcome->onMainThread = MainThread::IsMainThread();
        outcome->response = std::move(response);
    };
}

ImageHandler CaptureImage(const std::shared_ptr<Outcome>& outcome) {
    return [outcome](HttpResponse response, std::shared_ptr<const Image> image) {
        ++outcome->calls;
        outcome->onMainThread = MainThread::IsMainThread();
        outcome->response = std::move(response);
        outcome->image = std::move(image);
    };
}

// Waits without draining, for checks that nothing runs before the frame loop drains.
bool WaitWithoutDrain(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::BindToCurrentThread();
        MainThread::Drain();
    }

    std::shared_ptr<Outcome> Start() { return std::make_shared<Outcome>(); }

    const HttpResponse& Wait(const std::shared_ptr<Outcome>& outcome) {
        EXPECT_TRUE(::Test::PumpMainThreadUntil([&] { return outcome->calls > 0; })) << "no completion";
        return outcome->response;
    }

    HttpResponse Get(const std::string& url, double timeoutSeconds = 5) {
        auto outcome = Start();
        client->GetText(url, timeoutSeconds, Capture(outcome));
        return Wait(outcome);
    }

    ::Test::TestHttpServer server;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
};

TEST_F(HttpClientTest, GetTextCompletesOnlyWhenTheMainThreadDrains) {
    auto outcome = Start();
    client->GetText(server.Url("/text?value=abc"), 5, Capture(outcome));
    ASSERT_TRUE(WaitWithoutDrain([] { return MainThread::Pending() > 0; }));
    EXPECT_EQ(outcome->calls, 0);

    const HttpResponse& response = Wait(outcome);
    EXPECT_TRUE(outcome->onMainThread);
    EXPECT_TRUE(response.Ok());
    EXPECT_FALSE(response.networkError);
    EXPECT_FALSE(response.serverError);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "abc");
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.HeaderValue("CONTENT-TYPE"), "text/plain");
    EXPECT_EQ(client->PendingCount(), 0);

    MainThread::Drain();
    EXPECT_EQ(outcome->calls, 1);
}

TEST_F(HttpClientTest, EmptyBodyIsASuccessWithEmptyText) {
    const HttpResponse response = Get(server.Url("/empty"));
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, ServerErrorKeepsStatusAndBody) {
    for (int code : {400, 404, 500, 503}) {
        SCOPED_TRACE(code);
        const HttpResponse response = Get(server.Url("/status?code=" + std::to_string(code) + "&body=oops"));
        EXPECT_TRUE(response.serverError);
        EXPECT_FALSE(response.networkError);
        EXPECT_EQ(response.status, code);
        EXPECT_EQ(response.body, "oops");
        EXPECT_EQ(response.error, "HTTP " + std::to_string(code));
    }
}

TEST_F(HttpClientTest, TransportFailuresAreNetworkErrorsWithCurlText) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(::Test::UnusedLoopbackPort()) + "/text";
    struct Case {
        const char* name;
        std::string url;
        const char* errorPart;
    };
    const std::vector<Case> cases = {
        {"refused port", refused, "connect"},
        {"closed without answer", server.Url("/drop"), "Empty reply"},
        {"closed mid-body", server.Url("/drop-mid"), "transfer closed"},
        {"redirect loop", server.Url("/redirect-loop"), "redirects"},
        {"redirect to ftp", server.Url("/redirect?to=ftp://127.0.0.1/file"), "ftp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse response = Get(c.url);
        EXPECT_TRUE(response.networkError);
        EXPECT_FALSE(response.serverError);
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
    }
}

TEST_F(HttpClientTest, TimeLimitCutsASlowReplyShort) {
    const HttpResponse response = Get(server.Url("/slow?ms=8000"), 0.2);
    EXPECT_TRUE(response.networkError);
    EXPECT_FALSE(response.serverError);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    // The limit ended it, not the server's reply.
    EXPECT_LT(response.elapsedSeconds, 6.0);
}

TEST_F(HttpClientTest, RefusedRequestsNeverReachTheWireAndStillCompleteLater) {
    struct Case {
        const char* name;
        HttpRequest request;
        const char* error;
    };
    auto make = [&](std::string url, Headers headers = {}, std::string method = "GET") {
        HttpRequest request;
        request.url = std::move(url);
        request.headers = std::move(headers);
        request.method = std::move(method);
        return request;
    };
    const std::vector<Case> cases = {
        {"ftp", make("ftp://127.0.0.1/file"),
         "Unsupported URL scheme \"ftp\": only http and https are allowed"},
        {"file", make("file:///etc/passwd"),
         "Unsupported URL scheme \"file\": only http and https are allowed"},
        {"empty", make(""), "Invalid URL: empty"},
        {"no scheme", make("127.0.0.1/text"), "Invalid URL: no scheme"},
        {"no host", make("http:///text"), "Invalid URL: no host"},
        {"space", make(server.Url("/text?value=a b")),
         "Invalid URL: contains white space or control characters"},
        {"header injection", make(server.Url("/echo"), {{"X-A", "1\r\nX-Injected: 2"}}),
         "Invalid value for request header X-A"},
        {"bad header name", make(server.Url("/echo"), {{"X A", "1"}}), "Invalid request header name"},
        {"bad method", make(server.Url("/echo"), {}, "GET /x"), "Invalid HTTP method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outcome = Start();
        client->Send(c.request, Capture(outcome));
        EXPECT_EQ(outcome->calls, 0);
        const HttpResponse& response = Wait(outcome);
        EXPECT_TRUE(outcome->onMainThread);
        EXPECT_TRUE(response.networkError);
        EXPECT_FALSE(response.serverError);
        EXPECT_EQ(response.error, c.error);
    }
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpClientTest, RedirectGivesTheFinalResponseOnly) {
    const HttpResponse response = Get(server.Url("/redirect?to=/text%3Fvalue%3Dmoved"));
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "moved");
    EXPECT_FALSE(response.HasHeader("Location"));
}

TEST_F(HttpClientTest, PostJsonSendsBodyTypeAndHeaders) {
    auto outcome = Start();
    client->PostJson(server.Url("/echo"), {{"X-Authorization", "ticket-1"}}, R"({"a":1})", 5,
                     Capture(outcome));
    const HttpResponse& response = Wait(outcome);
    ASSERT_TRUE(response.Ok()) << response.error;
    const auto echo = nlohmann::json::parse(response.body);
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["body"], R"({"a":1})");
    EXPECT_EQ(echo["headers"]["content-type"], "application/json");
    EXPECT_EQ(echo["headers"]["x-authorization"], "ticket-1");
    EXPECT_FALSE(echo["headers"].contains("expect"));
}

TEST_F(HttpClientTest, OtherMethodsCarryTheirBody) {
    for (const char* method : {"PUT", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        HttpRequest request;
        request.method = method;
        request.url = server.Url("/echo");
        request.body = "payload";
        request.contentType = "text/plain";
        auto outcome = Start();
        client->Send(request, Capture(outcome));
        const HttpResponse& response = Wait(outcome);
        ASSERT_TRUE(response.Ok()) << response.error;
        const auto echo = nlohmann::json::parse(response.body);
        EXPECT_EQ(echo["method"], method);
        EXPECT_EQ(echo["body"], "payload");
    }
}

TEST_F(HttpClientTest, BodyOverTheCapAborts) {
    struct Case {
        const char* name;
        const char* target;
        std::size_t cap;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"announced length over the cap", "/bytes?size=5000", 1000, false},
        {"chunked body over the cap", "/bytes?size=5000&chunked=1", 1000, false},
        {"exactly the cap", "/bytes?size=1000", 1000, true},
        {"chunked, exactly the cap", "/bytes?size=1000&chunked=1", 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = server.Url(c.target);
        request.maxBodyBytes = c.cap;
        auto outcome = Start();
        client->Send(request, Capture(outcome));
        const HttpResponse& response = Wait(outcome);
        if (c.ok) {
            EXPECT_TRUE(response.Ok()) << response.error;
            EXPECT_EQ(response.body.size(), c.cap);
        } else {
            EXPECT_TRUE(response.networkError);
            EXPECT_EQ(response.error, "Response body exceeds the limit of 1000 bytes");
            EXPECT_EQ(response.body, "");
        }
    }
}

struct ProgressLog {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
};

void ExpectMonotonic(const ProgressLog& log) {
    for (std::size_t i = 1; i < log.reports.size(); ++i) {
        EXPECT_GE(log.reports[i].first, log.reports[i - 1].first) << "report " << i;
    }
}

TEST_F(HttpClientTest, BytesReportProgressUpToTheAnnouncedTotal) {
    constexpr std::size_t size = 100000;
    auto log = std::make_shared<ProgressLog>();
    auto outcome = Start();
    client->GetBytes(
        server.Url("/bytes?size=100000&gate=half"),
        [log](std::uint64_t done, std::uint64_t total) { log->reports.emplace_back(done, total); },
        Capture(outcome));

    // The server holds the second half back, so a report of exactly half must arrive first.
    ASSERT_TRUE(::Test::PumpMainThreadUntil(
        [&] { return !log->reports.empty() && log->reports.back().first == size / 2; }));
    EXPECT_EQ(log->reports.back().second, size);
    EXPECT_EQ(outcome->calls, 0);

    server.OpenGate("half");
    const HttpResponse& response = Wait(outcome);
    ASSERT_TRUE(response.Ok()) << response.error;
    ASSERT_EQ(response.body.size(), size);
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<std::uint8_t>(response.body[i]) != ::Test::TestHttpServer::ByteAt(i)) {
            FAIL() << "byte " << i << " differs";
        }
    }
    ExpectMonotonic(*log);
    for (const auto& report : log->reports) EXPECT_EQ(report.second, size);
    EXPECT_EQ(log->reports.back(), (std::pair<std::uint64_t, std::uint64_t>(size, size)));

    const std::size_t count = log->reports.size();
    MainThread::Drain();
    EXPECT_EQ(log->reports.size(), count) << "no report after the completion";
}

TEST_F(HttpClientTest, ChunkedBytesReportUnknownTotalThenEndFull) {
    auto log = std::make_shared<ProgressLog>();
    auto outcome = Start();
    client->GetBytes(
        server.Url("/bytes?size=60000&chunked=1&gate=c"),
        [log](std::uint64_t done, std::uint64_t total) { log->reports.emplace_back(done, total); },
        Capture(outcome));
    ASSERT_TRUE(::Test::PumpMainThreadUntil(
        [&] { return !log->reports.empty() && log->reports.back().first == 30000; }));
    EXPECT_EQ(log->reports.back().second, 0u);
    server.OpenGate("c");
    ASSERT_TRUE(Wait(outcome).Ok());
    ExpectMonotonic(*log);
    EXPECT_EQ(log->reports.back(), (std::pair<std::uint64_t, std::uint64_t>(60000, 60000)));
}

TEST_F(HttpClientTest, ImageDecodesToRgba) {
    auto outcome = Start();
    client->GetImage(server.Url("/image.png?w=5&h=4"), CaptureImage(outcome));
    const HttpResponse& response = Wait(outcome);
    ASSERT_TRUE(response.Ok()) << response.error;
    ASSERT_NE(outcome->image, nullptr) << response.error;
    const Image& image = *outcome->image;
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 4);
    ASSERT_EQ(image.rgba.size(), 5u * 4u * 4u);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const auto expected = ::Test::TestHttpServer::ImagePixel(x, y);
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(image.rgba[static_cast<std::size_t>((y * 5 + x) * 4 + c)],
                          expected[static_cast<std::size_t>(c)])
                    << "pixel " << x << "," << y << " channel " << c;
            }
        }
    }
}

TEST_F(HttpClientTest, ImageFailuresGiveNoImageAndAReason) {
    // A cut-off copy of a real picture.
    auto whole = Start();
    client->GetText(server.Url("/image.png?w=64&h=64"), 5, Capture(whole));
    const std::string png = Wait(whole).body;
    ASSERT_GT(png.size(), 100u);
    ::Test::TestHttpServer::Reply cut;
    cut.body = png.substr(0, png.size() / 2);
    cut.contentType = "image/png";
    server.SetRoute("/cut.png", cut);

    HttpClientOptions small;
    small.maxImagePixels = 11;
    HttpClient smallClient(small);
    HttpClientOptions fewBytes;
    fewBytes.maxImageBytes = 100;
    HttpClient fewBytesClient(fewBytes);

    struct Case {
        const char* name;
        HttpClient* client;
        std::string url;
        bool serverError;
        const char* errorStart;
    };
    const std::vector<Case> cases = {
        {"corrupt", client.get(), server.Url("/corrupt.png"), false, "Cannot decode image: "},
        {"truncated", client.get(), server.Url("/cut.png"), false, "Cannot decode image: "},
        {"empty", client.get(), server.Url("/empty"), false, "Cannot decode image: empty body"},
        {"too many pixels", &smallClient, server.Url("/image.png?w=4&h=3"), false,
         "Cannot decode image: picture of 4x3 exceeds the limit of 11 pixels"},
        {"missing", client.get(), server.Url("/status?code=404"), true, "HTTP 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outcome = Start();
        c.client->GetImage(c.url, CaptureImage(outcome));
        const HttpResponse& response = Wait(outcome);
        EXPECT_EQ(outcome->image, nullptr);
        EXPECT_FALSE(response.networkError);
        EXPECT_EQ(response.serverError, c.serverError);
        EXPECT_EQ(response.error.rfind(c.errorStart, 0), 0u) << response.error;
    }
    // A picture larger than the download limit is cut off before it is decoded.
    auto tooLarge = Start();
    fewBytesClient.GetImage(server.Url("/image.png?w=64&h=64"), CaptureImage(tooLarge));
    const HttpResponse& response = Wait(tooLarge);
    EXPECT_EQ(tooLarge->image, nullptr);
    EXPECT_EQ(response.error, "Response body exceeds the limit of 100 bytes");
}

TEST_F(HttpClientTest, ManyConcurrentRequestsEachGetTheirOwnAnswer) {
    constexpr int count = 48;
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < count; ++i) {
        outcomes.push_back(Start());
        const std::string target = (i % 2 ? "/slow?ms=20&value=" : "/text?value=") + std::to_string(i);
        client->GetText(server.Url(target), 10, Capture(outcomes.back()));
    }
    ASSERT_TRUE(::Test::PumpMainThreadUntil([&] {
        for (const auto& o : outcomes) {
            if (o->calls == 0) return false;
        }
        return true;
    }));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(outcomes[static_cast<std::size_t>(i)]->calls, 1);
        EXPECT_EQ(outcomes[static_cast<std::size_t>(i)]->response.body, std::to_string(i));
    }
}

TEST_F(HttpClientTest, AStalledTransferDoesNotHoldOthersBack) {
    auto stalled = Start();
    client->GetBytes(server.Url("/bytes?size=1000&gate=hold"), nullptr, Capture(stalled));
    ASSERT_TRUE(WaitWithoutDrain([&] { return server.RequestCount("/bytes") == 1; }));

    EXPECT_EQ(Get(server.Url("/text?value=quick")).body, "quick");
    EXPECT_EQ(stalled->calls, 0);
    server.OpenGate("hold");
    EXPECT_TRUE(Wait(stalled).Ok());
}

TEST_F(HttpClientTest, CancelCompletesWithCancelled) {
    auto outcome = Start();
    const RequestId id = client->GetText(server.Url("/slow?ms=8000"), 0, Capture(outcome));
    ASSERT_TRUE(WaitWithoutDrain([&] { return server.RequestCount("/slow") == 1; }));
    client->Cancel(id);
    const HttpResponse& response = Wait(outcome);
    EXPECT_TRUE(response.networkError);
    EXPECT_EQ(response.error, "cancelled");

    // Cancelling a finished request changes nothing.
    auto done = Start();
    const RequestId finished = client->GetText(server.Url("/text"), 5, Capture(done));
    Wait(done);
    client->Cancel(finished);
    MainThread::Drain();
    EXPECT_EQ(done->calls, 1);
    EXPECT_TRUE(done->response.Ok());
}

TEST_F(HttpClientTest, DestroyingTheClientCompletesEverythingOwedExactlyOnce) {
    // Finished on the worker, not yet drained: keeps its real result.
    auto finished = Start();
    client->GetText(server.Url("/text?value=kept"), 5, Capture(finished));
    ASSERT_TRUE(WaitWithoutDrain([] { return MainThread::Pending() > 0; }));

    // In flight on the server.
    std::vector<std::shared_ptr<Outcome>> inFlight;
    for (int i = 0; i < 3; ++i) {
        inFlight.push_back(Start());
        client->GetText(server.Url("/slow?ms=8000"), 0, Capture(inFlight.back()));
    }
    ASSERT_TRUE(WaitWithoutDrain([&] { return server.RequestCount("/slow") == 3; }));

    // Refused up front, not yet drained.
    auto refused = Start();
    client->GetText("ftp://127.0.0.1/", 5, Capture(refused));

    // A completion that sends again while the client shuts down.
    auto resent = Start();
    HttpClient* raw = client.get();
    auto first = Start();
    client->GetText(server.Url("/slow?ms=8000"), 0, [first, resent, raw](HttpResponse response) {
        ++first->calls;
        first->response = std::move(response);
        raw->GetText("http://127.0.0.1:1/", 5, Capture(resent));
    });
    ASSERT_TRUE(WaitWithoutDrain([&] { return server.RequestCount("/slow") == 4; }));

    client.reset();

    EXPECT_EQ(finished->calls, 1);
    EXPECT_EQ(finished->response.body, "kept");
    for (const auto& o : inFlight) {
        EXPECT_EQ(o->calls, 1);
        EXPECT_TRUE(o->response.networkError);
        EXPECT_EQ(o->response.error, "cancelled");
    }
    EXPECT_EQ(refused->calls, 1);
    EXPECT_EQ(refused->response.error.rfind("Unsupported URL scheme", 0), 0u);
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(first->response.error, "cancelled");
    EXPECT_EQ(resent->calls, 1);
    EXPECT_EQ(resent->response.error, "cancelled");

    // Nothing is left for the frame loop.
    MainThread::Drain();
    EXPECT_EQ(finished->calls, 1);
    EXPECT_EQ(refused->calls, 1);
    EXPECT_EQ(resent->calls, 1);
}

TEST_F(HttpClientTest, SendAfterShutdownIsCancelledOnTheNextDrain) {
    client->Shutdown();
    auto outcome = Start();
    client->GetText(server.Url("/text"), 5, Capture(outcome));
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(Wait(outcome).error, "cancelled");
    EXPECT_EQ(server.RequestCount(), 0);
}

}  // namespace
}  // namespace Engine::Net
