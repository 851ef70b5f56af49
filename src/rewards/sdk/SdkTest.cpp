// The SDK's application object, boot and manifest, with the packaged configuration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BootConfig.h"
#include "core/EngineLogger.h"
#include "core/Module.h"
#include "core/interfaces/IAdsLogger.h"
#include "core/interfaces/INotificationsManager.h"
#include "core/interfaces/IOfferWall.h"
#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "rewards/sdk/ModuleManifest.h"
#include "rewards/sdk/QuarvexApp.h"
#include "rewards/sdk/QuarvexAppBoot.h"
#include "rewards/sdk/SdkTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/StubModules.h"

namespace {

using Brevanto::Core::BootConfig;
using Brevanto::Core::ModuleLink;
using Engine::Log::Level;
using QuarvexSDK::ModuleManifest;
using QuarvexSDK::QuarvexApp;

// The empty body is enough: the tests compare the pointer the getter returns and call nothing on
// it.
class TestAdsLogger : public Brevanto::Core::Module, public Brevanto::Core::IAdsLogger {};

// Gives each test the packaged assets, a filled type registry and an application that TearDown
// unloads. The fixture's members are destroyed after TearDown, so the driver, log and stub world
// are still there while the application shuts down.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuarvexSDK::RegisterSdkTypes();
        ::Test::Stubs::RegisterStubTypes();
        // Registered by hand because this type belongs to the test. The getter test looks it up in
        // the same global registry and dereferences the result, so the entry has to exist before
        // the test body runs.
        Engine::Reflect::Registry::Global()
            .Register<TestAdsLogger>("QuarvexSDK.Tests.TestAdsLogger")
            .Base<Brevanto::Core::Module>()
            .Implements<Brevanto::Core::IAdsLogger>();
        Engine::Assets::Resources::SetRoot(BREVANTO_ASSETS_DIR);
        // Comes after the asset root is set, so a configuration kept from an earlier test is
        // dropped and the next Main() works with this root.
        BootConfig::Forget();
    }
    void TearDown() override {
        QuarvexApp::Unload();
        BootConfig::Forget();
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::Stubs::StubWorld world;
};

TEST_F(SdkTest, PackagedManifestDeclaresTheTwentyThreeLinksInOrder) {
    auto manifest = BootConfig::Main().modulesManifest.Value();
    // Both checks assert instead of expect, because the code below dereferences the manifest.
    ASSERT_NE(manifest, nullptr);
    // A manifest of another class derived from the same base would pass the null check; the cast
    // proves that the configuration resolved to the SDK's own type.
    ASSERT_NE(dynamic_cast<ModuleManifest*>(manifest.get()), nullptr);
    EXPECT_EQ(BootConfig::Main().buildNumber, 1);

    // Every field's stored interface is the one its filter names, and only links whose
    // implementation resolves are offered.
    const std::vector<std::string> names = {"progress",
                                            "auth",
                                            "wallet",
                                            "script",
                                            "cloudConfig",
                                            "privacy",
                                            "ads",
                                            "analytics",
                                            "notifications",
                                            "installReferrer",
                                            "rateUs",
                                            "offerWall",
                                            "offerWallReceiver",
                                            "adsLogger",
                                            "customOfferWall",
                                            "serializator",
                                            "resourcesManager",
                                            "local",
                                            "serverTime",
                                            "net",
                                            "routines",
                                            "windowsManager",
                                            "timer"};
    auto fields = manifest->DeclaredFields();
    // Has to stop the test on a mismatch, since the loop indexes names by a position taken from
    // fields.
    ASSERT_EQ(fields.size(), names.size());
    size_t offered = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Comparing by position checks the order too: swapping two fields fails at both indexes
        // although the set of names is unchanged.
        EXPECT_EQ(std::string(fields[i].name), names[i]);
        const auto* interfaceType = fields[i].link->InterfaceType();
        ASSERT_NE(interfaceType, nullptr) << names[i];
        // The filter is declared beside the link and the interface is stored inside it; a field
        // whose two sides disagree fails here under its own name.
        EXPECT_EQ(interfaceType->CppType(), fields[i].interfaceFilter) << names[i];
        if (fields[i].link->HasImplementation()) ++offered;
    }
    // The expected count is computed, not fixed: if 20 of the 23 links had an implementation,
    // GetModuleLinks() would have to return 20.
    EXPECT_EQ(manifest->GetModuleLinks().size(), offered);
}

TEST_F(SdkTest, GettersAnswerTheirModuleOrNullWithTheError) {
    ModuleLink link = ModuleLink::Create<Brevanto::Core::IAdsLogger>(
        *Engine::Reflect::Registry::Global().Find<TestAdsLogger>());
    ::Test::Stubs::StubManifest manifest({link});
    Brevanto::Core::EngineLogger logger;
    QuarvexApp::Create(nullptr, &logger, &manifest, false);
    QuarvexApp& app = QuarvexApp::Main();
    // Drops what Create logged, so the exact comparison at the end sees the getters' lines and
    // nothing else.
    log.Clear();

    EXPECT_NE(app.AdsLogger(), nullptr);
    // The named getter and the generic lookup must lead to the same module instance.
    EXPECT_EQ(app.AdsLogger(), app.GetModule<Brevanto::Core::IAdsLogger>());
    EXPECT_EQ(app.Notifications(), nullptr);
    EXPECT_EQ(app.OfferWall(), nullptr);
    // Asked a second time on purpose: the error is expected for each failed call, not once per
    // interface.
    EXPECT_EQ(app.Notifications(), nullptr);
    const std::string prefix = "Cannot get module <b>";
    const std::string suffix = "</b>! Not ready yet. Consider adding a dependency to calling module";
    // Three failed calls give three lines in call order. The successful AdsLogger() calls must add
    // none, or the vectors differ in length.
    EXPECT_EQ(log.Lines(Level::Error), (std::vector<std::string>{prefix + "INotificationsManager" + suffix,
                                                                 prefix + "IOfferWall" + suffix,
                                                                 prefix + "INotificationsManager" + suffix}));
}

// The boot of the packaged configuration now logs in, so it runs against the local back-end:
// see StartupTest.PackagedManifestBootsToModulesInitializedAndLogsIn.

}  // namespace
