#include "services/storage/JsonSerializator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/App.h"
#include "core/EngineLogger.h"
#include "core/ModuleLink.h"
#include "platform/prefs/Store.h"
#include "services/storage/StatefullBehaviourModule.h"
#include "services/storage/StorageTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/StubModules.h"

namespace Records::A {
struct Profile {
    std::string name = "none";
    std::int32_t level = 1;
    bool premium = false;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("level", level);
        v.Field("premium", premium);
    }
};
}  // namespace Records::A

namespace Records::B {
// Another record of the same short name: it shares the entry.
struct Profile {
    std::string name;
    void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("name", name); }
};
}  // namespace Records::B

namespace Brevanto::LocalCacheManager {
namespace {

using Engine::Log::Level;
using Engine::Prefs::Store;
using Records::A::Profile;

class JsonSerializatorTest : public ::testing::Test {
protected:
    JsonSerializatorTest() : previous(Store::SetDefault(Store::OpenInMemory())) {}
    ~JsonSerializatorTest() override { Store::SetDefault(std::move(previous)); }

    std::unique_ptr<Store> previous;
    ::Test::LogCapture log;
    JsonSerializator store;
};

TEST_F(JsonSerializatorTest, WritesCompactJsonUnderTheShortNameAndReadsItBack) {
    store.Serialize(Profile{"ann", 7, true});
    EXPECT_EQ(Store::Default().GetString("Profile"), R"({"name":"ann","level":7,"premium":true})");
    EXPECT_FALSE(Store::Default().HasUnsavedChanges());  // saved at once
    const std::optional<Profile> back = store.Deserialize<Profile>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "ann");
    EXPECT_EQ(back->level, 7);
    EXPECT_TRUE(store.Exists<Records::B::Profile>());
    EXPECT_EQ(store.Deserialize<Records::B::Profile>()->name, "ann");
}

TEST_F(JsonSerializatorTest, ARefusedOverwriteLogsAndKeepsTheOldText) {
    store.Serialize(Profile{"first", 1, false});
    store.Serialize(Profile{"second", 2, false}, false);
    EXPECT_EQ(log.Lines(Level::Error),
              std::vector<std::string>{"Cannot serialize object of type <b>Profile</b>. Already exists!"});
    EXPECT_EQ(store.Deserialize<Profile>()->name, "first");
    store.Serialize(Profile{"third", 3, false});
    EXPECT_EQ(store.Deserialize<Profile>()->name, "third");
}

TEST_F(JsonSerializatorTest, OverwritingReadsChangeOnlyTheStoredFields) {
    Store::Default().SetString("Profile", R"({"level":9})");
    Profile profile{"kept", 2, true};
    EXPECT_EQ(&store.Deserialize(profile), &profile);
    EXPECT_EQ(profile.name, "kept");
    EXPECT_EQ(profile.level, 9);
    EXPECT_TRUE(profile.premium);

    store.Delete<Profile>();
    Profile untouched{"same", 4, false};
    store.Deserialize(untouched);
    EXPECT_EQ(untouched.level, 4);
}

TEST_F(JsonSerializatorTest, UnreadableTextIsLoggedAndLeftInPlace) {
    for (const char* text : {R"({"level":"high"})", "{not json", ""}) {
        log.Clear();
        Store::Default().SetString("Profile", text);
        EXPECT_FALSE(store.Deserialize<Profile>()) << text;
        Profile profile{"mine", 5, false};
        store.Deserialize(profile);
        EXPECT_EQ(profile.level, 5) << text;
        const auto errors = log.Lines(Level::Error);
        ASSERT_EQ(errors.size(), 2u) << text;
        EXPECT_EQ(errors[0].rfind("Cannot deserialize object of type <b>Profile</b>: ", 0), 0u) << errors[0];
        EXPECT_EQ(Store::Default().GetString("Profile"), text);
    }
}

TEST_F(JsonSerializatorTest, DeleteIsSeenAtOnceAndSavedWithTheNextWrite) {
    store.Serialize(Profile{});
    store.Delete<Profile>();
    EXPECT_FALSE(store.Exists<Profile>());
    EXPECT_FALSE(store.Deserialize<Profile>());
    EXPECT_TRUE(Store::Default().HasUnsavedChanges());
}

// A module keeping its state in the record store, started through the application.
struct Counter {
    std::int32_t count = 0;
    void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("count", count); }
};

class CounterModule : public Core::StatefullBehaviourModule<Counter>, public ::Test::Stubs::IStub<0> {
protected:
    std::unique_ptr<Counter> GetDefaultState() override {
        auto state = std::make_unique<Counter>();
        state->count = 100;
        return state;
    }
};

class StateApp : public Core::App<StateApp> {};

class StatefullModuleTest : public JsonSerializatorTest {
protected:
    StatefullModuleTest() {
        ::Test::Stubs::RegisterStubTypes<1>();
        RegisterStorageTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<CounterModule>("Test.Storage.CounterModule")
            .Base<Core::BehaviourModule>()
            .Implements<::Test::Stubs::IStub<0>>();
        manifest = std::make_unique<::Test::Stubs::StubManifest>(std::vector<Core::ModuleLink>{
            Core::ModuleLink::Create(*registry.Find<JsonSerializator>(),
                                     *registry.Find<Core::ISerializator>()),
            Core::ModuleLink::Create(*registry.Find<CounterModule>(),
                                     *registry.Find<::Test::Stubs::IStub<0>>())});
    }
    ~StatefullModuleTest() override {
        StateApp::Unload();
        driver.Step();
    }
    CounterModule* Start() {
        StateApp::Create(nullptr, &logger, manifest.get(), false);
        return StateApp::Main().GetModule<CounterModule>();
    }

    ::Test::FrameDriver driver;
    Core::EngineLogger logger;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest;
};

TEST_F(StatefullModuleTest, AFreshStateIsTheDefaultAndIsStoredAtOnce) {
    CounterModule* module = Start();
    ASSERT_NE(module, nullptr);
    Counter& state = module->State();
    EXPECT_EQ(state.count, 100);
    EXPECT_EQ(Store::Default().GetString("Counter"), R"({"count":100})");
    Store::Default().SetString("Counter", R"({"count":5})");
    EXPECT_EQ(&module->State(), &state);  // read once; the store is not asked again
    EXPECT_EQ(module->State().count, 100);
    state.count = 101;
    module->SaveState();
    EXPECT_EQ(Store::Default().GetString("Counter"), R"({"count":101})");
}

TEST_F(StatefullModuleTest, AStoredStateIsReadAndAnUnreadableOneReplaced) {
    Store::Default().SetString("Counter", R"({"count":7})");
    EXPECT_EQ(Start()->State().count, 7);
    StateApp::Unload();
    driver.Step();

    Store::Default().SetString("Counter", "garbage");
    EXPECT_EQ(Start()->State().count, 100);
    EXPECT_EQ(Store::Default().GetString("Counter"), R"({"count":100})");
}

}  // namespace
}  // namespace Brevanto::LocalCacheManager
