#pragma once
// The back-end link to a local back-end running in this process (the demo and the tests), in
// its own small library so that only its users carry the server.

#include <memory>

#include "backend/Server.h"
#include "rewards/sdk/BackendLink.h"

namespace QuarvexSDK {

class LocalBackendLink {
public:
    // The title id the local back-end serves.
    static constexpr const char* TITLE_ID = "LOCAL";

    // A link to a started server; throws std::invalid_argument when it is not running.
    static std::unique_ptr<BackendLink> Connect(
        const LocalBackend::Server& server,
        double requestTimeLimitSeconds = BackendLink::DEFAULT_REQUEST_TIME_LIMIT);
};

}  // namespace QuarvexSDK
