#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using Engine::Reflect::Registry;
using Engine::Reflect::TypeInfo;

struct IModule {
    virtual ~IModule() = default;
    virtual int Init() = 0;
};
struct ITimer : IModule {
    virtual int Ticks() const = 0;
};
struct IOther {
    virtual ~IOther() = default;
    virtual int Other() = 0;
};

struct ModuleBase {
    virtual ~ModuleBase() = default;
    int baseField = 1;
    std::vector<std::string>* calls = nullptr;
    void Record(const std::string& text) {
        if (calls != nullptr) calls->push_back(text);
    }
    void OnBaseClick() { Record("base click"); }
};

// Several bases, so that every cast between them moves the pointer.
struct Timer : ModuleBase, IOther, ITimer {
    int ticks = 0;
    std::string config;
    Timer() = default;
    explicit Timer(std::string configName) : config(std::move(configName)) {}
    int Init() override { return 7; }
    int Ticks() const override { return ticks; }
    int Other() override { return 3; }
    void OnClick() { Record("click " + std::to_string(ticks)); }
    void SetConfig(const std::string& name) { config = name; }
    void Add(int a, int b) { ticks += a + b; }

    static void DeclareType(Engine::Reflect::TypeBuilder<Timer>& type) {
        type.Base<ModuleBase>()
            .Implements<IOther, ITimer>()
            .Trait<IOther>("DependsOnModules")
            .Trait("DefaultModule")
            .Constructor<std::string>()
            .Method("OnClick", &Timer::OnClick)
            .Method("SetConfig", &Timer::SetConfig)
            .Method("Add", &Timer::Add);
    }
};
struct FastTimer : Timer {};

struct AbstractModule : ModuleBase {
    virtual void Run() = 0;
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.RegisterInterface<IModule>("Brevanto.Core.IModule");
        registry.RegisterInterface<ITimer>("Brevanto.Core.ITimer").Implements<IModule>();
        registry.RegisterInterface<IOther>("Brevanto.Core.IOther");
        // Derived before its base: the link is filled in when the base arrives.
        registry.Register<FastTimer>("Brevanto.Core.FastTimer")
            .Base<Timer>()
            .Trait<ITimer, IModule>("DependsOnModules");
        registry.Register<ModuleBase>("Brevanto.Core.ModuleBase")
            .Trait("Marker")
            .TraitText("Group", "Core Modules");
        registry.Register<Timer>("Brevanto.Core.Timer");
        registry.Register<AbstractModule>("Brevanto.Core.AbstractModule").Base<ModuleBase>();
    }
    Registry registry;
};

TEST_F(RegistryTest, LookupsByName) {
    struct Case {
        std::string name;
        std::string expected;  // empty: nothing found
    };
    const std::vector<Case> cases = {
        {"Brevanto.Core.Timer", "Brevanto.Core.Timer"},
        {"Timer", "Brevanto.Core.Timer"},
        {"Brevanto.Core.Timer, Brevanto.Core", "Brevanto.Core.Timer"},
        {"ITimer", "Brevanto.Core.ITimer"},
        {"", ""},
        {"timer", ""},
        {"Brevanto.Core.Missing", ""},
        {"Brevanto.Core.", ""},
        {",", ""},
    };
    for (const auto& c : cases) {
        const TypeInfo* found = registry.Find(c.name);
        EXPECT_EQ(found != nullptr ? found->FullName() : "", c.expected) << c.name;
    }
    EXPECT_EQ(registry.Find<Timer>(), registry.FindByFullName("Brevanto.Core.Timer"));
    EXPECT_EQ(registry.Find<int>(), nullptr);
    EXPECT_EQ(registry.FindByShortName("Brevanto.Core.Timer"), nullptr);
}

TEST_F(RegistryTest, EnumeratesInRegistrationOrder) {
    std::vector<std::string> names;
    for (const TypeInfo* type : registry.Types()) names.push_back(type->ShortName());
    EXPECT_EQ(names, (std::vector<std::string>{"IModule", "ITimer", "IOther", "FastTimer", "ModuleBase",
                                               "Timer", "AbstractModule"}));
    EXPECT_EQ(registry.Find<Timer>()->Index(), 5u);
}

TEST_F(RegistryTest, IsAFollowsBasesAndInterfaces) {
    const TypeInfo* fast = registry.Find<FastTimer>();
    const TypeInfo* timer = registry.Find<Timer>();
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->Base(), timer);
    EXPECT_EQ(timer->Base(), registry.Find<ModuleBase>());
    EXPECT_TRUE(fast->IsA(*registry.Find<IModule>()));  // via Timer -> ITimer -> IModule
    EXPECT_TRUE(fast->IsA<IOther>());
    EXPECT_TRUE(fast->IsA(fast));
    EXPECT_FALSE(timer->IsA(fast));
    EXPECT_FALSE(registry.Find<ITimer>()->IsA<IOther>());
    EXPECT_FALSE(timer->IsA(static_cast<const TypeInfo*>(nullptr)));
    EXPECT_TRUE(registry.Find<ITimer>()->IsInterface());
    EXPECT_TRUE(registry.Find<AbstractModule>()->IsAbstract());
    EXPECT_FALSE(timer->IsAbstract());

    FastTimer live;
    const ModuleBase& seen = live;
    EXPECT_EQ(registry.TypeOf(seen), fast);
    EXPECT_TRUE(registry.IsInstance(seen, *registry.Find<ITimer>()));
    Timer plain;
    EXPECT_FALSE(registry.IsInstance(static_cast<const ModuleBase&>(plain), *fast));
}

TEST_F(RegistryTest, TraitsComeFromTheNearestBaseThatHasThem) {
    const TypeInfo* fast = registry.Find<FastTimer>();
    const TypeInfo* timer = registry.Find<Timer>();
    // Own declaration wins over the base's.
    EXPECT_EQ(fast->FindTrait("DependsOnModules")->Types(),
              (std::vector<const TypeInfo*>{registry.Find<ITimer>(), registry.Find<IModule>()}));
    EXPECT_EQ(timer->FindTrait("DependsOnModules")->Types(),
              (std::vector<const TypeInfo*>{registry.Find<IOther>()}));
    // Inherited from Timer, and from ModuleBase two levels up.
    EXPECT_TRUE(fast->HasTrait("DefaultModule"));
    EXPECT_EQ(fast->OwnTrait("DefaultModule"), nullptr);
    EXPECT_EQ(fast->FindTrait("Group")->Text(), "Core Modules");
    EXPECT_TRUE(fast->FindTrait("Marker")->Types().empty());
    EXPECT_EQ(fast->FindTrait("Configurable"), nullptr);
    // Traits do not come through interfaces.
    EXPECT_FALSE(registry.Find<ITimer>()->HasTrait("Marker"));
}

TEST_F(RegistryTest, CreatesInstancesAndCastsThroughBases) {
    const TypeInfo* timer = registry.Find<Timer>();
    ASSERT_TRUE(timer->CanCreate());
    auto made = timer->CreateWith(std::string("BootConfig"));
    ASSERT_TRUE(made);
    auto* asTimer = made.As<Timer>();
    ASSERT_NE(asTimer, nullptr);
    EXPECT_EQ(asTimer->config, "BootConfig");
    EXPECT_EQ(made.As<ITimer>(), static_cast<ITimer*>(asTimer));
    EXPECT_EQ(made.As<IOther>(), static_cast<IOther*>(asTimer));
    EXPECT_EQ(made.As<IModule>(), static_cast<IModule*>(asTimer));
    EXPECT_EQ(made.As<FastTimer>(), nullptr);

    std::unique_ptr<IModule> module = registry.Find<FastTimer>()->CreateAs<IModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Init(), 7);
    EXPECT_NE(dynamic_cast<FastTimer*>(module.get()), nullptr);

    // A derived type's own constructors only: FastTimer declared none with arguments.
    EXPECT_FALSE(registry.Find<FastTimer>()->CanCreateWith<std::string>());
    EXPECT_FALSE(timer->CreateWith(42));
    EXPECT_FALSE(registry.Find<AbstractModule>()->CanCreate());
    EXPECT_FALSE(registry.Find<ITimer>()->Create());

    // Not a T: nothing handed over, the instance keeps its object.
    auto other = timer->Create();
    EXPECT_EQ(other.Release<FastTimer>(), nullptr);
    EXPECT_TRUE(other);
}

TEST_F(RegistryTest, InvokesMethodsByNameOnTheDynamicType) {
    std::vector<std::string> calls;
    FastTimer live;
    live.calls = &calls;
    live.ticks = 4;
    IOther& seen = live;  // a base at a different address than the object

    EXPECT_TRUE(registry.Invoke(seen, "OnClick"));
    EXPECT_TRUE(registry.Invoke(seen, "SetConfig", std::string("Cfg")));
    EXPECT_TRUE(registry.Invoke(seen, "Add", 2, 3));
    EXPECT_FALSE(registry.Invoke(seen, "SetConfig", 5));  // wrong argument type
    EXPECT_FALSE(registry.Invoke(seen, "SetConfig"));     // missing argument
    EXPECT_FALSE(registry.Invoke(seen, "OnBaseClick"));   // not registered as a method
    EXPECT_FALSE(registry.Invoke(seen, ""));
    EXPECT_EQ(calls, (std::vector<std::string>{"click 4"}));
    EXPECT_EQ(live.config, "Cfg");
    EXPECT_EQ(live.ticks, 9);

    struct Unregistered : IOther {
        int Other() override { return 0; }
    } stranger;
    EXPECT_FALSE(registry.Invoke(static_cast<IOther&>(stranger), "OnClick"));

    const TypeInfo* declaring = nullptr;
    ASSERT_NE(registry.Find<FastTimer>()->FindMethod("OnClick", &declaring), nullptr);
    EXPECT_EQ(declaring, registry.Find<Timer>());
}

TEST_F(RegistryTest, RegisteringAgainChangesNothing) {
    ::Test::LogCapture log;
    registry.Register<Timer>("Brevanto.Core.Timer").Trait("Extra").Method("OnClick", &Timer::OnClick);
    EXPECT_EQ(registry.Count(), 7u);
    EXPECT_FALSE(registry.Find<Timer>()->HasTrait("Extra"));
    EXPECT_EQ(registry.Find<Timer>()->OwnMethods().size(), 3u);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0);

    registry.Register<Timer>("Brevanto.Other.Timer");
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1);
    EXPECT_EQ(registry.Find("Brevanto.Other.Timer"), nullptr);
}

}  // namespace
