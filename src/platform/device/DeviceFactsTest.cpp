// The small device facts: stored values with defaults the rest of the system relies on.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/device/Application.h"
#include "platform/device/Calendar.h"
#include "platform/device/Clipboard.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemInfo.h"
#include "platform/device/Vibration.h"

using namespace Engine::Device;

namespace {

class DeviceFactsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        Application::Reset();
        Screen::Reset();
        Clipboard::Reset();
        Calendar::Reset();
        Vibration::Reset();
        SystemInfo::Reset();
    }
};

}  // namespace

TEST_F(DeviceFactsTest, PlatformAndEditorFlag) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Linux);
    EXPECT_EQ(Application::PlatformName(), "Linux");
    EXPECT_FALSE(Application::IsEditor());
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Application::PlatformName(), "Android");
    Application::SetEditor(true);  // development mode wins, as the editor does on any target
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Editor);
    Application::SetEditor(false);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_STREQ(RuntimePlatformName(RuntimePlatform::IOS), "IOS");
}

TEST_F(DeviceFactsTest, FrameRateSleepTimeoutAndQuitAreStoredForTheEngine) {
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(90);
    EXPECT_EQ(Application::TargetFrameRate(), 90);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::SYSTEM_SETTING);
    Screen::SetSleepTimeout(Screen::NEVER_SLEEP);
    EXPECT_EQ(Screen::SleepTimeout(), -1);
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(DeviceFactsTest, SafeAreaIsTheScreenUntilSet) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 1110);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 540, 1110}));
    Screen::SetSize(1080, 2220);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 2220}));
    Screen::SetSafeArea({80, 0, 1000, 2150});
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{80, 0, 1000, 2150}));
    // Non-finite values pass through: the interface checks them itself.
    Screen::SetSafeArea({std::numeric_limits<float>::quiet_NaN(), 0, 10, 10});
    EXPECT_TRUE(std::isnan(Screen::SafeArea().x));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 2400}));
}

TEST_F(DeviceFactsTest, ClipboardKeepsTextAndTakesABackend) {
    EXPECT_EQ(Clipboard::Text(), "");
    Clipboard::SetText("code 42 \xF0\x9F\x8E\xAF");
    EXPECT_EQ(Clipboard::Text(), "code 42 \xF0\x9F\x8E\xAF");

    struct Recording : IClipboard {
        std::string last;
        std::string GetText() override { return "from desktop"; }
        void SetText(std::string_view text) override { last = text; }
    };
    auto backend = std::make_shared<Recording>();
    Clipboard::SetBackend(backend);
    Clipboard::SetText("to desktop");
    EXPECT_EQ(backend->last, "to desktop");
    EXPECT_EQ(Clipboard::Text(), "from desktop");
    Clipboard::SetBackend(nullptr);
    EXPECT_EQ(Clipboard::Text(), "");
}

TEST_F(DeviceFactsTest, CalendarCanBeFixedAndOtherwiseIsPlausible) {
    LocalDateTime real = Calendar::Now();
    EXPECT_GE(real.year, 2024);
    EXPECT_TRUE(real.month >= 1 && real.month <= 12);
    EXPECT_TRUE(real.day >= 1 && real.day <= 31);
    EXPECT_TRUE(real.millisecond >= 0 && real.millisecond < 1000);
    Calendar::SetFixedNow(LocalDateTime{2025, 2, 28, 23, 59, 58, 500});
    EXPECT_EQ(Calendar::Today(), (LocalDate{2025, 2, 28}));
    EXPECT_EQ(Calendar::Now().second, 58);
}

TEST_F(DeviceFactsTest, VibrationRecordsTheLastRequests) {
    for (int i = 1; i <= 20; ++i) Vibration::Vibrate(i * 10);
    std::vector<std::int64_t> kept = Vibration::LastDurations();
    ASSERT_EQ(kept.size(), Vibration::KEPT_DURATIONS);
    EXPECT_EQ(kept.front(), 50);
    EXPECT_EQ(kept.back(), 200);
    Vibration::Vibrate({0, 100, 50, 100}, -1);
    EXPECT_EQ(Vibration::LastPattern(), (std::vector<std::int64_t>{0, 100, 50, 100}));
    EXPECT_EQ(Vibration::LastRepeat(), -1);
    EXPECT_EQ(Vibration::RequestCount(), 21);
}

TEST_F(DeviceFactsTest, SystemDescriptionsAreFilledAndCanBeSet) {
    EXPECT_FALSE(SystemInfo::DeviceModel().empty());
    EXPECT_TRUE(SystemInfo::OperatingSystem().starts_with("Linux "));
    SystemInfo::SetDeviceModel("Pixel 7");
    SystemInfo::SetOperatingSystem("Android OS 14 / API-34");
    EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel 7");
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Android OS 14 / API-34");
}
