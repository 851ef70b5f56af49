// The disabled service modules (AppsFlyer, Facebook, Tenjin): they accept every call and send
// nothing, their keys stay empty in the shipped template and never reach a log, and Tenjin's
// state follows its remote configuration.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "core/Module.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "integrations/analytics/AnalyticsFixture.h"
#include "integrations/analytics/AppsflyerManager.h"
#include "integrations/analytics/FacebookAnalytics.h"
#include "integrations/analytics/TenjinManager.h"
#include "platform/engine/GameObject.h"

namespace Brevanto::AnalyticsTesting {
namespace {

using Strings = std::vector<std::string>;
using TenjinModule = TenjinManager::TenjinManager;

// Remote configurations answered from one JSON text per key, or no record.
class FakeCloudConfig : public Core::Module, public Core::ICloudConfigManager {
public:
    // Static because the module is created from its registered type, so a test holds no pointer to
    // it. The values therefore outlive a test and are reset in the fixture's constructor.
    static inline std::optional<std::string> answer;
    static inline Strings asked;

    // Notes the key and resolves without touching the record, which keeps the values it had.
    Promises::IPromisePtr<> LoadConfigInto(std::string key, Engine::Reflect::RecordRef) override {
        asked.push_back(key);
        return Promises::Promise<>::Resolved();
    }
    // Gives the same answer for whatever key is asked. A set `answer` is turned into a record by
    // the caller's `make`; an unset one resolves to a null pointer, which stands for "no record"
    // and is not a rejection.
    Promises::IPromisePtr<std::shared_ptr<void>> LoadNewConfig(std::string key, RecordMaker make) override {
        asked.push_back(key);
        return Promises::Promise<std::shared_ptr<void>>::Resolved(answer ? make(*answer) : nullptr);
    }
};

class DisabledAnalyticsTest : public AnalyticsFixture {
protected:
    // Runs before each test body. The fake must be registered before CloudConfigLink() looks it up
    // by name.
    DisabledAnalyticsTest() {
        Engine::Reflect::Registry::Global()
            .Register<FakeCloudConfig>("Brevanto.Tests.FakeCloudConfig")
            .Base<Core::Module>()
            .Implements<Core::ICloudConfigManager>();
        FakeCloudConfig::answer.reset();
        FakeCloudConfig::asked.clear();
    }
    // Both lookups are dereferenced at once, so the fake type and its interface must already be in
    // the global registry.
    static Core::ModuleLink CloudConfigLink() {
        auto& registry = Engine::Reflect::Registry::Global();
        return Core::ModuleLink::Create(*registry.Find("Brevanto.Tests.FakeCloudConfig"),
                                        *registry.Find<Core::ICloudConfigManager>());
    }
    // Puts the same `secret` into all three key fields, so a single substring search of the log
    // covers AppsFlyer and Tenjin together.
    void WriteDisabledTemplate(bool tenjinLogsCustomEvents, const std::string& secret = "") {
        WriteHubTemplate(
            {{"Appsflyer",
              {{{"$type", "Brevanto.Appsflyer.AppsflyerManager"}, {"devKey", secret}, {"iOSAppId", secret}}}},
             {"Facebook", Component("Brevanto.Facebook.FacebookAnalytics")},
             {"Tenjin",
              {{{"$type", "Brevanto.TenjinManager.TenjinManager"},
                {"apiKey", secret},
                {"logCustomEvents", tenjinLogsCustomEvents}}}}});
    }
    // Keeps log order. Searching backwards from position 0 makes `rfind` a prefix test: "Tenjin is
    // disabled. Ignoring..." is kept, while "Appsflyer is disabled. Ignoring..." is not.
    std::vector<std::string> TenjinLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            if (entry.text.rfind("Tenjin", 0) == 0) lines.push_back(entry.text);
        return lines;
    }
    // Takes the interface so the same calls can go to a single module or to the hub. It covers
    // every method SilentAnalyticsModule overrides; a new one needs a call here to be tested.
    static void CallEverything(Core::IAnalyticsManager& module) {
        module.LogEvent("e", {{"k", std::string("v")}});
        module.LogPurchase("p", "EUR", 1.0, "t");
        module.LogFirstPurchase("p");
        module.LogRewardedVideoStarted("r");
        module.LogFirstAdWatched("r");
        module.LogRewardedVideoSuccess("r");
        module.LogRewardedVideoAttemptToShow("r");
        module.LogInterstitialWatched();
        module.LogRewardedVideoError("r", "t", "c");
        module.LogLevelUp(3);
    }
};

// Checks two situations: modules on a loose object that no app has started, then the same types
// started through the hub with a recognisable key in their settings.
TEST_F(DisabledAnalyticsTest, EveryCallDoesNothingBeforeAndAfterStartUpAndTheKeysNeverReachALog) {
    const std::string secret = "SECRET-KEY-0123456789";
    {
        Engine::GameObject* object = Engine::GameObject::Create("Loose");
        Core::IAnalyticsManager* modules[] = {object->AddComponent<Appsflyer::AppsflyerManager>(),
                                              object->AddComponent<Facebook::FacebookAnalytics>(),
                                              object->AddComponent<TenjinModule>()};
        // Cleared after the components are added, so only lines written by the calls themselves
        // can fail the check.
        log.Clear();
        for (Core::IAnalyticsManager* module : modules) CallEverything(*module);
        EXPECT_TRUE(log.Entries().empty());
        // Removed before the hub starts, so the second half deals only with the template's own
        // modules.
        Engine::DestroyImmediate(object);
    }

    WriteDisabledTemplate(true, secret);
    // An enabling record takes Tenjin down its longest path, where it logs the loaded record and
    // then calls Connect(), so the search for the secret covers those lines too.
    FakeCloudConfig::answer = R"({"enabled":true,"logRewardedAds":true})";
    AnalyticsHub::AnalyticsHub* hub = StartWith({CloudConfigLink(), HubLink()});
    ASSERT_NE(hub, nullptr);
    // Tenjin asks for its record only once the app reaches ModulesInitialized; stepping lets that
    // work finish before the log is read.
    driver.Step(2);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Message, "Appsflyer is disabled. Ignoring..."));
    CallEverything(*hub);
    EXPECT_FALSE(log.HasSubstring(secret));
    // This template has no AppMetrica object, so a report file would mean one of the disabled
    // modules had sent something.
    EXPECT_FALSE(std::filesystem::exists(Root() / "data" / Engine::Analytics::DesktopAppMetrica::FILE_NAME));
    // What the enabled forms would read is still there.
    auto* appsflyer = hub->GameObject()->GetComponentInChildren<Appsflyer::AppsflyerManager>();
    ASSERT_NE(appsflyer, nullptr);
    EXPECT_EQ(appsflyer->DevKey(), secret);
    EXPECT_TRUE(appsflyer->TrackCustomEvents());
}

TEST_F(DisabledAnalyticsTest, TheShippedTemplateKeepsEveryKeyEmpty) {
    std::ifstream in(std::string(BREVANTO_ASSETS_DIR) + "/Prefabs/AnalyticsHub.prefab.json");
    const nlohmann::json prefab = nlohmann::json::parse(in);
    // Records where each key was found. Without the list, a key that was renamed or dropped from
    // the prefab would skip the emptiness check and the test would still pass.
    Strings keyed;
    for (const auto& child : prefab.at("children")) {
        for (const auto& component : child.at("components")) {
            for (const char* key : {"devKey", "iOSAppId", "apiKey"}) {
                if (!component.contains(key)) continue;
                keyed.push_back(component.at("$type").get<std::string>() + "." + key);
                EXPECT_EQ(component.at(key), "") << keyed.back();
            }
        }
    }
    // The order is that of the prefab's children, then their components, then the key list above,
    // which is why `devKey` comes before `iOSAppId`. Reordering the prefab's children fails this
    // check as well.
    EXPECT_EQ(keyed,
              (Strings{"Engine.Analytics.AppMetrica.apiKey", "Brevanto.Appsflyer.AppsflyerManager.devKey",
                       "Brevanto.Appsflyer.AppsflyerManager.iOSAppId",
                       "Brevanto.TenjinManager.TenjinManager.apiKey"}));
}

// One start-up scenario and its outcome. `lines` holds the exact Tenjin log lines in order, and
// `enabledAfter` is the module's `enabled` state at the end.
struct TenjinCase {
    const char* name;
    bool cloudConfig;                   // a remote-configuration module is there
    std::optional<std::string> record;  // its answer for "TenjinConfig"
    bool logCustomEvents;               // the module's own setting
    Strings lines;
    bool enabledAfter;
};

// GoogleTest finds this by its name and uses it to show a case by its label instead of its raw
// bytes.
void PrintTo(const TenjinCase& c, std::ostream* os) {
    *os << c.name;
}

class TenjinRemoteConfigTest : public DisabledAnalyticsTest,
                               public ::testing::WithParamInterface<TenjinCase> {};

// For "EnabledRecord", start-up sets `enabled` to false, the record then brings true, the loaded
// line is logged, and Connect() adds the disabled line: two lines, ending enabled.
TEST_P(TenjinRemoteConfigTest, TheRemoteRecordDecidesAfterEveryModuleHasStarted) {
    const TenjinCase& c = GetParam();
    WriteDisabledTemplate(c.logCustomEvents);
    FakeCloudConfig::answer = c.record;
    std::vector<Core::ModuleLink> links;
    if (c.cloudConfig) links.push_back(CloudConfigLink());
    links.push_back(HubLink());
    AnalyticsHub::AnalyticsHub* hub = StartWith(std::move(links));
    ASSERT_NE(hub, nullptr);
    driver.Step(2);
    auto* tenjin = hub->GameObject()->GetComponentInChildren<TenjinModule>();
    ASSERT_NE(tenjin, nullptr);
    EXPECT_EQ(TenjinLines(), c.lines);
    EXPECT_EQ(tenjin->Config().enabled, c.enabledAfter);
    // Tells apart the two cases that log nothing: with no remote-configuration module nothing is
    // asked, while "NoRecord" asks once and gets null. It also fails if the module asks twice.
    EXPECT_EQ(FakeCloudConfig::asked, c.cloudConfig ? Strings{"TenjinConfig"} : Strings{});
}

// "DisabledRecord" sets the module's own `logCustomEvents` to true while its record says nothing
// of it, so "Log custom events: True" proves that the value comes from the module. Its single line
// shows that Connect() is not called.
INSTANTIATE_TEST_SUITE_P(
    Cases, TenjinRemoteConfigTest,
    ::testing::Values(TenjinCase{"NoRemoteConfigModule", false, std::nullopt, false, {}, false},
                      TenjinCase{"NoRecord", true, std::nullopt, false, {}, false},
                      TenjinCase{"EnabledRecord",
                                 true,
                                 R"({"logRewardedAds":false,"enabled":true})",
                                 false,
                                 {"Tenjin config loaded: enabled: True. Log custom events: False",
                                  "Tenjin is disabled. Ignoring..."},
                                 true},
                      TenjinCase{"DisabledRecord",
                                 true,
                                 R"({"enabled":false})",
                                 true,
                                 {"Tenjin config loaded: enabled: False. Log custom events: True"},
                                 false},
                      // A record without `enabled` keeps the record type's default, which is on.
                      TenjinCase{"RecordWithoutEnabled",
                                 true,
                                 R"({"logRewardedAds":true})",
                                 false,
                                 {"Tenjin config loaded: enabled: True. Log custom events: False",
                                  "Tenjin is disabled. Ignoring..."},
                                 true}),
    [](const ::testing::TestParamInfo<TenjinCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Brevanto::AnalyticsTesting
