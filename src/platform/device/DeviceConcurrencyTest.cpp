// Facts that worker threads read while the main thread changes them.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "tests/support/TempDir.h"

using Engine::Device::AppInfo;
using Engine::Device::Application;

TEST(DeviceConcurrency, AppInfoAndQuitAreSafeAcrossThreads) {
    const ::Test::TempDir dir("device-threads");
    const std::string folder = dir.String();
    AppInfo::Reset();
    Application::Reset();
    AppInfo::SetUserDataFolder(folder + "/0");

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                std::string package = AppInfo::PackageId();
                std::string where = AppInfo::UserDataFolder();
                EXPECT_FALSE(package.empty());
                EXPECT_TRUE(where.starts_with(folder));
                (void)AppInfo::FolderGeneration();
                (void)Application::QuitRequested();
                ++reads;
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        AppInfo::SetPackageId("com.test.p" + std::to_string(i));
        AppInfo::SetUserDataFolder(folder + "/" + std::to_string(i % 5));
        AppInfo::SetVersion(std::to_string(i));
    }
    std::thread quitter([] { Application::Quit(); });
    quitter.join();
    while (reads.load() < 100) std::this_thread::yield();
    stop = true;
    for (auto& reader : readers) reader.join();
    EXPECT_TRUE(Application::QuitRequested());

    AppInfo::Reset();
    Application::Reset();
}
