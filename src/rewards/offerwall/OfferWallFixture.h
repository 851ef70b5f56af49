#pragma once
// Test fixture of the offer wall and the receiver: the application's real start-up with the core
// services (frame timer on a manual clock, record store over in-memory preferences, server time
// on a clock the test sets) and a scripted cloud-script module in place of the back-end, plus a
// wallet that writes into the fixture's journal.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/ICustomOfferWall.h"
#include "core/interfaces/IOfferWallReceiver.h"
#include "core/interfaces/IWalletManager.h"
#include "promise/ExceptionMessage.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"
#include "rewards/offerwall/OfferWallTypes.h"
#include "services/backend/BackendFixture.h"
#include "services/servertime/ServerTimeManager.h"

namespace Brevanto::Quarvex::Testing {

using Core::CloudScriptResponseCode;

// One list for the wallet and the test's own entries, so the order of a balance change and other
// events can be compared.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Answers each call with the next scripted (code, JSON result), else with `fallback`; with
// `hold` the calls wait until Release().
class ScriptedScripts : public Core::Module, public Core::ICloudScriptManager {
public:
    // A call without arguments is recorded with an empty string.
    struct Call {
        std::string method;
        std::string args;
    };
    // What is needed to finish a call later: the reader for its reply and the promise its caller
    // already holds.
    struct Held {
        ReplyReader read;
        Promises::PromisePtr<CloudScriptResponseCode> answer;
    };
    static inline std::deque<std::pair<CloudScriptResponseCode, std::string>> answers;
    // An unscripted call fails as if there were no connection, so a forgotten answer does not pass
    // for a success.
    static inline std::pair<CloudScriptResponseCode, std::string> fallback{
        CloudScriptResponseCode::NoInternet, ""};
    static inline std::vector<Call> calls;
    static inline bool hold = false;
    static inline std::deque<Held> held;

    // Calls still held are dropped and their promises stay unsettled.
    static void Reset() {
        answers.clear();
        fallback = {CloudScriptResponseCode::NoInternet, ""};
        calls.clear();
        hold = false;
        held.clear();
    }
    static std::size_t CallsOf(const std::string& method) {
        std::size_t n = 0;
        for (const Call& c : calls) n += c.method == method ? 1 : 0;
        return n;
    }
    // Settles the oldest held call with this answer.
    static void Release(CloudScriptResponseCode code, const std::string& json) {
        // There must be a held call, as front() on an empty queue is undefined. It is taken out
        // before it is settled, because its handlers may send another call that is added to the
        // same queue.
        Held call = std::move(held.front());
        held.pop_front();
        Settle(call.read, call.answer, code, json);
    }

    Promises::IPromisePtr<CloudScriptResponseCode> Execute(std::string method, Core::CloudScriptArgs args,
                                                           ReplyReader readReply, bool, bool) override {
        // Recorded before the hold is looked at, so waiting calls count in CallsOf too.
        calls.push_back({method, args.Json().value_or("")});
        auto answer = Promises::Promise<CloudScriptResponseCode>::Create();
        if (hold) {
            // A held call takes no scripted answer; the queue stays as it is for later calls.
            held.push_back({std::move(readReply), answer});
            return answer;
        }
        auto next = answers.empty() ? fallback : answers.front();
        // Removed before the call is settled, so that a call sent from within the reader gets the
        // next answer and not this one again.
        if (!answers.empty()) answers.pop_front();
        Settle(readReply, answer, next.first, next.second);
        return answer;
    }

private:
    static void Settle(const ReplyReader& read, const Promises::PromisePtr<CloudScriptResponseCode>& answer,
                       CloudScriptResponseCode code, const std::string& json) {
        // The reader runs only for OK. If it returns false the call ends as EmptyResponse, if it
        // throws as InvalidJson, so the promise resolves with a code in each case and never
        // rejects.
        try {
            if (code == CloudScriptResponseCode::OK && !read(json))
                code = CloudScriptResponseCode::EmptyResponse;
        } catch (...) {
            code = CloudScriptResponseCode::InvalidJson;
        }
        answer->Resolve(code);
    }
};

class JournalWallet : public Core::Module, public Core::IWalletManager {
public:
    // A balance subscriber that throws.
    static inline bool failing = false;
    Core::StatefulEvent<int> credits{0};
    Promises::IPromisePtr<> Refresh() override { return Promises::Promise<>::Resolved(); }
    // The entry and the new balance are in place before the throw. With failing set,
    // ForceRefresh(150) leaves "wallet 150" in the journal and 150 in credits, and the caller
    // still gets the exception.
    void ForceRefresh(int amount) override {
        Journal().push_back("wallet " + std::to_string(amount));
        credits.SetValue(amount);
        if (failing) throw std::runtime_error("a balance subscriber failed");
    }
    Core::IStatefulEvent<int>& Credits() override { return credits; }
    std::string Country() const override { return "US"; }
};

class OfferWallFixture : public Playfab::Testing::BackendFixture {
protected:
    static constexpr const char* WALL = "Brevanto.Quarvex.QuarvexOfferWall";
    static constexpr const char* RECEIVER = "Brevanto.OfferWall.OfferWallReceiver";

    // The types have to be registered before StartWith, since LinkOf looks them up by name.
    OfferWallFixture() {
        RegisterOfferWallTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<ScriptedScripts>("Brevanto.Quarvex.Testing.ScriptedScripts")
            .Base<Core::Module>()
            .Implements<Core::ICloudScriptManager>();
        registry.Register<JournalWallet>("Brevanto.Quarvex.Testing.JournalWallet")
            .Base<Core::Module>()
            .Implements<Core::IWalletManager>();
        ScriptedScripts::Reset();
        Journal().clear();
        JournalWallet::failing = false;
    }
    ~OfferWallFixture() override {
        // Before the clock below goes.
        Playfab::Testing::BackendApp::Unload();
        driver.Step();
        // Cleared after the unload, so calls or entries made while the application closes do not
        // reach the next test.
        ScriptedScripts::Reset();
        Journal().clear();
    }

    // Both names must be registered already: the results of Find are dereferenced unchecked.
    static Core::ModuleLink LinkOf(const char* implementation, const char* interfaceName) {
        auto& registry = Engine::Reflect::Registry::Global();
        return Core::ModuleLink::Create(*registry.Find(implementation), *registry.Find(interfaceName), {},
                                        {});
    }
    // The application with the scripted back-end, the wallet and the given module(s).
    void StartWith(const std::vector<std::pair<const char*, const char*>>& modules) {
        std::vector<Core::ModuleLink> links = {
            LinkOf("Brevanto.Quarvex.Testing.ScriptedScripts", "Brevanto.Core.ICloudScriptManager"),
            LinkOf("Brevanto.Quarvex.Testing.JournalWallet", "Brevanto.Core.IWalletManager")};
        for (const auto& [implementation, interfaceName] : modules)
            links.push_back(LinkOf(implementation, interfaceName));
        Start(std::move(links));
        ASSERT_TRUE(StartedUp());
        auto* time = dynamic_cast<ServerTime::ServerTimeManager*>(Get<Core::IServerTime>());
        ASSERT_NE(time, nullptr);
        // The clock reads the field at each call, so a test moves server time by assigning to now.
        // It is installed once the start-up is over, and again by each StartWith, because it
        // belongs to the time module just started.
        time->SetClock([this] { return now; });
    }
    // Builds the application anew while the static scripts, recorded calls and journal carry over,
    // so counts go on from before the restart.
    void Restart(const std::vector<std::pair<const char*, const char*>>& modules) {
        Playfab::Testing::BackendApp::Unload();
        driver.Step();
        StartWith(modules);
    }

    static void Answer(CloudScriptResponseCode code, std::string json = "null") {
        ScriptedScripts::answers.push_back({code, std::move(json)});
    }

    // "resolved", or the rejection's message; "pending" while unsettled.
    static std::string Outcome(const Promises::IPromisePtr<>& promise) {
        // Shared with the handlers, which may run after this function has returned. Nothing is
        // waited for: a promise that settles later still gives "pending" here.
        auto outcome = std::make_shared<std::string>("pending");
        promise->Done([outcome] { *outcome = "resolved"; });
        promise->Catch([outcome](const std::exception_ptr& e) { *outcome = Promises::ExceptionMessage(e); });
        return *outcome;
    }
    // The same for promises that carry a value, whose Done handler takes an argument; the value is
    // ignored.
    template <class T>
    static std::string Outcome(const Promises::IPromisePtr<T>& promise) {
        auto outcome = std::make_shared<std::string>("pending");
        promise->Done([outcome](const T&) { *outcome = "resolved"; });
        promise->Catch([outcome](const std::exception_ptr& e) { *outcome = Promises::ExceptionMessage(e); });
        return *outcome;
    }

    std::int64_t now = 1'700'000'000;
};

}  // namespace Brevanto::Quarvex::Testing
