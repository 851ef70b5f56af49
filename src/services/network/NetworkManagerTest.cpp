// Web downloads against the loopback test server. Real sockets and the HTTP worker thread:
// this executable also runs under ThreadSanitizer.

#include "services/network/NetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "promise/ExceptionMessage.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TestHttpServer.h"

namespace Brevanto::Network {
namespace {

using Promises::PromiseState;

template <class T>
struct Outcome {
    bool settled = false;
    bool resolved = false;
    T value{};
    std::string error;
};

template <class T>
std::shared_ptr<Outcome<T>> Follow(const Promises::IPromisePtr<T>& promise) {
    auto outcome = std::make_shared<Outcome<T>>();
    promise->Done([outcome](const T& value) {
        outcome->settled = outcome->resolved = true;
        outcome->value = value;
    });
    promise->Catch([outcome](const std::exception_ptr& e) {
        outcome->settled = true;
        outcome->error = Promises::ExceptionMessage(e);
    });
    return outcome;
}

class NetworkManagerTest : public ::testing::Test {
protected:
    // Frames on the manual clock, paced against the real sockets.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    ::Test::FrameDriver driver;
    ::Test::TestHttpServer server;
    NetworkManager* net = Engine::GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
};

struct TextCase {
    const char* name;
    std::string path;
    bool resolved;
    std::string text;  // the body, or the rejection's message ("": the transport's own text)
};

class NetworkGet : public NetworkManagerTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(NetworkGet, SettlesWithTheBodyOrTheReason) {
    const TextCase& c = GetParam();
    auto outcome = Follow(net->Get(c.path.rfind("http", 0) == 0 ? c.path : server.Url(c.path)));
    EXPECT_FALSE(outcome->settled);  // never inside the call
    ASSERT_TRUE(StepUntil([&] { return outcome->settled; }));
    EXPECT_EQ(outcome->resolved, c.resolved);
    if (!c.resolved && c.text.empty()) {
        EXPECT_FALSE(outcome->error.empty());
    } else {
        EXPECT_EQ(c.resolved ? outcome->value : outcome->error, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkGet,
    ::testing::Values(TextCase{"Text", "/text?value=sheet", true, "sheet"},
                      TextCase{"EmptyBody", "/empty", false, "Empty response"},
                      TextCase{"ServerError", "/status?code=404&body=gone", false, "HTTP 404"},
                      TextCase{"Dropped", "/drop", false, ""}),
    [](const ::testing::TestParamInfo<TextCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(NetworkManagerTest, GetGivesUpAtItsTimeLimit) {
    auto outcome = Follow(net->Get(server.Url("/slow?ms=5000&value=late"), 1));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return outcome->settled; }));
    EXPECT_FALSE(outcome->resolved);
    EXPECT_FALSE(outcome->error.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

TEST_F(NetworkManagerTest, ImagesAreKeptPerAddressAndServedDuringTheCall) {
    const std::string url = server.Url("/image.png?w=2&h=2");
    auto first = Follow(net->DownloadImage(url));
    ASSERT_TRUE(StepUntil([&] { return first->settled; }));
    ASSERT_TRUE(first->resolved);
    EXPECT_EQ(first->value->width, 2);

    auto again = Follow(net->DownloadImage(url));
    EXPECT_TRUE(again->resolved);  // settled inside the call, nothing sent
    EXPECT_EQ(again->value, first->value);
    EXPECT_EQ(server.RequestCount("/image.png"), 1);
    EXPECT_EQ(net->CachedImageCount(), 1u);
}

TEST_F(NetworkManagerTest, AFailedImageLeavesNoEntry) {
    auto corrupt = Follow(net->DownloadImage(server.Url("/corrupt.png")));
    auto missing = Follow(net->DownloadImage(server.Url("/status?code=404")));
    ASSERT_TRUE(StepUntil([&] { return corrupt->settled && missing->settled; }));
    EXPECT_EQ(corrupt->error, "Empty response");
    EXPECT_EQ(missing->error, "HTTP 404");
    EXPECT_EQ(net->CachedImageCount(), 0u);
    auto retry = Follow(net->DownloadImage(server.Url("/corrupt.png")));
    ASSERT_TRUE(StepUntil([&] { return retry->settled; }));
    EXPECT_EQ(server.RequestCount("/corrupt.png"), 2);
}

TEST_F(NetworkManagerTest, OnlyWebAddressesAreFetched) {
    auto image = Follow(net->DownloadImage("file:///etc/passwd"));
    auto raw = Follow(net->DownloadRaw("ftp://127.0.0.1/data.bin"));
    auto text = Follow(net->Get("javascript:alert(1)"));
    EXPECT_FALSE(image->settled || raw->settled || text->settled);
    ASSERT_TRUE(StepUntil([&] { return image->settled && raw->settled && text->settled; }));
    EXPECT_EQ(image->error, "Unsupported URL scheme \"file\": only http and https are allowed");
    EXPECT_EQ(raw->error, "Unsupported URL scheme \"ftp\": only http and https are allowed");
    EXPECT_EQ(text->error, "Unsupported URL scheme \"javascript\": only http and https are allowed");
}

TEST_F(NetworkManagerTest, RawBodiesOverTheLimitAreRefused) {
    net->SetMaxRawBytes(1000);
    auto fits = Follow(net->DownloadRaw(server.Url("/bytes?size=1000")));
    auto over = Follow(net->DownloadRaw(server.Url("/bytes?size=5000")));
    auto overChunked = Follow(net->DownloadRaw(server.Url("/bytes?size=5000&chunked=1")));
    ASSERT_TRUE(StepUntil([&] { return fits->settled && over->settled && overChunked->settled; }));
    ASSERT_TRUE(fits->resolved);
    ASSERT_EQ(fits->value.size(), 1000u);
    for (std::size_t i = 0; i < fits->value.size(); ++i)
        ASSERT_EQ(fits->value[i], ::Test::TestHttpServer::ByteAt(i));
    EXPECT_EQ(over->error, "Response body exceeds the limit of 1000 bytes");
    EXPECT_EQ(overChunked->error, "Response body exceeds the limit of 1000 bytes");
}

TEST_F(NetworkManagerTest, RawProgressReportsChangesOncePerFrame) {
    std::vector<std::int64_t> counts;
    std::vector<float> fractions;
    auto promise = net->DownloadRaw(server.Url("/bytes?size=200000&gate=half"),
                                    [&](std::int64_t bytes) { counts.push_back(bytes); });
    promise->Progress([&](float fraction) { fractions.push_back(fraction); });
    auto outcome = Follow(promise);
    ASSERT_TRUE(StepUntil([&] { return !counts.empty() && counts.back() == 100000; }));
    driver.Step(5);  // nothing new arrives while the server holds the second half
    EXPECT_EQ(counts.back(), 100000);
    server.OpenGate("half");
    ASSERT_TRUE(StepUntil([&] { return outcome->settled; }));
    ASSERT_TRUE(outcome->resolved);
    EXPECT_EQ(outcome->value.size(), 200000u);
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GT(counts[i], counts[i - 1]);
    ASSERT_FALSE(fractions.empty());
    EXPECT_FLOAT_EQ(fractions[std::distance(counts.begin(), std::find(counts.begin(), counts.end(), 100000))],
                    0.5f);
    for (float f : fractions) EXPECT_LE(f, 1.0f);
}

TEST_F(NetworkManagerTest, RequestsStillRunningAreRejectedWhenTheModuleGoes) {
    auto text = Follow(net->Get(server.Url("/slow?ms=5000&value=late"), 10));
    auto raw = Follow(net->DownloadRaw(server.Url("/slow?ms=5000&value=late")));
    Engine::Destroy(net->GameObject());
    driver.Step();
    EXPECT_EQ(text->error, "cancelled");
    EXPECT_EQ(raw->error, "cancelled");
}

}  // namespace
}  // namespace Brevanto::Network
