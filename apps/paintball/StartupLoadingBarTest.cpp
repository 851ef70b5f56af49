// The game's loading bar across the scene switch and the application's start-up, on the manual
// clock, with stub modules whose start-up the test holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StartupLoadingBar.h"
#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "tests/support/stubs/StubModules.h"

namespace Paintball {
namespace {

class BarApp : public Brevanto::Core::App<BarApp> {};

class StartupLoadingBarTest : public Engine::UI::Testing::UiTest {
protected:
    StartupLoadingBarTest() {
        Brevanto::Core::RegisterCoreTypes();
        ::Test::Stubs::RegisterStubTypes();
        Engine::SceneManager::RegisterBuilder("BarLoading",
                                              [](Engine::Scene& scene) { StartupLoadingBar::Build(scene); });
        Engine::SceneManager::RegisterBuilder("BarGame",
                                              [](Engine::Scene& scene) { scene.CreateObject("Game"); });
    }
    // The body runs before the members are destroyed, so the application unloads while the logger,
    // manifest and stub world it was given still exist.
    ~StartupLoadingBarTest() override {
        BarApp::Unload();
        Frame();
    }
    // Goes through the component, so it works in either scene, but a bar must already have been
    // built.
    Engine::GameObject* Screen() {
        Engine::GameObject* canvas = Engine::FindObjectOfType<StartupLoadingBar>(true)->GameObject();
        return canvas->Find("Screen");
    }
    float Fill() { return Screen()->Find("Track/Fill")->GetComponent<Engine::UI::Image>()->FillAmount(); }
    // The progress asked for, as opposed to Fill, which is what is drawn and may lag behind.
    float Target() {
        return Screen()->GetComponent<Brevanto::Utils::UI::LoadingScreen>()->CurrentLoadingProgress();
    }

    ::Test::Stubs::StubWorld world;
    Brevanto::Core::EngineLogger logger;
    // Held by the fixture because the application receives only a raw pointer. It is filled in the
    // test, once the stub modules are defined.
    std::unique_ptr<::Test::Stubs::StubManifest> manifest;
};

TEST_F(StartupLoadingBarTest, ItFollowsTheSceneSwitchAndTheStartUpThenFillsAndHides) {
    Engine::SceneManager::LoadScene("BarLoading");
    Frame();
    ASSERT_TRUE(Screen()->ActiveSelf());
    EXPECT_EQ(Screen()->Find("Version")->GetComponent<Engine::UI::Text>()->GetText(),
              "v" + Engine::Device::AppInfo::Version());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);

    // The switch to the game scene keeps the bar and fills its first tenth.
    Engine::SceneManager::LoadScene("BarGame");
    Frame();
    ASSERT_TRUE(Screen()->ActiveSelf());
    EXPECT_FLOAT_EQ(Target(), StartupLoadingBar::SCENE_SHARE);

    // Two modules, the second held: half the start-up has settled.
    ::Test::Stubs::StubSettings quick;
    quick.name = "Quick";
    ::Test::Stubs::StubSettings slow;
    slow.name = "Slow";
    slow.mode = ::Test::Stubs::StartMode::Later;
    world.Define(0, quick);
    world.Define(1, slow);
    manifest = std::make_unique<::Test::Stubs::StubManifest>(
        std::vector<Brevanto::Core::ModuleLink>{::Test::Stubs::StubLink(0), ::Test::Stubs::StubLink(1)});
    // The bar subscribed to the init promise before this point, so the test also covers progress
    // from an application created later.
    BarApp::Create(nullptr, &logger, manifest.get(), false);
    Frame(60);
    // Bounds are checked, not an exact value: progress must have passed the scene share while the
    // held module keeps it below 1.
    EXPECT_GT(Target(), StartupLoadingBar::SCENE_SHARE);
    EXPECT_LT(Target(), 1.0f);
    EXPECT_LE(Fill(), Target());
    EXPECT_TRUE(Screen()->ActiveSelf());

    world.Resolve(1);
    // No frame runs in between, so settling the last module must raise the target at once.
    EXPECT_FLOAT_EQ(Target(), 1.0f);
    Frame();
    EXPECT_TRUE(Screen()->ActiveSelf());  // it fills up first
    EXPECT_TRUE(driver.StepUntil([&] { return !Screen()->ActiveSelf(); }, 120));
    // Looser than FULL_ENOUGH, because the real-time deadline may hide the bar before the fill
    // gets to 0.98.
    EXPECT_GT(Fill(), 0.9f);
}

}  // namespace
}  // namespace Paintball
