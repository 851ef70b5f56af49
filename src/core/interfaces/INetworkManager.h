#pragma once
// Web downloads. Every request completes on the main thread; a server or network error rejects
// with the transport's text, a missing body with "Empty response".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IModule.h"
#include "platform/net/Image.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class INetworkManager : public virtual IModule {
public:
    using ImagePtr = std::shared_ptr<const Engine::Net::Image>;

    // The body text, within `timeoutSeconds`.
    virtual Promises::IPromisePtr<std::string> Get(std::string_view url, int timeoutSeconds = 5) = 0;
    // An image already downloaded in this process is answered at once from the cache.
    virtual Promises::IPromisePtr<ImagePtr> DownloadImage(std::string_view url) = 0;
    // The body bytes; `progressBytes` hears the bytes received so far.
    virtual Promises::IPromisePtr<std::vector<std::uint8_t>> DownloadRaw(
        std::string_view url, std::function<void(std::int64_t)> progressBytes = {}) = 0;
};

}  // namespace Brevanto::Core
