#pragma once
// NetworkManager: plain web downloads by HTTP GET, apart from the back-end client: text with a
// time limit, images kept in memory per address for the life of the process, and raw bytes with
// download progress. Requests run on the platform's HTTP worker; every completion settles its
// promise on the main thread. Only http and https addresses are fetched, and bodies are capped:
// anything else is rejected with the reason. No operation rejects inside the call.
//
// When the module's object goes, its HTTP client stops and every request still under way is
// rejected ("cancelled"), so no promise it handed out stays pending.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/BehaviourModule.h"
#include "core/interfaces/INetworkManager.h"
#include "platform/engine/Routine.h"
#include "platform/net/HttpClient.h"
#include "promise/Promise.h"

namespace Brevanto::Network {

class NetworkManager : public Core::BehaviourModule, public Core::INetworkManager {
public:
    // Rejection text of a request that answered no usable body.
    static constexpr const char* EMPTY_RESPONSE = "Empty response";

    NetworkManager();
    ~NetworkManager() override;

    Promises::IPromisePtr<std::string> Get(std::string_view url, int timeoutSeconds = 5) override;
    Promises::IPromisePtr<ImagePtr> DownloadImage(std::string_view url) override;
    Promises::IPromisePtr<std::vector<std::uint8_t>> DownloadRaw(
        std::string_view url, std::function<void(std::int64_t)> progressBytes = {}) override;

    // Largest body DownloadRaw accepts (a longer one is rejected with the limit in its text).
    std::size_t MaxRawBytes() const { return maxRawBytes_; }
    void SetMaxRawBytes(std::size_t bytes) { maxRawBytes_ = bytes; }
    // Images downloaded so far.
    std::size_t CachedImageCount() const { return downloadedTextures_.size(); }
    // Requests sent whose completion has not run yet.
    int PendingRequestCount() const { return client_ ? client_->PendingCount() : 0; }

    void OnDestroy() override;

private:
    // What the HTTP client reported of a raw download, read by its progress routine.
    struct RawProgress {
        std::uint64_t downloaded = 0;
        std::uint64_t total = 0;
        bool done = false;
    };
    using RawPromise = Promises::Ref<Promises::Promise<std::vector<std::uint8_t>>>;

    Engine::Net::HttpClient& Client();
    Engine::Routine ProgressRoutine(RawPromise promise, std::shared_ptr<RawProgress> progress,
                                    std::function<void(std::int64_t)> progressBytes);

    // Declared before the client: the client's shutdown completes requests that fill it.
    std::unordered_map<std::string, ImagePtr> downloadedTextures_;
    std::size_t maxRawBytes_ = Engine::Net::DEFAULT_MAX_BODY_BYTES;
    std::unique_ptr<Engine::Net::HttpClient> client_;
};

}  // namespace Brevanto::Network
