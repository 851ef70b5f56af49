#pragma once
// Stub modules for start-up tests and benchmarks. StubModule<N> is a plain module serving the
// interface IStub<N>; what it depends on, how it starts and what it records is set per test in
// the current StubWorld. StubManifest is a manifest built in code from a list of links.
//
//     Test::Stubs::StubWorld world;                      // the scenario of this test
//     world.Define(0, {.name = "Timer"});
//     world.Define(1, {.name = "Net", .dependsOn = {0}, .mode = StartMode::Later});
//     StubManifest manifest({StubLink(0), StubLink(1)});
//     ... world.Resolve(1);

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BaseModuleManifest.h"
#include "core/BehaviourModule.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/ITimer.h"
#include "platform/engine/Routine.h"
#include "platform/reflect/Registry.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"

namespace Test::Stubs {

enum class StartMode {
    Now,          // start-up resolves at once
    Later,        // pending until the world resolves or rejects it
    Fail,         // rejected at once
    ThrowOnInit,  // the start-up work throws
};

struct StubSettings {
    std::string name;
    std::vector<int> dependsOn;  // stub indices whose interfaces this one depends on
    StartMode mode = StartMode::Now;
    bool cannotCreate = false;  // the constructor throws
    std::vector<int> creates;   // stubs this one creates through the application while it starts
};

// The scenario of one test: each stub's settings, the journal of what happened, the pending
// start-ups. Creating one makes it the current world; it must outlive the application.
class StubWorld {
public:
    StubWorld();
    ~StubWorld();
    StubWorld(const StubWorld&) = delete;
    StubWorld& operator=(const StubWorld&) = delete;

    static StubWorld& Current();

    void Define(int index, StubSettings settings);
    const StubSettings& Settings(int index) const;
    std::string Name(int index) const;

    // Lines "new X", "setup X", "init X", "ready X" (OnInit ran), "unload X", in order.
    const std::vector<std::string>& Journal() const { return journal_; }
    // The names of the stubs constructed, in order.
    std::vector<std::string> Created() const;
    void Note(std::string line) {
        if (recording_) journal_.push_back(std::move(line));
    }
    // Benchmarks switch the journal off.
    bool Recording() const { return recording_; }
    void SetRecording(bool recording) { recording_ = recording; }
    void ClearJournal() { journal_.clear(); }

    // Settles a Later start-up (it must have begun).
    void Resolve(int index);
    void Reject(int index, const std::string& message);
    bool Pending(int index) const;

    // The start-up of a stub: made by the stub's GetInitPromise.
    Brevanto::Promises::IPromisePtr<> StartUp(int index, Brevanto::Core::IApp* app);

private:
    std::map<int, StubSettings> settings_;
    std::vector<std::string> journal_;
    std::map<int, Brevanto::Promises::PromisePtr<>> pending_;
    std::map<int, Brevanto::Core::ModuleLink> createdLinks_;
    StubWorld* previous_ = nullptr;
    bool recording_ = true;
};

template <int N>
class IStub : public virtual Brevanto::Core::IModule {};

class StubModuleBase : public Brevanto::Core::Module {
public:
    explicit StubModuleBase(int index);
    ~StubModuleBase() override;

    int Index() const { return index_; }
    // The links for the world's dependencies of this stub.
    std::vector<const Brevanto::Core::ModuleLink*> GetDependencies() override;
    void Unload() override;

protected:
    void OnSetUp(Brevanto::Core::IApp* app) override;
    void OnInit() override;
    Brevanto::Promises::IPromisePtr<> GetInitPromise() override;

private:
    int index_;
};

template <int N>
class StubModule : public StubModuleBase, public IStub<N> {
public:
    StubModule() : StubModuleBase(N) {}
};

// Stubs of the four core services, driven by the world like the others under these indices:
// their waits and answers are trivial (every wait resolves at once, texts are their keys).
inline constexpr int CORE_TIMER = 100;
inline constexpr int CORE_SERIALIZATOR = 101;
inline constexpr int CORE_SERVER_TIME = 102;
inline constexpr int CORE_LOCALIZATION = 103;

class StubCoreTimer : public StubModuleBase, public Brevanto::Core::ITimer {
public:
    StubCoreTimer() : StubModuleBase(CORE_TIMER) {}
    Engine::Event<>& OnUpdate() override { return onUpdate_; }
    Brevanto::Promises::IPromisePtr<> WaitFor(float) override {
        return Brevanto::Promises::Promise<>::Resolved();
    }
    Brevanto::Promises::IPromisePtr<> WaitForUnscaled(float) override {
        return Brevanto::Promises::Promise<>::Resolved();
    }
    Brevanto::Promises::IPromisePtr<> WaitForNextFrame() override {
        return Brevanto::Promises::Promise<>::Resolved();
    }
    Brevanto::Promises::IPromisePtr<> WaitUntil(std::function<bool()>) override {
        return Brevanto::Promises::Promise<>::Resolved();
    }
    Brevanto::Promises::IPromisePtr<> Evaluate(float, std::function<void(float)>) override {
        return Brevanto::Promises::Promise<>::Resolved();
    }
    bool Cancel(const Brevanto::Promises::IPromisePtr<>&) override { return false; }
    Brevanto::Promises::IPromisePtr<> WaitForMainThread() override {
        return Brevanto::Promises::Promise<>::Resolved();
    }

private:
    Engine::Event<> onUpdate_;
};

class StubSerializator : public StubModuleBase, public Brevanto::Core::ISerializator {
public:
    StubSerializator() : StubModuleBase(CORE_SERIALIZATOR) {}
    bool ExistsKey(std::string_view) override { return false; }
    void DeleteKey(std::string_view) override {}
    bool ReadRecord(std::string_view, const Engine::Reflect::RecordRef&) override { return false; }
    void WriteRecord(std::string_view, const Engine::Reflect::RecordRef&, bool) override {}
};

class StubServerTime : public StubModuleBase, public Brevanto::Core::IServerTime {
public:
    StubServerTime() : StubModuleBase(CORE_SERVER_TIME) {}
    Brevanto::Promises::IPromisePtr<std::int64_t> GetUnixNow() override {
        return Brevanto::Promises::Promise<std::int64_t>::Resolved(now_.Value());
    }
    Brevanto::Core::IStatefulEvent<std::int64_t>& Now() override { return now_; }
    Brevanto::Promises::IPromisePtr<Engine::Device::LocalDateTime> GetNow() override {
        return Brevanto::Promises::Promise<Engine::Device::LocalDateTime>::Resolved({});
    }
    std::int64_t GetSecondsLeft(std::int64_t timeStamp) override {
        return timeStamp > now_.Value() ? timeStamp - now_.Value() : 0;
    }

private:
    Brevanto::Core::StatefulEvent<std::int64_t> now_{0};
};

class StubLocalization : public StubModuleBase, public Brevanto::Core::ILocalizationManager {
public:
    StubLocalization() : StubModuleBase(CORE_LOCALIZATION) {}
    std::vector<Brevanto::Core::AppLanguage> GetAvailableLanguages() override { return {language_}; }
    Brevanto::Core::AppLanguage CurrentLanguage() const override { return language_; }
    std::string GetText(std::string_view key) override { return std::string(key); }
    std::string GetText(std::string_view key, const std::vector<Brevanto::Core::TextArg>&) override {
        return std::string(key);
    }
    Engine::Event<>& OnLanguageChanged() override { return onLanguageChanged_; }
    void SetLanguage(Brevanto::Core::AppLanguage language) override {
        language_ = language;
        onLanguageChanged_.Raise();
    }
    Brevanto::Promises::IPromisePtr<std::string> Download(Brevanto::Core::INetworkManager*) override {
        return Brevanto::Promises::Promise<std::string>::Resolved("");
    }
    std::shared_ptr<Engine::Assets::Texture2D> GetLanguageIcon(Brevanto::Core::AppLanguage) override {
        return nullptr;
    }

private:
    Brevanto::Core::AppLanguage language_ = Brevanto::Core::AppLanguage::English;
    Engine::Event<> onLanguageChanged_;
};

// Registered stub types (RegisterStubTypes<Count>), by index.
const Engine::Reflect::TypeInfo& StubInterface(int index);
const Engine::Reflect::TypeInfo& StubImplementation(int index);
void RecordStubTypes(int index, const Engine::Reflect::TypeInfo& interfaceType,
                     const Engine::Reflect::TypeInfo& implementationType);

// A link naming stub N's implementation and interface.
Brevanto::Core::ModuleLink StubLink(int index);
// A link naming only stub N's interface: a manifest never offers it.
Brevanto::Core::ModuleLink StubInterfaceLink(int index);

inline constexpr int STUB_COUNT = 48;

// One stub's types; kept out of line so that registering many stays cheap to compile.
template <int N>
[[gnu::noinline]] void RegisterStub(Engine::Reflect::Registry& registry) {
    const std::string number = std::to_string(N);
    auto& interfaceType = registry.template RegisterInterface<IStub<N>>("Test.Stubs.IStub" + number)
                              .template Implements<Brevanto::Core::IModule>()
                              .Info();
    auto& implementationType = registry.template Register<StubModule<N>>("Test.Stubs.StubModule" + number)
                                   .template Base<StubModuleBase>()
                                   .template Implements<IStub<N>>()
                                   .Info();
    RecordStubTypes(N, interfaceType, implementationType);
}

template <int Offset, int... N>
void RegisterStubRange(Engine::Reflect::Registry& registry, std::integer_sequence<int, N...>) {
    (RegisterStub<Offset + N>(registry), ...);
}

// The core's types and the kit's own.
void RegisterKitTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());
// The core's types, the kit's, then stubs 0 .. STUB_COUNT-1.
void RegisterStubTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());
// The same with stubs 0 .. Count-1 (none for 0); instantiated where it is used.
template <int Count>
void RegisterStubTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global()) {
    RegisterKitTypes(registry);
    RegisterStubRange<0>(registry, std::make_integer_sequence<int, Count>{});
}

// A manifest holding the given links, in order, one field each ("link0", "link1", ...).
class StubManifest : public Brevanto::Core::BaseModuleManifest {
public:
    StubManifest() = default;
    explicit StubManifest(std::vector<Brevanto::Core::ModuleLink> links) : links_(std::move(links)) {}
    std::vector<Brevanto::Core::ModuleLink>& Links() { return links_; }

protected:
    void DeclareModuleFields(ModuleFields& fields) override;

private:
    std::vector<Brevanto::Core::ModuleLink> links_;
    std::vector<std::string> names_;
};

// A frame timer for tests: the waits run as routines on its own object, driven by the frame
// loop (next frame: the end of the current frame; seconds: game time).
class StubTimer : public Brevanto::Core::BehaviourModule, public Brevanto::Core::ITimer {
public:
    Engine::Event<>& OnUpdate() override { return onUpdate_; }
    Brevanto::Promises::IPromisePtr<> WaitFor(float seconds) override;
    Brevanto::Promises::IPromisePtr<> WaitForUnscaled(float seconds) override;
    Brevanto::Promises::IPromisePtr<> WaitForNextFrame() override;
    Brevanto::Promises::IPromisePtr<> WaitUntil(std::function<bool()> condition) override;
    Brevanto::Promises::IPromisePtr<> Evaluate(float duration, std::function<void(float)> callback) override;
    bool Cancel(const Brevanto::Promises::IPromisePtr<>& promise) override;
    Brevanto::Promises::IPromisePtr<> WaitForMainThread() override;
    void Update() override { onUpdate_.Raise(); }

private:
    static Engine::Routine Resolving(Brevanto::Promises::PromisePtr<> promise, int kind, float seconds,
                                     std::function<bool()> condition);
    Engine::Event<> onUpdate_;
};

}  // namespace Test::Stubs
