// Module links, the manifest and the runtime factory: which links a manifest offers, how a link
// becomes a module (template clone, component, plain object, interface search), configuration.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BaseModuleManifest.h"
#include "core/BehaviourModule.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/ModuleTraits.h"
#include "core/RuntimeModuleFactory.h"
#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/stubs/StubModules.h"

namespace {

namespace fs = std::filesystem;
using Brevanto::Core::BaseModuleManifest;
using Brevanto::Core::BehaviourModule;
using Brevanto::Core::BehaviourModuleLink;
using Brevanto::Core::IModule;
using Brevanto::Core::Module;
using Brevanto::Core::ModuleConfig;
using Brevanto::Core::ModuleConfigLink;
using Brevanto::Core::ModuleLink;
using Brevanto::Core::ModulePtr;
using Brevanto::Core::ModuleTraits;
using Brevanto::Core::RuntimeModuleFactory;
using Engine::Log::Level;
using Engine::Reflect::Registry;

class ITestService : public virtual IModule {};
class IOtherService : public virtual IModule {};

class ServiceConfig : public ModuleConfig {};

// Registered in this order: the interface search takes the first that can be built.
class AbstractService : public Module, public ITestService {
public:
    virtual void MustOverride() = 0;
};
class PlainService : public Module, public ITestService {
public:
    explicit PlainService(ModuleConfigLink link) : Module(std::move(link)) {}
    using Module::ConfigLink;
};
class UnconfiguredService : public Module, public ITestService {
public:
    using Module::ConfigLink;
};
class SceneService : public BehaviourModule, public IOtherService {
public:
    using BehaviourModule::ConfigLink;
};
class OtherPlain : public Module, public IOtherService {};

class TwoLinkManifest : public BaseModuleManifest {
public:
    ModuleLink first;
    ModuleLink second;
    ModuleLink third;

protected:
    void DeclareModuleFields(ModuleFields& fields) override {
        fields.Add<ITestService>("first", first);
        fields.Add<IOtherService>("second", second);
        fields.Add<ITestService>("third", third);
    }
};

const Engine::Reflect::TypeInfo& Type(const char* name) {
    return *Registry::Global().Find(name);
}

class ModuleManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Test::Stubs::RegisterStubTypes();
        auto& registry = Registry::Global();
        registry.RegisterInterface<ITestService>("Brevanto.Tests.ITestService").Implements<IModule>();
        registry.RegisterInterface<IOtherService>("Brevanto.Tests.IOtherService").Implements<IModule>();
        registry.Register<ServiceConfig>("Brevanto.Tests.ServiceConfig").Base<ModuleConfig>();
        registry.Register<AbstractService>("Brevanto.Tests.AbstractService")
            .Base<Module>()
            .Implements<ITestService>();
        registry.Register<PlainService>("Brevanto.Tests.PlainService")
            .Base<Module>()
            .Implements<ITestService>()
            .Constructor<ModuleConfigLink>()
            .Trait<ServiceConfig>(ModuleTraits::CONFIGURABLE)
            .Trait(ModuleTraits::DEFAULT_MODULE);
        registry.Register<UnconfiguredService>("Brevanto.Tests.UnconfiguredService")
            .Base<Module>()
            .Implements<ITestService>();
        registry.Register<SceneService>("Brevanto.Tests.SceneService")
            .Base<BehaviourModule>()
            .Implements<IOtherService>()
            .Trait<ServiceConfig>(ModuleTraits::CONFIGURABLE);
        registry.Register<OtherPlain>("Brevanto.Tests.OtherPlain").Base<Module>().Implements<IOtherService>();
        registry.Register<TwoLinkManifest>("Brevanto.Tests.TwoLinkManifest").Base<BaseModuleManifest>();

        Engine::Assets::Resources::SetRoot(root);
        Write("Configs/ServiceConfig.json", R"({"$type":"Brevanto.Tests.ServiceConfig"})");
        Write("Modules/SceneServiceTemplate.prefab.json",
              R"({"name":"SceneServiceTemplate","components":[{"$type":"Brevanto.Tests.SceneService"}]})");
    }
    void TearDown() override { Engine::Assets::Resources::Clear(); }
    void Write(const std::string& file, const std::string& content) {
        fs::path path = root / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        Engine::Assets::Resources::Refresh();
    }
    ModuleLink Link(const char* implementation, const char* interface, const char* config = "null",
                    const char* behaviour = "null") {
        return ModuleLink::FromNames(implementation, interface, BehaviourModuleLink(behaviour),
                                     ModuleConfigLink(config));
    }

    ::Test::FrameDriver driver;
    ::Test::LogCapture log;
    ::Test::Stubs::StubWorld world;
    ::Test::TempDir root{"brevanto-manifest"};
};

TEST_F(ModuleManifestTest, ManifestOffersOnlyLinksWithAResolvableImplementation) {
    TwoLinkManifest manifest;
    manifest.second = Link("Brevanto.Tests.NoSuchClass", "Brevanto.Tests.IOtherService");
    manifest.third = Link("Brevanto.Tests.UnconfiguredService", "Brevanto.Tests.ITestService");
    EXPECT_EQ(manifest.GetModuleLinks(), (std::vector<const ModuleLink*>{&manifest.third}));
    manifest.first = Link("Brevanto.Tests.OtherPlain, Brevanto.Tests", "Brevanto.Tests.IOtherService");
    EXPECT_EQ(manifest.GetModuleLinks(), (std::vector<const ModuleLink*>{&manifest.first, &manifest.third}));
    auto fields = manifest.GetModuleFields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].second.name, "third");
    EXPECT_TRUE(RuntimeModuleFactory().GetModuleLinks().empty());

    // Fields are read by name from an asset.
    Write("Configs/Manifest.json", R"({"$type":"Brevanto.Tests.TwoLinkManifest",
        "second":{"implementationType":"Brevanto.Tests.OtherPlain","interfaceType":"Brevanto.Tests.IOtherService"}})");
    auto loaded = Engine::Assets::Resources::Load<TwoLinkManifest>("Configs/Manifest");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetModuleLinks().size(), 1u);
    EXPECT_EQ(loaded->GetModuleLinks()[0], &loaded->second);
}

TEST_F(ModuleManifestTest, ConfigurablePlainModuleGetsItsConfigurationInItsConstructor) {
    TwoLinkManifest manifest;
    ModuleLink link =
        Link("Brevanto.Tests.PlainService", "Brevanto.Tests.ITestService", "Configs/ServiceConfig");
    ModulePtr module = manifest.CreateModule(&link);
    auto* service = dynamic_cast<PlainService*>(module.get());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->ConfigLink().GetPath(), "Configs/ServiceConfig");
    EXPECT_EQ(log.Count(Level::Exception), 0);

    // A configuration link without a value: the class has no other constructor.
    ModuleLink broken = Link("Brevanto.Tests.PlainService", "Brevanto.Tests.ITestService", "Configs/Missing");
    EXPECT_EQ(manifest.CreateModule(&broken), nullptr);
    EXPECT_EQ(log.Count(Level::Exception), 2);
    EXPECT_EQ(log.Lines(Level::Error),
              (std::vector<std::string>{"Cannot find any implementation of type <b>Interface: ITestService, "
                                        "Implementation: PlainService</b>!"}));

    // A class without the trait never receives the link.
    ModuleLink unconfigured =
        Link("Brevanto.Tests.UnconfiguredService", "Brevanto.Tests.ITestService", "Configs/ServiceConfig");
    ModulePtr other = manifest.CreateModule(&unconfigured);
    ASSERT_NE(dynamic_cast<UnconfiguredService*>(other.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<UnconfiguredService*>(other.get())->ConfigLink().IsEmpty());
}

TEST_F(ModuleManifestTest, SceneModulesComeFromTheTemplateOrANewObject) {
    TwoLinkManifest manifest;
    ModuleLink cloned = Link("Brevanto.Tests.SceneService", "Brevanto.Tests.IOtherService",
                             "Configs/ServiceConfig", "Modules/SceneServiceTemplate");
    ModulePtr fromTemplate = manifest.CreateModule(&cloned);
    auto* service = dynamic_cast<SceneService*>(fromTemplate.get());
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(fromTemplate.get_deleter().owned);
    EXPECT_EQ(service->GameObject()->Name(), "SceneServiceTemplate");
    EXPECT_FALSE(service->GameObject()->IsTemplate());
    EXPECT_EQ(service->ConfigLink().GetPath(), "Configs/ServiceConfig");

    ModuleLink fresh = Link("Brevanto.Tests.SceneService", "Brevanto.Tests.IOtherService");
    ModulePtr made = manifest.CreateModule(&fresh);
    auto* plainObject = dynamic_cast<SceneService*>(made.get());
    ASSERT_NE(plainObject, nullptr);
    EXPECT_EQ(plainObject->GameObject()->Name(), "SceneService");

    // Both objects survive a scene load.
    auto clone = service->GameObject()->Weak();
    auto fresh_object = plainObject->GameObject()->Weak();
    Engine::SceneManager::RegisterBuilder("Next", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Next");
    driver.Step(2);
    EXPECT_NE(clone.Get(), nullptr);
    EXPECT_NE(fresh_object.Get(), nullptr);
}

TEST_F(ModuleManifestTest, InterfaceSearchTakesTheFirstImplementationThatCanBeBuilt) {
    RuntimeModuleFactory factory;
    // A scene-component implementation comes first and receives the configuration by name.
    ModuleLink onlyInterface = ModuleLink::FromNames("", "Brevanto.Tests.IOtherService", {},
                                                     ModuleConfigLink("Configs/ServiceConfig"));
    ModulePtr scene = factory.CreateModule(&onlyInterface);
    auto* sceneService = dynamic_cast<SceneService*>(scene.get());
    ASSERT_NE(sceneService, nullptr);
    EXPECT_EQ(sceneService->ConfigLink().GetPath(), "Configs/ServiceConfig");

    // The abstract class is passed over; the next one is built, with the (empty) configuration.
    ModulePtr plain = factory.CreateModule<ITestService>();
    ASSERT_NE(dynamic_cast<PlainService*>(plain.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<PlainService*>(plain.get())->ConfigLink().IsEmpty());
    EXPECT_EQ(log.Count(Level::Exception), 0);

    EXPECT_EQ(RuntimeModuleFactory::FindDefaultModuleImplementation(&Type("Brevanto.Tests.ITestService")),
              &Type("Brevanto.Tests.PlainService"));
    EXPECT_EQ(RuntimeModuleFactory::FindDefaultModuleImplementation(&Type("Brevanto.Tests.IOtherService")),
              nullptr);

    TwoLinkManifest manifest;
    manifest.second = Link("Brevanto.Tests.OtherPlain", "Brevanto.Tests.IOtherService");
    EXPECT_NE(dynamic_cast<OtherPlain*>(manifest.CreateModule<IOtherService>().get()), nullptr);
    log.Clear();
    EXPECT_EQ(manifest.CreateModule<ITestService>(), nullptr);
    EXPECT_TRUE(log.Has(Level::Error, "Cannot find any implementation of type <b></b>!"));
}

TEST_F(ModuleManifestTest, LinkTextEqualityAndHash) {
    ModuleLink full = Link("Brevanto.Tests.SceneService", "Brevanto.Tests.IOtherService",
                           "Configs/ServiceConfig", "Modules/SceneServiceTemplate");
    EXPECT_EQ(full.ToString(),
              "Interface: IOtherService, Implementation: SceneService, Config: ServiceConfig, Behaviour: "
              "SceneServiceTemplate");
    EXPECT_EQ(ModuleLink().ToString(), "empty");
    EXPECT_EQ(Link("Brevanto.Tests.SceneService", "").ToString(), ", Implementation: SceneService");

    ModuleLink sameButConfig = Link("Brevanto.Tests.SceneService", "Brevanto.Tests.IOtherService",
                                    "Configs/Other", "Modules/SceneServiceTemplate");
    EXPECT_TRUE(full == sameButConfig);
    EXPECT_EQ(full.GetHashCode(), sameButConfig.GetHashCode());
    ModuleLink otherTemplate =
        Link("Brevanto.Tests.SceneService", "Brevanto.Tests.IOtherService", "null", "Modules/Other");
    EXPECT_FALSE(full == otherTemplate);

    EXPECT_TRUE(ModuleLink().IsNull());
    EXPECT_TRUE(ModuleLink::Equal(nullptr, nullptr));
    ModuleLink empty;
    EXPECT_TRUE(ModuleLink::Equal(nullptr, &empty));
    EXPECT_FALSE(ModuleLink::Equal(nullptr, &full));
    EXPECT_EQ(ModuleLink().GetHashCode(), 1102684339);
}

}  // namespace
