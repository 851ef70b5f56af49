#pragma once
// The game's back-end: the REST client the login and cloud-script modules use, pointed either
// at a local back-end started in this process (on a loopback ephemeral port, with its state in
// the data folder) or at the real service by title id.

#include <filesystem>
#include <memory>
#include <string>

namespace LocalBackend {
class Server;
}
namespace QuarvexSDK {
class BackendLink;
}

namespace Launch {

class GameBackend {
public:
    static constexpr const char* LOCAL_DATA_FILE_NAME = "local-backend.sqlite";

    GameBackend();
    ~GameBackend();
    GameBackend(const GameBackend&) = delete;
    GameBackend& operator=(const GameBackend&) = delete;

    // Starts the local back-end with the title data in `titleDataDir` and its SQLite file in
    // `dataDir`, and installs a client for it. False with the reason in `error`.
    bool StartLocal(const std::filesystem::path& dataDir, const std::filesystem::path& titleDataDir,
                    std::string& error);
    // Installs a client for the real service of that title. False with the reason in `error`.
    bool ConnectToService(const std::string& titleId, std::string& error);

    // Completes every request in flight (their callbacks run), then removes the client and
    // stops the local back-end. Also run by the destructor.
    void Shutdown();

    bool Local() const { return server_ != nullptr; }
    std::string TitleId() const { return titleId_; }
    // Where the calls go.
    std::string BaseUrl() const { return baseUrl_; }

private:
    std::unique_ptr<LocalBackend::Server> server_;
    std::unique_ptr<QuarvexSDK::BackendLink> link_;
    std::string titleId_;
    std::string baseUrl_;
};

}  // namespace Launch
