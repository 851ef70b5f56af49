#pragma once
// Test fixture: the four core service modules and the network module started through the
// application's real start-up (App<M>::Create with a manifest of real links), over a temporary
// user data folder, a temporary resources root and an in-memory preferences store. Tests write
// the localization configuration and the packaged sheet first, then Start().

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/INetworkManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "platform/prefs/Store.h"
#include "services/localization/LocalizationManager.h"
#include "services/localization/LocalizationTypes.h"
#include "services/network/NetworkManager.h"
#include "services/network/NetworkTypes.h"
#include "services/servertime/ServerTimeTypes.h"
#include "services/storage/StorageTypes.h"
#include "services/timer/TimerTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/stubs/StubModules.h"

namespace Brevanto::Localization::Testing {

class CoreServicesApp : public Core::App<CoreServicesApp> {};

inline void RegisterServiceTypes() {
    Core::RegisterCoreTypes();
    ::Test::Stubs::RegisterStubTypes<0>();
    FrameTimer::RegisterTimerTypes();
    LocalCacheManager::RegisterStorageTypes();
    ServerTime::RegisterServerTimeTypes();
    Network::RegisterNetworkTypes();
    RegisterLocalizationTypes();
}

struct LocalizationSettings {
    std::string url;
    std::string fallbackLanguage = "10";  // English
    int extention = 0;                    // TSV
    bool allowEnglishOnly = false;
    bool enableDebugLog = true;
    std::string availableLanguages = "[]";
};

class CoreServicesFixture : public ::testing::Test {
protected:
    CoreServicesFixture() {
        RegisterServiceTypes();
        std::filesystem::create_directories(DataFolder());
        // As the game leaves it: a data folder open to others would be tightened with a warning.
        std::filesystem::permissions(DataFolder(), std::filesystem::perms::owner_all);
        std::filesystem::create_directories(AssetsFolder() / "Configs");
        previousStore_ = Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::OpenInMemory());
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Device::AppInfo::SetUserDataFolder(DataFolder().string());
        Engine::Device::Application::SetLanguageOverride(Core::AppLanguage::English);
        Engine::Assets::Resources::SetRoot(AssetsFolder());
    }

    ~CoreServicesFixture() override {
        CoreServicesApp::Unload();
        driver_.Step();  // the modules' objects go at the end of a frame
        Engine::Assets::Resources::SetRoot(previousRoot_);
        Engine::Device::AppInfo::SetUserDataFolder({});
        Engine::Device::Application::Reset();
        Engine::Prefs::Store::SetDefault(std::move(previousStore_));
    }

    std::filesystem::path DataFolder() const { return root_ / "data"; }
    std::filesystem::path AssetsFolder() const { return root_ / "assets"; }
    std::filesystem::path CacheFile() const { return DataFolder() / LocalizationManager::CACHE_FILE_NAME; }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::optional<std::string> ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void WritePackagedSheet(const std::string& text) {
        WriteFile(AssetsFolder() / "localization.csv", text);
        Engine::Assets::Resources::Refresh();
    }
    void WriteCachedSheet(const std::string& text) { WriteFile(CacheFile(), text); }

    void Configure(const LocalizationSettings& s) {
        WriteFile(AssetsFolder() / "Configs" / "LocalizationConfig.json",
                  std::string(R"({"$type":"Brevanto.Localization.LocalizationConfig","enableDebugLog":)") +
                      (s.enableDebugLog ? "true" : "false") + R"(,"publishedGoogleSheetUrl":")" + s.url +
                      R"(","fallbackLanguage":)" + s.fallbackLanguage + R"(,"extention":)" +
                      std::to_string(s.extention) + R"(,"availableLanguages":)" + s.availableLanguages +
                      R"(,"allowEnglishOnly":)" + (s.allowEnglishOnly ? "true" : "false") + "}");
        Engine::Assets::Resources::Refresh();
    }

    // The manifest of this system's core links, in its order: localization, net, timer, ...
    Promises::IPromisePtr<> Start() {
        auto& registry = Engine::Reflect::Registry::Global();
        auto link = [&](const char* implementation, const char* interfaceName, std::string config = {}) {
            return Core::ModuleLink::Create(
                *registry.Find(implementation), *registry.Find(interfaceName), {},
                config.empty() ? Core::ModuleConfigLink() : Core::ModuleConfigLink(config));
        };
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::vector<Core::ModuleLink>{
            link("Brevanto.Localization.LocalizationManager", "Brevanto.Core.ILocalizationManager",
                 "Configs/LocalizationConfig"),
            link("Brevanto.LocalCacheManager.JsonSerializator", "Brevanto.Core.ISerializator"),
            link("Brevanto.ServerTime.ServerTimeManager", "Brevanto.Core.IServerTime"),
            link("Brevanto.Network.NetworkManager", "Brevanto.Core.INetworkManager"),
            link("Brevanto.FrameTimer.FrameTimer", "Brevanto.Core.ITimer"),
        });
        return CoreServicesApp::Create(nullptr, &logger_, manifest_.get(), false);
    }

    Core::ILocalizationManager& Local() { return *CoreServicesApp::Main().Local(); }
    Network::NetworkManager& Net() {
        return *dynamic_cast<Network::NetworkManager*>(CoreServicesApp::Main().Net());
    }

    // Runs the main thread's hand-offs until the network module has no request left.
    bool FinishDownloads() {
        return ::Test::PumpMainThreadUntil([&] { return Net().PendingRequestCount() == 0; });
    }

    ::Test::FrameDriver driver_;
    ::Test::LogCapture log_;

private:
    ::Test::TempDir dir_{"services-test"};
    std::filesystem::path root_ = dir_.Path();
    std::unique_ptr<Engine::Prefs::Store> previousStore_;
    std::filesystem::path previousRoot_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

}  // namespace Brevanto::Localization::Testing
