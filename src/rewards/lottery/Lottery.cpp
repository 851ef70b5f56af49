#include "rewards/lottery/Lottery.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "core/App.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/IServerTime.h"
#include "core/interfaces/IWalletManager.h"
#include "platform/log/Log.h"
#include "promise/Promise.h"
#include "rewards/sdk/Quarvex.h"

namespace QuarvexSDK::Lottery {

namespace {

using Brevanto::Core::App;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;
using Brevanto::Promises::PromiseState;
using Brevanto::Promises::Ref;

struct ServiceState {
    std::shared_ptr<Configs::LotteryConfig> config = std::make_shared<Configs::LotteryConfig>();
    bool initialized = false;
    bool modulesFound = false;
    // The application whose modules were found; its modules are gone once it is.
    std::uint64_t appGeneration = 0;
    Brevanto::Core::ICloudConfigManager* cloudConfig = nullptr;
    Brevanto::Core::ICloudScriptManager* scripts = nullptr;
    Brevanto::Core::IWalletManager* wallet = nullptr;
    std::shared_ptr<InstantLotteryHandler> instantLotteries;
    std::shared_ptr<DailyLotteryHandler> daily;
    std::shared_ptr<SlotMachineHandler> slotMachine;
    Ref<Promise<>> initPromise;
    // Bumped by every start and by a reset, so that answers of an earlier one are dropped.
    std::uint64_t generation = 0;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

// Back to the state of a fresh process; answers of the earlier start are dropped.
void ResetState() {
    ServiceState& state = State();
    const std::uint64_t generation = state.generation + 1;
    state = ServiceState{};
    state.generation = generation;
}

bool AppAlive() {
    return App<>::Core() != nullptr && App<>::Generation() == State().appGeneration;
}

bool IsCurrent(std::uint64_t generation) {
    return State().generation == generation;
}

// An application being unloaded answers its pending calls while its modules go: nothing more is
// asked of them, and the start-up ends as a failure.
bool StopIfAppGone(std::uint64_t generation);

void Fail(std::uint64_t generation, const std::exception_ptr& error) {
    ServiceState& state = State();
    if (!IsCurrent(generation) || !state.initPromise) return;
    if (state.initPromise->CurrentState() == PromiseState::Pending) state.initPromise->Reject(error);
}

// The clock the daily handler reads before the back-end has told its own.
std::int64_t DeviceNow() {
    Brevanto::Core::IApp* app = App<>::Core();
    Brevanto::Core::IServerTime* time = app != nullptr ? app->ServerTime() : nullptr;
    if (time != nullptr) return time->Now().Value();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool StopIfAppGone(std::uint64_t generation) {
    if (AppAlive()) return false;
    Fail(generation, std::make_exception_ptr(Brevanto::Core::InvalidOperationException(
                         "The application was unloaded during the lottery start-up")));
    return true;
}

void Load(std::uint64_t generation) {
    ServiceState& state = State();
    std::shared_ptr<Configs::LotteryConfig> config = state.config;
    IPromisePtr<> loaded;
    try {
        loaded =
            state.cloudConfig != nullptr ? state.cloudConfig->LoadConfig(*config) : Promise<>::Resolved();
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
        loaded = Promise<>::Resolved();
    }
    // The configuration load never fails the start-up: without it the defaults or the local
    // copy stay.
    loaded->Always([generation, config] {
        if (!IsCurrent(generation) || StopIfAppGone(generation)) return;
        ServiceState& current = State();
        current.instantLotteries =
            std::make_shared<InstantLotteryHandler>(current.scripts, current.wallet, config);
        DailyLotteryHandler::Clock clock;
        clock.fallbackNow = DeviceNow;
        current.daily = std::make_shared<DailyLotteryHandler>(current.scripts, current.wallet, config, clock);
        current.slotMachine = std::make_shared<SlotMachineHandler>(current.scripts, current.wallet, config);
        current.instantLotteries->FetchLotteries()->Always(
            [generation](const InstantLotteryHandler::LotteryList&) {
                if (!IsCurrent(generation) || StopIfAppGone(generation)) return;
                // The daily data carries the server's clock, which the cooldowns are read by.
                auto fetched = State().daily->FetchLotteryData();
                fetched->Done([generation] {
                    if (!IsCurrent(generation)) return;
                    ServiceState& started = State();
                    started.initialized = true;
                    if (started.initPromise->CurrentState() == PromiseState::Pending)
                        started.initPromise->Resolve();
                });
                fetched->Catch([generation](const std::exception_ptr& error) { Fail(generation, error); });
            });
    });
}

void FindModulesAndLoad(std::uint64_t generation) {
    if (!IsCurrent(generation)) return;
    ServiceState& state = State();
    Brevanto::Core::IApp* app = App<>::Core();
    if (app == nullptr) {
        Fail(generation, std::make_exception_ptr(Brevanto::Core::InvalidOperationException(
                             "The SDK started without an application")));
        return;
    }
    state.cloudConfig = app->GetModule<Brevanto::Core::ICloudConfigManager>();
    state.scripts = app->GetModule<Brevanto::Core::ICloudScriptManager>();
    state.wallet = app->GetModule<Brevanto::Core::IWalletManager>();
    state.config = std::make_shared<Configs::LotteryConfig>();
    state.modulesFound = true;
    state.appGeneration = App<>::Generation();
    Load(generation);
}

void StartSdk(std::uint64_t generation) {
    Quarvex::Init([generation] { FindModulesAndLoad(generation); },
                  [generation](const std::exception_ptr& error) { Fail(generation, error); });
    // Quarvex::Init keeps only the success callback of a caller that joins a start-up already
    // under way; the application's start-up promise reports that start-up's failure.
    if (!Quarvex::Initialized() && State().initPromise->CurrentState() == PromiseState::Pending) {
        App<>::InitPromise()->Catch(
            [generation](const std::exception_ptr& error) { Fail(generation, error); });
    }
}

}  // namespace

IPromisePtr<> Lottery::Init() {
    ServiceState& state = State();
    // Started on an application that is gone (the SDK was restarted): begin again on this one.
    if (state.modulesFound && !AppAlive() && App<>::Core() != nullptr) ResetState();
    if (!state.initPromise) {
        state.initPromise = Promise<>::Create();
        StartSdk(++state.generation);
    } else if (state.initPromise->CurrentState() == PromiseState::Rejected) {
        state.initPromise = Promise<>::Create();
        const std::uint64_t generation = ++state.generation;
        if (state.modulesFound)
            Load(generation);
        else
            StartSdk(generation);
    }
    return state.initPromise;
}

InstantLotteryHandler& Lottery::Instant() {
    ServiceState& state = State();
    if (!state.initialized || state.instantLotteries == nullptr) throw NotInitializedException();
    return *state.instantLotteries;
}

const Configs::LotteryConfig& Lottery::Config() {
    return *State().config;
}

bool Lottery::Initialized() {
    return State().initialized;
}

const Brevanto::Core::InvalidOperationException& Lottery::NotInitializedException() {
    static const Brevanto::Core::InvalidOperationException error(NOT_INITIALIZED_MESSAGE);
    return error;
}

DailyLotteryHandler& Lottery::Daily() {
    ServiceState& state = State();
    if (!state.initialized || state.daily == nullptr) throw NotInitializedException();
    return *state.daily;
}

SlotMachineHandler& Lottery::SlotMachine() {
    ServiceState& state = State();
    if (!state.initialized || state.slotMachine == nullptr) throw NotInitializedException();
    return *state.slotMachine;
}

std::int64_t Lottery::ServerNow() {
    return Daily().Now();
}

void Lottery::ResetForTests() {
    ResetState();
}

}  // namespace QuarvexSDK::Lottery
