#include "tests/support/stubs/StubModules.h"

#include <stdexcept>

#include "core/CoreTypes.h"
#include "core/IApp.h"
#include "platform/engine/Time.h"

namespace Test::Stubs {

namespace {

using Brevanto::Core::IApp;
using Brevanto::Core::ModuleLink;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;
using Brevanto::Promises::PromisePtr;
using Brevanto::Promises::PromiseState;

StubWorld*& CurrentWorld() {
    static StubWorld* world = nullptr;
    return world;
}

std::vector<std::pair<const Engine::Reflect::TypeInfo*, const Engine::Reflect::TypeInfo*>>& StubTypes() {
    static std::vector<std::pair<const Engine::Reflect::TypeInfo*, const Engine::Reflect::TypeInfo*>> types;
    return types;
}

}  // namespace

// ---- world -----------------------------------------------------------------------------------

StubWorld::StubWorld() : previous_(CurrentWorld()) {
    CurrentWorld() = this;
}

StubWorld::~StubWorld() {
    CurrentWorld() = previous_;
}

StubWorld& StubWorld::Current() {
    if (CurrentWorld() == nullptr) throw std::logic_error("No StubWorld in this test");
    return *CurrentWorld();
}

void StubWorld::Define(int index, StubSettings settings) {
    settings_[index] = std::move(settings);
}

const StubSettings& StubWorld::Settings(int index) const {
    static const StubSettings none;
    auto found = settings_.find(index);
    return found != settings_.end() ? found->second : none;
}

std::string StubWorld::Name(int index) const {
    const StubSettings& settings = Settings(index);
    return settings.name.empty() ? "StubModule" + std::to_string(index) : settings.name;
}

std::vector<std::string> StubWorld::Created() const {
    std::vector<std::string> names;
    for (const std::string& line : journal_) {
        if (line.rfind("new ", 0) == 0) names.push_back(line.substr(4));
    }
    return names;
}

void StubWorld::Resolve(int index) {
    auto found = pending_.find(index);
    if (found == pending_.end()) throw std::logic_error("Stub " + Name(index) + " has no pending start-up");
    PromisePtr<> promise = found->second;
    pending_.erase(found);
    promise->Resolve();
}

void StubWorld::Reject(int index, const std::string& message) {
    auto found = pending_.find(index);
    if (found == pending_.end()) throw std::logic_error("Stub " + Name(index) + " has no pending start-up");
    PromisePtr<> promise = found->second;
    pending_.erase(found);
    promise->Reject(std::make_exception_ptr(std::runtime_error(message)));
}

bool StubWorld::Pending(int index) const {
    return pending_.count(index) != 0;
}

IPromisePtr<> StubWorld::StartUp(int index, IApp* app) {
    const StubSettings& settings = Settings(index);
    if (recording_) Note("init " + Name(index));
    // A stub that creates others (as the ad mediator does) waits for them before its own end.
    std::vector<IPromisePtr<>> created;
    for (int other : settings.creates) {
        ModuleLink& link = createdLinks_[other] = StubLink(other);
        created.push_back(app->CreateModule(&link)->Then());
    }
    switch (settings.mode) {
        case StartMode::Now:
            return created.empty() ? Promise<>::Resolved() : Promise<>::All(created);
        case StartMode::Later: {
            PromisePtr<> promise = Promise<>::Create();
            pending_[index] = promise;
            return promise;
        }
        case StartMode::Fail:
            return Promise<>::Rejected(
                std::make_exception_ptr(std::runtime_error(Name(index) + " failed to start")));
        case StartMode::ThrowOnInit:
            throw std::runtime_error(Name(index) + " threw while starting");
    }
    return Promise<>::Resolved();
}

// ---- stub modules ----------------------------------------------------------------------------

StubModuleBase::StubModuleBase(int index) : index_(index) {
    StubWorld& world = StubWorld::Current();
    if (world.Settings(index).cannotCreate) throw std::runtime_error(world.Name(index) + " cannot be built");
    if (world.Recording()) world.Note("new " + world.Name(index));
}

StubModuleBase::~StubModuleBase() = default;

std::vector<const ModuleLink*> StubModuleBase::GetDependencies() {
    std::vector<const ModuleLink*> links;
    for (int dependency : StubWorld::Current().Settings(index_).dependsOn) {
        links.push_back(App()->GetModuleLink(StubInterface(dependency)));
    }
    return links;
}

void StubModuleBase::Unload() {
    StubWorld& world = StubWorld::Current();
    if (world.Recording()) world.Note("unload " + world.Name(index_));
}

void StubModuleBase::OnSetUp(IApp* /*app*/) {
    StubWorld& world = StubWorld::Current();
    if (world.Recording()) world.Note("setup " + world.Name(index_));
}

void StubModuleBase::OnInit() {
    StubWorld& world = StubWorld::Current();
    if (world.Recording()) world.Note("ready " + world.Name(index_));
}

IPromisePtr<> StubModuleBase::GetInitPromise() {
    return StubWorld::Current().StartUp(index_, App());
}

// ---- types and links -------------------------------------------------------------------------

void RecordStubTypes(int index, const Engine::Reflect::TypeInfo& interfaceType,
                     const Engine::Reflect::TypeInfo& implementationType) {
    auto& types = StubTypes();
    if (static_cast<int>(types.size()) <= index) types.resize(static_cast<size_t>(index) + 1);
    types[static_cast<size_t>(index)] = {&interfaceType, &implementationType};
}

const Engine::Reflect::TypeInfo& StubInterface(int index) {
    auto& types = StubTypes();
    if (index < 0 || index >= static_cast<int>(types.size()) ||
        types[static_cast<size_t>(index)].first == nullptr) {
        throw std::out_of_range("Stub " + std::to_string(index) + " is not registered");
    }
    return *types[static_cast<size_t>(index)].first;
}

const Engine::Reflect::TypeInfo& StubImplementation(int index) {
    StubInterface(index);
    return *StubTypes()[static_cast<size_t>(index)].second;
}

ModuleLink StubLink(int index) {
    return ModuleLink::Create(StubImplementation(index), StubInterface(index));
}

ModuleLink StubInterfaceLink(int index) {
    return ModuleLink::Create(StubInterface(index));
}

void RegisterKitTypes(Engine::Reflect::Registry& registry) {
    Brevanto::Core::RegisterCoreTypes(registry);
    registry.Register<StubModuleBase>("Test.Stubs.StubModuleBase").Base<Brevanto::Core::Module>();
    registry.Register<StubManifest>("Test.Stubs.StubManifest").Base<Brevanto::Core::BaseModuleManifest>();
    registry.Register<StubTimer>("Test.Stubs.StubTimer")
        .Base<Brevanto::Core::BehaviourModule>()
        .Implements<Brevanto::Core::ITimer>();
    RecordStubTypes(CORE_TIMER, *registry.Find<Brevanto::Core::ITimer>(),
                    registry.Register<StubCoreTimer>("Test.Stubs.StubCoreTimer")
                        .Base<StubModuleBase>()
                        .Implements<Brevanto::Core::ITimer>()
                        .Info());
    RecordStubTypes(CORE_SERIALIZATOR, *registry.Find<Brevanto::Core::ISerializator>(),
                    registry.Register<StubSerializator>("Test.Stubs.StubSerializator")
                        .Base<StubModuleBase>()
                        .Implements<Brevanto::Core::ISerializator>()
                        .Info());
    RecordStubTypes(CORE_SERVER_TIME, *registry.Find<Brevanto::Core::IServerTime>(),
                    registry.Register<StubServerTime>("Test.Stubs.StubServerTime")
                        .Base<StubModuleBase>()
                        .Implements<Brevanto::Core::IServerTime>()
                        .Info());
    RecordStubTypes(CORE_LOCALIZATION, *registry.Find<Brevanto::Core::ILocalizationManager>(),
                    registry.Register<StubLocalization>("Test.Stubs.StubLocalization")
                        .Base<StubModuleBase>()
                        .Implements<Brevanto::Core::ILocalizationManager>()
                        .Info());
}

void RegisterStubTypes(Engine::Reflect::Registry& registry) {
    RegisterKitTypes(registry);
    RegisterStubRange<0>(registry, std::make_integer_sequence<int, STUB_COUNT>{});
}

void StubManifest::DeclareModuleFields(ModuleFields& fields) {
    while (names_.size() < links_.size()) names_.push_back("link" + std::to_string(names_.size()));
    for (size_t i = 0; i < links_.size(); ++i) {
        const auto* interfaceType = links_[i].InterfaceType();
        fields.Add(names_[i], links_[i],
                   interfaceType != nullptr ? interfaceType->CppType() : std::type_index(typeid(void)));
    }
}

// ---- timer -----------------------------------------------------------------------------------

namespace {
enum Kind { NEXT_FRAME = 0, GAME_SECONDS = 1, REAL_SECONDS = 2, UNTIL = 3 };
}

Engine::Routine StubTimer::Resolving(PromisePtr<> promise, int kind, float seconds,
                                     std::function<bool()> condition) {
    switch (kind) {
        case NEXT_FRAME:
            co_await Engine::WaitForEndOfFrame{};
            break;
        case GAME_SECONDS:
            co_await Engine::WaitForSeconds{seconds};
            break;
        case REAL_SECONDS:
            co_await Engine::WaitForSecondsRealtime{seconds};
            break;
        default:
            co_await Engine::WaitUntil{[&condition] { return condition(); }};
            break;
    }
    if (promise->CurrentState() == PromiseState::Pending) promise->Resolve();
}

IPromisePtr<> StubTimer::WaitFor(float seconds) {
    PromisePtr<> promise = Promise<>::Create();
    StartRoutine(Resolving(promise, GAME_SECONDS, seconds, {}));
    return promise;
}

IPromisePtr<> StubTimer::WaitForUnscaled(float seconds) {
    PromisePtr<> promise = Promise<>::Create();
    StartRoutine(Resolving(promise, REAL_SECONDS, seconds, {}));
    return promise;
}

IPromisePtr<> StubTimer::WaitForNextFrame() {
    PromisePtr<> promise = Promise<>::Create();
    StartRoutine(Resolving(promise, NEXT_FRAME, 0.0f, {}));
    return promise;
}

IPromisePtr<> StubTimer::WaitUntil(std::function<bool()> condition) {
    PromisePtr<> promise = Promise<>::Create();
    StartRoutine(Resolving(promise, UNTIL, 0.0f, std::move(condition)));
    return promise;
}

IPromisePtr<> StubTimer::Evaluate(float /*duration*/, std::function<void(float)> callback) {
    if (callback) callback(1.0f);
    return Promise<>::Resolved();
}

bool StubTimer::Cancel(const IPromisePtr<>& /*promise*/) {
    return false;
}

IPromisePtr<> StubTimer::WaitForMainThread() {
    return WaitForNextFrame();
}

}  // namespace Test::Stubs
