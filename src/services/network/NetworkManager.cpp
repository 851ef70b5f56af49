#include "services/network/NetworkManager.h"
#include "promise/ExceptionMessage.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Brevanto::Network {
namespace {

using Promises::Failure;

}  // namespace

NetworkManager::NetworkManager() = default;

NetworkManager::~NetworkManager() {
    if (client_) client_->Shutdown();
}

void NetworkManager::OnDestroy() {
    if (client_) client_->Shutdown();
}

Engine::Net::HttpClient& NetworkManager::Client() {
    if (!client_) client_ = std::make_unique<Engine::Net::HttpClient>();
    return *client_;
}

Promises::IPromisePtr<std::string> NetworkManager::Get(std::string_view url, int timeoutSeconds) {
    auto promise = Promises::Promise<std::string>::Create();
    Client().GetText(std::string(url), timeoutSeconds, [promise](Engine::Net::HttpResponse response) {
        if (!response.Ok()) {
            promise->Reject(Failure(response.error));
        } else if (response.body.empty()) {
            promise->Reject(Failure(EMPTY_RESPONSE));
        } else {
            promise->Resolve(std::move(response.body));
        }
    });
    return promise;
}

Promises::IPromisePtr<Core::INetworkManager::ImagePtr> NetworkManager::DownloadImage(std::string_view url) {
    std::string address(url);
    if (const auto kept = downloadedTextures_.find(address); kept != downloadedTextures_.end()) {
        return Promises::Promise<ImagePtr>::Resolved(kept->second);
    }
    auto promise = Promises::Promise<ImagePtr>::Create();
    Client().GetImage(address, [this, promise, address](Engine::Net::HttpResponse response, ImagePtr image) {
        if (!response.Ok()) {
            promise->Reject(Failure(response.error));
        } else if (image == nullptr) {
            promise->Reject(Failure(EMPTY_RESPONSE));
        } else {
            // Two requests for one address: the first to succeed fills the cache, each promise
            // gets its own request's image.
            downloadedTextures_.try_emplace(address, image);
            promise->Resolve(std::move(image));
        }
    });
    return promise;
}

Promises::IPromisePtr<std::vector<std::uint8_t>> NetworkManager::DownloadRaw(
    std::string_view url, std::function<void(std::int64_t)> progressBytes) {
    RawPromise promise = Promises::Promise<std::vector<std::uint8_t>>::Create();
    auto progress = std::make_shared<RawProgress>();
    Engine::Net::HttpRequest request;
    request.url = std::string(url);
    request.maxBodyBytes = maxRawBytes_;
    request.onProgress = [progress](std::uint64_t downloaded, std::uint64_t total) {
        progress->downloaded = downloaded;
        progress->total = total;
    };
    Client().Send(std::move(request), [promise, progress](Engine::Net::HttpResponse response) {
        progress->done = true;
        if (!response.Ok()) {
            promise->Reject(Failure(response.error));
        } else {
            promise->Resolve(std::vector<std::uint8_t>(response.body.begin(), response.body.end()));
        }
    });
    StartRoutine(ProgressRoutine(promise, progress, std::move(progressBytes)));
    return promise;
}

Engine::Routine NetworkManager::ProgressRoutine(RawPromise promise, std::shared_ptr<RawProgress> progress,
                                                std::function<void(std::int64_t)> progressBytes) {
    float lastProgress = 0.0f;
    std::uint64_t lastBytes = 0;
    for (;;) {
        // The completion settles the promise; what arrived in its last frame is not reported.
        if (progress->done) co_return;
        if (progressBytes && progress->downloaded != lastBytes) {
            lastBytes = progress->downloaded;
            progressBytes(static_cast<std::int64_t>(lastBytes));
        }
        if (promise->CurrentState() == Promises::PromiseState::Pending) {
            const float fraction = progress->total > 0
                                       ? static_cast<float>(static_cast<double>(progress->downloaded) /
                                                            static_cast<double>(progress->total))
                                       : 0.0f;
            if (fraction != lastProgress) {
                lastProgress = fraction;
                promise->ReportProgress(fraction);
            }
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Brevanto::Network
