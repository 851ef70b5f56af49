#pragma once
// Test fixture: the SDK started through its real start-up (Quarvex::Init, the packaged boot
// configuration and module manifest) against a local back-end in this process, over loopback,
// with an in-memory preferences store, a temporary user-data folder and the frame loop on a
// manual clock. Settle() waits in real time for the back-end's answers before each frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "backend/Server.h"
#include "backend/Store.h"
#include "core/App.h"
#include "core/BootConfig.h"
#include "core/SecurityUtil.h"
#include "core/interfaces/INetworkManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "platform/device/Identity.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/UserConsent.h"
#include "platform/engine/MainThread.h"
#include "platform/prefs/Store.h"
#include "promise/PromiseStartup.h"
#include "rewards/sdk/LocalBackendLink.h"
#include "rewards/sdk/Quarvex.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/SdkTypes.h"
#include "services/network/NetworkManager.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHttpServer.h"

namespace QuarvexSDK::Testing {

class SdkBackendFixture : public ::testing::Test {
protected:
    SdkBackendFixture() {
        RegisterSdkTypes();
        Brevanto::Promises::RegisterPromiseStartupHooks();
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "title-data");
        previousStore_ = Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::OpenInMemory());
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Device::AppInfo::SetUserDataFolder((root_ / "data").string());
        Engine::Assets::Resources::SetRoot(BREVANTO_ASSETS_DIR);
        Engine::Device::Identity::Reset();
        Engine::Device::Application::Reset();
        Engine::Device::UrlOpener::SetOpener([](const std::string&) { return true; });
        // Nobody answers windows here; the player has accepted the privacy policy at launch.
        // The consent tests take that back.
        Engine::Device::UserConsent::Reset();
        Engine::Device::UserConsent::SetPrivacyPolicyAcceptedAtLaunch(true);
        Brevanto::Core::BootConfig::Forget();
        Quarvex::ResetForTests();
    }

    ~SdkBackendFixture() override {
        Quarvex::ResetForTests();
        driver.Step();
        link_.reset();
        Engine::MainThread::Drain();
        server.Stop();
        Engine::Device::UrlOpener::Reset();
        Engine::Device::UserConsent::Reset();
        Engine::Device::Identity::Reset();
        Engine::Device::Application::Reset();
        Brevanto::Core::SecurityUtil::Reset();
        Brevanto::Core::BootConfig::Forget();
        Engine::Assets::Resources::SetRoot(previousRoot_);
        Engine::Device::AppInfo::Reset();
        Engine::Prefs::Store::SetDefault(std::move(previousStore_));
    }

    void StartBackend() {
        LocalBackend::ServerOptions options;
        options.logRequests = false;
        options.titleDataDir = (root_ / "title-data").string();
        options.secretKey = serverSecretKey;
        std::string error;
        ASSERT_TRUE(server.Start(options, &error)) << error;
        link_ = LocalBackendLink::Connect(server, 30);
    }
    // A title-data entry the back-end reads when it starts.
    void WriteTitleData(const std::string& key, const std::string& json) {
        std::ofstream(root_ / "title-data" / (key + ".json"), std::ios::trunc) << json;
    }
    // Points the client at a loopback port where nothing listens.
    void TakeBackendDown() {
        link_->SetBaseUrl("http://127.0.0.1:" + std::to_string(::Test::UnusedLoopbackPort()));
    }
    void BringBackendUp() { link_->SetBaseUrl(server.BaseUrl()); }

    // Runs frames until `done` holds (at most maxFrames), waiting in real time before each frame
    // for the outstanding requests to be answered.
    bool Settle(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            ::Test::PumpMainThreadUntil([&] { return Quiet() || done(); }, std::chrono::seconds(5));
            if (done()) return true;
            driver.Step();
        }
        return done();
    }
    bool Quiet() {
        if (link_ != nullptr && link_->Client().PendingRequests() > 0) return false;
        if (Brevanto::Core::App<>::Core() == nullptr) return true;
        auto* net = dynamic_cast<Brevanto::Network::NetworkManager*>(
            QuarvexApp::Main().GetModule<Brevanto::Core::INetworkManager>());
        return net == nullptr || net->PendingRequestCount() == 0;
    }
    void SettleFrames(int frames = 10) {
        int n = 0;
        Settle([&] { return ++n > frames; }, frames + 1);
    }
    bool Started() {
        return Settle([] { return Quarvex::Initialized(); });
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    LocalBackend::Server server;
    // The key of the back-end's Server API; empty: closed.
    std::string serverSecretKey;

private:
    ::Test::TempDir dir_{"sdk-test"};
    std::filesystem::path root_ = dir_.Path();
    std::unique_ptr<Engine::Prefs::Store> previousStore_;
    std::filesystem::path previousRoot_;

protected:
    std::unique_ptr<BackendLink> link_;
};

}  // namespace QuarvexSDK::Testing
