#pragma once
// Test fixture: the back-end modules started through the application's real start-up against a
// local back-end in this process, over loopback, with the real REST client, frame timer and
// record store (an in-memory preferences store), a temporary resources root for the modules'
// configuration assets, and the frame loop on a manual clock.
//
// The frame clock and the sockets are two clocks: Settle() waits in real time for the client's
// requests to be answered before each frame, so the manual clock only moves by the frames the
// modules need; AdvanceReal() moves the manual clock without waiting for the back-end, which is
// how the time limits are reached while the back-end holds its answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/Server.h"
#include "backend/Store.h"
#include "core/App.h"
#include "core/BootConfig.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "core/SecurityUtil.h"
#include "platform/assets/Resources.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "platform/device/Identity.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/playfab/ClientApi.h"
#include "platform/prefs/Store.h"
#include "promise/PromiseStartup.h"
#include "services/backend/BackendTestModules.h"
#include "services/backend/BackendTypes.h"
#include "services/backend/PlayfabAuthManager.h"
#include "services/network/NetworkManager.h"
#include "services/network/NetworkTypes.h"
#include "services/servertime/ServerTimeTypes.h"
#include "services/storage/StorageTypes.h"
#include "services/timer/TimerTypes.h"
#include "services/wallet/WalletTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/stubs/StubModules.h"

namespace Brevanto::Playfab::Testing {

class BackendApp : public Core::App<BackendApp> {};

inline void RegisterBackendTestTypes() {
    Core::RegisterCoreTypes();
    ::Test::Stubs::RegisterKitTypes();
    FrameTimer::RegisterTimerTypes();
    LocalCacheManager::RegisterStorageTypes();
    ServerTime::RegisterServerTimeTypes();
    Network::RegisterNetworkTypes();
    RegisterBackendTypes();
    WalletManager::RegisterWalletTypes();
    RegisterTestModules();
}

class BackendFixture : public ::testing::Test {
protected:
    static constexpr const char* AUTH = "Brevanto.Playfab.PlayfabAuthManager";
    static constexpr const char* SCRIPT = "Brevanto.Playfab.PlayfabCloudScriptManager";
    static constexpr const char* CONFIGS = "Brevanto.Playfab.PlayfabConfigManager";
    static constexpr const char* FACEBOOK = "Brevanto.Playfab.PlayfabFacebookManager";
    static constexpr const char* LEADERBOARDS = "Brevanto.Playfab.PlayfabLeaderboardManager";
    static constexpr const char* WALLET = "Brevanto.WalletManager.WalletManager";
    static constexpr const char* NETWORK = "Brevanto.Network.NetworkManager";
    static constexpr const char* PRIVACY = "Brevanto.Playfab.Testing.TestPrivacy";
    static constexpr const char* ADS = "Brevanto.Playfab.Testing.TestAds";
    static constexpr const char* REFERRER = "Brevanto.Playfab.Testing.TestReferrer";
    static constexpr const char* FACEBOOK_SIDE = "Brevanto.Playfab.Testing.TestFacebook";

    explicit BackendFixture(double frameTime = 1.0 / 60.0) : driver(frameTime) {
        RegisterBackendTestTypes();
        Promises::RegisterPromiseStartupHooks();
        ::Test::Stubs::StubSettings localization;
        localization.name = "Localization";
        world_.Define(::Test::Stubs::CORE_LOCALIZATION, localization);
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "assets" / "Configs");
        std::filesystem::create_directories(root_ / "title-data");
        previousStore_ = Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::OpenInMemory());
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Device::AppInfo::SetUserDataFolder((root_ / "data").string());
        Engine::Assets::Resources::SetRoot(root_ / "assets");
        Engine::Device::Identity::Reset();
        Engine::Device::Application::Reset();
        Engine::Device::UrlOpener::SetOpener([this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        });
        PlayfabAuthManager::SetWebConfirmation({});
        Core::BootConfig::Forget();
        TestPrivacy::Reset();
        TestReferrer::referrer = "utm_source=test";
        TestReferrer::fail = false;
        TestReferrer::asked = 0;
        TestFacebook::Reset();
        TestScores::scores.clear();
        TestScores::canPost = true;
        WritePlayfabConfig();
    }

    ~BackendFixture() override {
        BackendApp::Unload();
        driver.Step();
        if (http_) http_->Shutdown();
        Engine::MainThread::Drain();
        client_.reset();
        server.Stop();
        PlayfabAuthManager::SetWebConfirmation({});
        Engine::Device::UrlOpener::Reset();
        Engine::Device::Identity::Reset();
        Engine::Device::Application::Reset();
        Core::SecurityUtil::Reset();
        Core::BootConfig::Forget();
        Engine::Assets::Resources::SetRoot(previousRoot_);
        Engine::Device::AppInfo::SetUserDataFolder({});
        Engine::Prefs::Store::SetDefault(std::move(previousStore_));
    }

    // Starts the back-end (with the title data written so far) and the client over it.
    void StartBackend(double requestTimeLimit = 30) {
        LocalBackend::ServerOptions options;
        options.titleDataDir = (root_ / "title-data").string();
        options.logRequests = false;
        std::string error;
        ASSERT_TRUE(server.Start(options, &error)) << error;
        http_ = std::make_unique<Engine::Net::HttpClient>();
        Engine::PlayFab::Settings settings;
        settings.titleId = "LOCAL";
        settings.baseUrl = server.BaseUrl();
        settings.requestTimeLimitSeconds = requestTimeLimit;
        client_ = std::make_unique<Engine::PlayFab::ClientApi>(*http_, settings);
        Engine::PlayFab::ClientApi::SetInstance(client_.get());
    }

    // Points the client at a loopback port where nothing listens.
    void TakeBackendDown() {
        Engine::PlayFab::Settings settings = client_->GetSettings();
        settings.baseUrl = "http://127.0.0.1:" + std::to_string(::Test::UnusedLoopbackPort());
        client_->SetSettings(settings);
    }
    void BringBackendUp() {
        Engine::PlayFab::Settings settings = client_->GetSettings();
        settings.baseUrl = server.BaseUrl();
        client_->SetSettings(settings);
    }

    std::filesystem::path Root() const { return root_; }

    void WriteAsset(const std::string& path, const std::string& json) {
        const std::filesystem::path file = root_ / "assets" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::trunc) << json;
        Engine::Assets::Resources::Refresh();
    }
    void WriteTitleData(const std::string& key, const std::string& json) {
        std::ofstream(root_ / "title-data" / (key + ".json"), std::ios::trunc) << json;
    }
    void WritePlayfabConfig(bool useAdvertisingId = true, bool debugLog = true,
                            const std::string& titleId = "LOCAL") {
        WriteAsset("Configs/PlayfabConfig",
                   std::string(R"({"$type":"Brevanto.Playfab.PlayfabConfig","enableDebugLog":)") +
                       (debugLog ? "true" : "false") + R"(,"titleId":")" + titleId +
                       R"(","host":"https://site.example","debugEditorDeviceId":"editor-device",)" +
                       R"("useAdvertisementdIdForAuth":)" + (useAdvertisingId ? "true" : "false") + "}");
    }

    // The link of one of the implementations above (or the core services) with its interface.
    static Core::ModuleLink Link(const std::string& implementation, std::string config = {}) {
        static const std::map<std::string, std::string> interfaces = {
            {AUTH, "Brevanto.Core.ICloudAuthentication"},
            {SCRIPT, "Brevanto.Core.ICloudScriptManager"},
            {CONFIGS, "Brevanto.Core.ICloudConfigManager"},
            {FACEBOOK, "Brevanto.Core.IFacebookCloudAuthentication"},
            {LEADERBOARDS, "Brevanto.Core.ICloudLeaderboards"},
            {WALLET, "Brevanto.Core.IWalletManager"},
            {NETWORK, "Brevanto.Core.INetworkManager"},
            {PRIVACY, "Brevanto.Core.IPrivacyPolicyProvider"},
            {ADS, "Brevanto.Core.IAdsManager"},
            {REFERRER, "Brevanto.Core.IInstallReferrerProvider"},
            {FACEBOOK_SIDE, "Brevanto.Core.IFacebookProfile"},
            {"Brevanto.FrameTimer.FrameTimer", "Brevanto.Core.ITimer"},
            {"Brevanto.LocalCacheManager.JsonSerializator", "Brevanto.Core.ISerializator"},
            {"Brevanto.ServerTime.ServerTimeManager", "Brevanto.Core.IServerTime"},
        };
        auto& registry = Engine::Reflect::Registry::Global();
        const Engine::Reflect::TypeInfo* type = registry.Find(implementation);
        const Engine::Reflect::TypeInfo* interfaceType = registry.Find(interfaces.at(implementation));
        if (type == nullptr || interfaceType == nullptr)
            throw std::logic_error("unregistered: " + implementation);
        return Core::ModuleLink::Create(
            *type, *interfaceType, {},
            config.empty() ? Core::ModuleConfigLink() : Core::ModuleConfigLink(config));
    }
    static Core::ModuleLink AuthLink() { return Link(AUTH, "Configs/PlayfabConfig"); }

    // The application with the core services and these links, in this order.
    Promises::IPromisePtr<> Start(std::vector<Core::ModuleLink> links, Core::IBoot* boot = nullptr) {
        std::vector<Core::ModuleLink> all = {
            Link("Brevanto.FrameTimer.FrameTimer"),
            Link("Brevanto.LocalCacheManager.JsonSerializator"),
            Link("Brevanto.ServerTime.ServerTimeManager"),
            ::Test::Stubs::StubLink(::Test::Stubs::CORE_LOCALIZATION),
        };
        all.insert(all.end(), links.begin(), links.end());
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::move(all));
        return BackendApp::Create(boot, &logger_, manifest_.get(), false);
    }

    template <class I>
    I* Get() {
        return BackendApp::Main().GetModule<I>();
    }
    PlayfabAuthManager& Auth() {
        return *dynamic_cast<PlayfabAuthManager*>(Get<Core::ICloudAuthentication>());
    }

    // Runs frames until `done` holds (at most maxFrames), waiting in real time before each frame
    // for the client's requests to be answered.
    bool Settle(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            ::Test::PumpMainThreadUntil([&] { return Quiet() || done(); }, std::chrono::seconds(5));
            if (done()) return true;
            driver.Step();
        }
        return done();
    }
    // No request of the back-end client or of the network module is under way.
    bool Quiet() {
        if (client_ != nullptr && client_->PendingRequests() > 0) return false;
        if (BackendApp::Core() == nullptr) return true;
        auto* net =
            dynamic_cast<Network::NetworkManager*>(BackendApp::Main().GetModule<Core::INetworkManager>());
        return net == nullptr || net->PendingRequestCount() == 0;
    }

    // A few frames with the back-end's answers in between: lets queued work (log lines, the
    // dispatcher's settlements, follow-up requests) run to its end.
    void SettleFrames(int frames = 10) {
        int n = 0;
        Settle([&] { return ++n > frames; }, frames + 1);
    }
    bool StartedUp() {
        return Settle([] { return BackendApp::Initialized(); });
    }

    // The back-end's id of the player who logged in with this custom id; empty for none.
    std::string PlayerOf(const std::string& customId) {
        auto id = server.Data().PlayerByCustomId(customId);
        return id.value_or("");
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    LocalBackend::Server server;
    std::vector<std::string> openedUrls;

private:
    ::Test::Stubs::StubWorld world_;
    ::Test::TempDir dir_{"backend-modules-test"};
    std::filesystem::path root_ = dir_.Path();
    std::unique_ptr<Engine::Prefs::Store> previousStore_;
    std::filesystem::path previousRoot_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
    std::unique_ptr<Engine::Net::HttpClient> http_;

protected:
    std::unique_ptr<Engine::PlayFab::ClientApi> client_;
};

}  // namespace Brevanto::Playfab::Testing
