/*
 * Links to a running local back-end server under a fixed title id, refusing one that is stopped or
 * has no address yet.
 */
#include "rewards/sdk/LocalBackendLink.h"

#include <stdexcept>

namespace QuarvexSDK {

std::unique_ptr<BackendLink> LocalBackendLink::Connect(const LocalBackend::Server& server,
                                                       double requestTimeLimitSeconds) {
    const std::string url = server.BaseUrl();
    if (!server.Running() || url.empty()) throw std::invalid_argument("The local back-end is not running");
    return BackendLink::ForAddress(TITLE_ID, url, requestTimeLimitSeconds);
}

}  // namespace QuarvexSDK
