// The module bases: start-up kept once, OnInit, dependencies from class traits, logging by
// configuration, composite start-up one child after another, the placeholder module.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CompositeModule.h"
#include "core/DummyModule.h"
#include "core/EngineLogger.h"
#include "core/Module.h"
#include "core/ModuleTraits.h"
#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/stubs/StubModules.h"

namespace {

namespace fs = std::filesystem;
using Brevanto::Core::App;
using Brevanto::Core::BehaviourModule;
using Brevanto::Core::CompositeModule;
using Brevanto::Core::DummyModule;
using Brevanto::Core::IApp;
using Brevanto::Core::IModule;
using Brevanto::Core::Module;
using Brevanto::Core::ModuleConfig;
using Brevanto::Core::ModuleConfigLink;
using Brevanto::Core::ModuleLink;
using Brevanto::Core::ModuleTraits;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;
using Brevanto::Promises::PromisePtr;
using Brevanto::Promises::PromiseState;
using Engine::Log::Level;
using Test::Stubs::IStub;

// A plain module whose start-up the test settles, counting its hooks.
class CountingModule : public Module, public IStub<40> {
public:
    CountingModule() = default;
    explicit CountingModule(ModuleConfigLink link) : Module(std::move(link)) {}
    PromisePtr<> pending = Promise<>::Create();
    int getInitPromiseCalls = 0;
    int onInitCalls = 0;
    bool debugOverride = false;

    using Module::Initialized;
    using Module::Log;
    using Module::LogError;
    using Module::LogWarning;

protected:
    IPromisePtr<> GetInitPromise() override {
        ++getInitPromiseCalls;
        return pending;
    }
    void OnInit() override { ++onInitCalls; }
    bool EnableDebugLog() const override { return debugOverride; }
};

class DependentModule : public Module, public IStub<41> {};
class InheritingModule : public DependentModule {};

// A child of a composite: its start-up is settled by the test; it notes what happens to it.
class ChildModule : public BehaviourModule {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    PromisePtr<> pending;
    IApp* setUpWith = nullptr;

protected:
    void OnSetUp(IApp* app) override { setUpWith = app; }
    IPromisePtr<> GetInitPromise() override {
        journal->push_back("start " + label);
        pending = Promise<>::Create();
        return pending;
    }
};

class TestComposite : public CompositeModule {
public:
    std::vector<std::string>* journal = nullptr;
    using CompositeModule::GetSubmodule;
    using CompositeModule::GetSubmodules;

protected:
    void OnSubModuleInitialized(IModule* subModule) override {
        journal->push_back("initialized " + dynamic_cast<ChildModule*>(subModule)->label);
    }
};

class NamedDummy : public DummyModule {};
class OtherConfig : public ModuleConfig {};

class BasesApp : public App<BasesApp> {};

class ModuleBasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Test::Stubs::RegisterStubTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<CountingModule>("Brevanto.Tests.CountingModule")
            .Base<Module>()
            .Implements<IStub<40>>();
        registry.Register<DependentModule>("Brevanto.Tests.DependentModule")
            .Base<Module>()
            .Implements<IStub<41>>()
            .Trait<IStub<10>, IStub<11>>(ModuleTraits::DEPENDS_ON_MODULES)
            .Trait<IStub<12>>(ModuleTraits::USES_MODULE);
        registry.Register<InheritingModule>("Brevanto.Tests.InheritingModule").Base<DependentModule>();
        registry.Register<ChildModule>("Brevanto.Tests.ChildModule").Base<BehaviourModule>();
        registry.Register<TestComposite>("Brevanto.Tests.TestComposite").Base<CompositeModule>();
        registry.Register<NamedDummy>("Brevanto.Tests.NamedDummy").Base<DummyModule>();
        Engine::Assets::Resources::SetRoot(root);
    }
    void TearDown() override {
        BasesApp::Unload();
        Engine::Assets::Resources::Clear();
    }
    void Write(const std::string& file, const std::string& content) {
        fs::path path = root / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        Engine::Assets::Resources::Refresh();
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::Stubs::StubWorld world;
    ::Test::TempDir root{"brevanto-bases"};
};

TEST_F(ModuleBasesTest, InitKeepsOneStartUpAndRunsOnInitAfterItResolves) {
    CountingModule module;
    auto first = module.Init();
    EXPECT_EQ(module.Init(), first);
    EXPECT_EQ(module.InitPromise(), first);
    EXPECT_EQ(module.getInitPromiseCalls, 1);
    EXPECT_EQ(module.onInitCalls, 0);
    EXPECT_FALSE(module.Initialized());
    bool laterCallback = false;
    first->Done([&] {
        // OnInit was registered first, so it has run before anyone else hears of the start-up.
        EXPECT_EQ(module.onInitCalls, 1);
        laterCallback = true;
    });
    module.pending->Resolve();
    EXPECT_TRUE(laterCallback);
    EXPECT_TRUE(module.Initialized());

    CountingModule failing;
    failing.Init();
    failing.pending->Reject(std::make_exception_ptr(std::runtime_error("no")));
    EXPECT_EQ(failing.onInitCalls, 0);
    EXPECT_FALSE(failing.Initialized());

    CountingModule atOnce;
    atOnce.pending->Resolve();
    atOnce.Init();
    EXPECT_EQ(atOnce.onInitCalls, 1);  // inside Init
}

TEST_F(ModuleBasesTest, DependenciesComeFromTheClassTraitInOrder) {
    ::Test::Stubs::StubManifest manifest({::Test::Stubs::StubLink(11), ::Test::Stubs::StubLink(10)});
    Brevanto::Core::EngineLogger logger;
    BasesApp::Create(nullptr, &logger, &manifest, false);
    IApp* app = &BasesApp::Main();
    const ModuleLink* link10 = app->GetModuleLink<IStub<10>>();
    const ModuleLink* link11 = app->GetModuleLink<IStub<11>>();

    DependentModule module;
    module.SetUp(app);
    EXPECT_EQ(module.GetDependencies(), (std::vector<const ModuleLink*>{link10, link11}));
    InheritingModule inheriting;
    inheriting.SetUp(app);
    EXPECT_EQ(inheriting.GetDependencies(), (std::vector<const ModuleLink*>{link10, link11}));
    CountingModule none;
    none.SetUp(app);
    EXPECT_TRUE(none.GetDependencies().empty());

    // Without a link for the first interface its entry is null.
    BasesApp::Unload();
    ::Test::Stubs::StubManifest partial({::Test::Stubs::StubLink(11)});
    BasesApp::Create(nullptr, &logger, &partial, false);
    module.SetUp(&BasesApp::Main());
    log.Clear();
    auto dependencies = module.GetDependencies();
    ASSERT_EQ(dependencies.size(), 2u);
    EXPECT_EQ(dependencies[0], nullptr);
    EXPECT_NE(dependencies[1], nullptr);
    EXPECT_TRUE(log.Has(Level::Warning, "Core Link of type IStub10 not found"));

    const auto* type = Engine::Reflect::Registry::Global().Find<InheritingModule>();
    ASSERT_EQ(Module::GetDependenciesForType(type).size(), 2u);
    EXPECT_EQ(Module::GetDependenciesForType(type)[0]->ShortName(), "IStub10");
    EXPECT_EQ(Module::GetOtherUsedModules(type)[0]->ShortName(), "IStub12");
    EXPECT_TRUE(Module::GetDependenciesForType(nullptr).empty());
}

TEST_F(ModuleBasesTest, LogsFollowTheConfigurationElseTheModulesOwnSetting) {
    Write("Configs/Quiet.json", R"({"$type":"Brevanto.Core.ModuleConfig","enableDebugLog":false})");
    Write("Configs/Loud.json", R"({"$type":"Brevanto.Core.ModuleConfig","enableDebugLog":true})");

    CountingModule quiet(ModuleConfigLink("Configs/Quiet"));
    quiet.debugOverride = true;
    quiet.Log("quiet line");
    CountingModule loud(ModuleConfigLink("Configs/Loud"));
    loud.Log("loud line");
    loud.LogError("loud error");
    loud.LogWarning("loud warning");
    CountingModule unconfigured;
    unconfigured.Log("silent line");
    unconfigured.debugOverride = true;
    unconfigured.Log("own line");
    // A link without a value falls back to the module's own setting.
    CountingModule missing(ModuleConfigLink("Configs/Missing"));
    missing.debugOverride = true;
    missing.Log("fallback line");

    EXPECT_EQ(log.Lines(Level::Message),
              (std::vector<std::string>{"loud line", "own line", "fallback line"}));
    EXPECT_EQ(log.Lines(Level::Error), (std::vector<std::string>{"loud error"}));
    EXPECT_EQ(log.Lines(Level::Warning), (std::vector<std::string>{"loud warning"}));

    EXPECT_NE(loud.GetModuleConfig<ModuleConfig>(), nullptr);
    EXPECT_EQ(loud.GetModuleConfig<OtherConfig>(), nullptr);
    EXPECT_EQ(unconfigured.GetModuleConfig<ModuleConfig>(), nullptr);
    EXPECT_EQ(missing.GetModuleConfig<ModuleConfig>(), nullptr);
}

TEST_F(ModuleBasesTest, CompositeStartsItsChildrenOneAfterAnother) {
    std::vector<std::string> journal;
    Engine::GameObject* object = Engine::GameObject::Create("Composite");
    auto* composite = object->AddComponent<TestComposite>();
    composite->journal = &journal;
    auto add = [&](Engine::GameObject* on, const std::string& label) {
        auto* child = on->AddComponent<ChildModule>();
        child->journal = &journal;
        child->label = label;
        return child;
    };
    ChildModule* first = add(object, "first");
    Engine::GameObject* below = Engine::GameObject::Create("Below", object);
    ChildModule* second = add(below, "second");
    ChildModule* third = add(Engine::GameObject::Create("Deeper", below), "third");
    Engine::GameObject* inactive = Engine::GameObject::Create("Inactive", object);
    ChildModule* hidden = add(inactive, "hidden");
    inactive->SetActive(false);

    ::Test::Stubs::StubManifest empty;
    Brevanto::Core::EngineLogger logger;
    BasesApp::Create(nullptr, &logger, &empty, false);
    composite->SetUp(&BasesApp::Main());
    EXPECT_EQ(first->setUpWith, &BasesApp::Main());
    EXPECT_EQ(third->setUpWith, &BasesApp::Main());
    EXPECT_EQ(hidden->setUpWith, nullptr);
    EXPECT_EQ(composite->GetSubmodules<ChildModule>(), (std::vector<ChildModule*>{first, second, third}));
    EXPECT_EQ(composite->GetSubmodule<ChildModule>(), first);
    EXPECT_EQ(composite->GetSubmodule<TestComposite>(), nullptr);

    auto started = composite->Init();
    EXPECT_EQ(journal, (std::vector<std::string>{"start first"}));
    first->pending->Resolve();
    EXPECT_EQ(journal, (std::vector<std::string>{"start first", "initialized first", "start second"}));
    second->pending->Reject(std::make_exception_ptr(std::runtime_error("second failed")));
    EXPECT_EQ(started->CurrentState(), PromiseState::Pending);
    third->pending->Resolve();
    EXPECT_EQ(journal, (std::vector<std::string>{"start first", "initialized first", "start second",
                                                 "start third", "initialized third"}));
    EXPECT_EQ(started->CurrentState(), PromiseState::Resolved);

    // Without children the start-up resolves at once.
    auto* lonely = Engine::GameObject::Create("Lonely")->AddComponent<TestComposite>();
    lonely->SetUp(&BasesApp::Main());
    EXPECT_EQ(lonely->Init()->CurrentState(), PromiseState::Resolved);
}

TEST_F(ModuleBasesTest, BehaviourModuleUnloadDestroysItsObject) {
    Engine::GameObject* object = Engine::GameObject::Create("Module");
    Engine::GameObject::Create("Child", object);
    auto* module = object->AddComponent<ChildModule>();
    auto handle = object->Weak();
    module->Unload();
    driver.Step();
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(ModuleBasesTest, DummyModuleWarnsOncePerInit) {
    DummyModule dummy;
    EXPECT_EQ(dummy.Init()->CurrentState(), PromiseState::Resolved);
    EXPECT_EQ(dummy.Init()->CurrentState(), PromiseState::Resolved);
    NamedDummy named;
    named.Init();
    EXPECT_EQ(dummy.InitModule()->CurrentState(), PromiseState::Resolved);
    EXPECT_TRUE(dummy.GetDependencies().empty());
    EXPECT_EQ(log.Lines(Level::Warning), (std::vector<std::string>{"Module DummyModule not implemented!",
                                                                   "Module DummyModule not implemented!",
                                                                   "Module NamedDummy not implemented!"}));
}

}  // namespace
