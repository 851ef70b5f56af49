#include "GameBackend.h"

#include <exception>
#include <system_error>
#include <thread>

#include "LaunchSettings.h"
#include "backend/Server.h"
#include "platform/device/Identity.h"
#include "platform/engine/MainThread.h"
#include "rewards/sdk/BackendLink.h"

namespace Launch {

GameBackend::GameBackend() = default;

GameBackend::~GameBackend() {
    Shutdown();
}

bool GameBackend::StartLocal(const std::filesystem::path& dataDir, const std::filesystem::path& titleDataDir,
                             std::string& error) {
    LocalBackend::ServerOptions options;
    options.port = 0;
    options.dataFile = (dataDir / LOCAL_DATA_FILE_NAME).string();
    options.titleDataDir = titleDataDir.string();
    options.titleId = LaunchSettings::LOCAL_TITLE_ID;
    options.logRequests = false;
    options.recordRequests = false;
    auto server = std::make_unique<LocalBackend::Server>();
    std::string reason;
    // The server's start (its data file, the title data, its threads) and this device's
    // identity, which the link below sends (its preferences store and file, made on a first
    // run), each wait mostly on the disk: they go side by side.
    bool started = false;
    std::thread starting;
    try {
        starting = std::thread([&] { started = server->Start(options, &reason); });
    } catch (const std::system_error&) {
        started = server->Start(options, &reason);
    }
    try {
        (void)Engine::Device::Identity::DeviceUniqueIdentifier();
    } catch (...) {
        // The link below asks for it again and reports what stops it.
    }
    if (starting.joinable()) starting.join();
    if (!started) {
        error =
            "the local back-end cannot start: " + (reason.empty() ? std::string("unknown reason") : reason);
        return false;
    }
    try {
        link_ = QuarvexSDK::BackendLink::ForAddress(options.titleId, server->BaseUrl());
    } catch (const std::exception& refused) {
        server->Stop();
        error = refused.what();
        return false;
    }
    server_ = std::move(server);
    titleId_ = options.titleId;
    baseUrl_ = server_->BaseUrl();
    return true;
}

bool GameBackend::ConnectToService(const std::string& titleId, std::string& error) {
    try {
        link_ = QuarvexSDK::BackendLink::ForTitle(titleId);
    } catch (const std::exception& refused) {
        error = refused.what();
        return false;
    }
    titleId_ = titleId;
    baseUrl_ = link_->Client().GetSettings().EffectiveBaseUrl();
    return true;
}

void GameBackend::Shutdown() {
    // The link's destructor completes the requests still under way; their callbacks wait in
    // the main-thread queue and run here, before the server they talk to goes away.
    link_.reset();
    Engine::MainThread::Drain();
    if (server_) server_->Stop();
    server_.reset();
}

}  // namespace Launch
