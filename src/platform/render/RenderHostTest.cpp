#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/assets/Texture2D.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasure.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace Engine::Render {
namespace {

class RenderHostTest : public ::testing::Test {
protected:
    void TearDown() override {
        Device::Application::Reset();
        Device::Screen::Reset();
    }
    ::Test::FrameDriver driver;
};

TEST_F(RenderHostTest, HeadlessHostDrawsEveryFrameAtItsSize) {
    auto host = RenderHost::CreateHeadless(320, 640);
    EXPECT_EQ(Device::Screen::Width(), 320);
    GameObject::Create("Eye")->AddComponent<Camera>();
    CreatePrimitive(PrimitiveType::Cube);
    driver.Step(3);
    EXPECT_EQ(host->FramesDrawn(), 3);
    auto& backend = static_cast<NullBackend&>(host->Backend());
    EXPECT_EQ(backend.Width(), 320);
    EXPECT_EQ(backend.RecordsOf(DrawRecord::Kind::Mesh).size(), 1u);
    EXPECT_EQ(backend.FrameCount(), 3);
    host.reset();
    driver.Step();  // the host is gone and so are its frame hooks (the sanitizer run sees any)
}

TEST_F(RenderHostTest, LayoutOnlyHostLaysOutEveryFrameAndDrawsOnlyACapturedOne) {
    auto host = RenderHost::CreateHeadless(320, 640, false, RenderHost::HeadlessFrames::LayoutOnly);
    GameObject::Create("Eye")->AddComponent<Camera>();
    CreatePrimitive(PrimitiveType::Cube);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::RectTransform>();
    canvas->AddComponent<UI::Canvas>();
    GameObject* picture = GameObject::Create("Picture", canvas);
    picture->AddComponent<UI::RectTransform>()->SetLayout({0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    picture->AddComponent<UI::Image>();
    auto& backend = static_cast<NullBackend&>(host->Backend());

    driver.Step(2);
    EXPECT_EQ(host->FramesDrawn(), 2);
    EXPECT_EQ(backend.FrameCount(), 0);  // nothing built for the back-end
    // The canvas pass ran as for a drawn frame: the picture is in its draw list.
    ASSERT_EQ(UI::CanvasUpdate::DrawList().size(), 1u);
    EXPECT_EQ(UI::CanvasUpdate::DrawList()[0].graphic, picture->GetComponent<UI::Image>());

    int answers = 0;
    host->RequestCapture(nullptr, [&](bool ok) {
        ++answers;
        EXPECT_FALSE(ok);  // the null back-end keeps no pixels
    });
    ::Test::LogCapture log;
    driver.Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(backend.FrameCount(), 1);
    EXPECT_EQ(backend.RecordsOf(DrawRecord::Kind::Mesh).size(), 1u);
    EXPECT_EQ(backend.RecordsOf(DrawRecord::Kind::Overlay).size(), 1u);
    driver.Step();
    EXPECT_EQ(backend.FrameCount(), 1);
    EXPECT_EQ(host->FramesDrawn(), 4);
    UI::CanvasUpdate::Reset();

    // Pictures made in code wait for a reader while the host lives, and are painted at once after.
    int paints = 0;
    const auto paint = [&paints] {
        ++paints;
        return std::vector<std::uint8_t>(4, 255);
    };
    Assets::Texture2D waiting(1, 1, paint);
    EXPECT_EQ(paints, 0);
    host.reset();
    Assets::Texture2D painted(1, 1, paint);
    EXPECT_EQ(paints, 1);
}

TEST_F(RenderHostTest, ScreenshotWithoutPixelsIsReportedAsFailed) {
    auto host = RenderHost::CreateHeadless(64, 64);
    ::Test::LogCapture log;
    int calls = 0;
    bool result = true;
    host->RequestScreenshot("/tmp/never-written.png", [&](bool ok) {
        ++calls;
        result = ok;
    });
    driver.Step(2);
    EXPECT_EQ(calls, 1);  // once, on the next frame
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Has(Log::Level::Error, "Screenshot: the null back-end keeps no pixels"));

    // A request still open when the host goes is answered too.
    host->RequestScreenshot("/tmp/never-written.png", [&](bool ok) {
        ++calls;
        result = ok;
    });
    host.reset();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(result);
}

TEST_F(RenderHostTest, DeviceRequestsReachTheFrameLoop) {
    auto host = RenderHost::CreateHeadless(64, 64);
    Device::Application::SetTargetFrameRate(30);
    driver.Step();
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    EXPECT_FALSE(Engine::Application::IsQuitting());
    Device::Application::Quit();
    driver.Step();
    EXPECT_TRUE(Engine::Application::IsQuitting());
}

TEST_F(RenderHostTest, RealTextMeasurerIsInstalledWhileTheHostLives) {
    if (!Text::TextSystem::Shared().Fonts().Available()) GTEST_SKIP() << "no fonts installed";
    {
        auto host = RenderHost::CreateHeadless(64, 64, true);
        EXPECT_NE(dynamic_cast<FontTextMeasurer*>(&UI::TextMeasure::Current()), nullptr);
    }
    EXPECT_EQ(dynamic_cast<FontTextMeasurer*>(&UI::TextMeasure::Current()), nullptr);
    auto deterministic = RenderHost::CreateHeadless(64, 64);
    EXPECT_EQ(dynamic_cast<FontTextMeasurer*>(&UI::TextMeasure::Current()), nullptr);
}

}  // namespace
}  // namespace Engine::Render
