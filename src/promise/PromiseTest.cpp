#include "promise/Promise.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "promise/ExceptionMessage.h"
#include "tests/support/LogCapture.h"

namespace Brevanto::Promises {
namespace {

using Engine::Log::Level;

std::exception_ptr Error(const std::string& text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

// One promise of either kind behind the same operations, so a rule can be checked on both.
struct Subject {
    std::string kind;
    std::function<void()> resolve;
    std::function<void(std::exception_ptr)> reject;
    std::function<void(float)> report;
    IBasePromise* promise;
    std::string progressMisuse;  // the kinds word this message differently
};

class Subjects {
public:
    Subject Plain() {
        auto p = Promise<>::Create();
        plain_.push_back(p);
        return {"value-less",
                [p] { p->Resolve(); },
                [p](std::exception_ptr e) { p->Reject(e); },
                [p](float v) { p->ReportProgress(v); },
                p.Get(),
                "Trying to report progress on promise with state: "};
    }
    Subject Valued() {
        auto p = Promise<int>::Create();
        valued_.push_back(p);
        return {"value",
                [p] { p->Resolve(7); },
                [p](std::exception_ptr e) { p->Reject(e); },
                [p](float v) { p->ReportProgress(v); },
                p.Get(),
                "Trying to report progress on promise with state "};
    }

private:
    std::vector<PromisePtr<>> plain_;
    std::vector<PromisePtr<int>> valued_;
};

// ---- settling once --------------------------------------------------------------------------

enum class Step { Resolve, Reject, Report };

struct MisuseCase {
    const char* name;
    Step first;
    Step second;
    PromiseState expectedState;
    std::string expectedLine;  // empty for the progress message, which differs by kind
    const char* stateName;
};

class SettleOnce : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(SettleOnce, SecondSettlementIsLoggedAndChangesNothing) {
    const MisuseCase& c = GetParam();
    Subjects subjects;
    for (Subject s : {subjects.Plain(), subjects.Valued()}) {
        SCOPED_TRACE(s.kind);
        ::Test::LogCapture log;
        auto run = [&](Step step) {
            switch (step) {
                case Step::Resolve:
                    s.resolve();
                    break;
                case Step::Reject:
                    s.reject(Error("boom"));
                    break;
                case Step::Report:
                    s.report(0.5f);
                    break;
            }
        };
        run(c.first);
        ASSERT_EQ(log.Count(Level::Error), 0);
        run(c.second);
        std::string line = c.expectedLine.empty() ? s.progressMisuse + c.stateName : c.expectedLine;
        EXPECT_EQ(log.Lines(Level::Error), std::vector<std::string>{line});
        EXPECT_EQ(s.promise->CurrentState(), c.expectedState);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Misuse, SettleOnce,
    ::testing::Values(MisuseCase{"ResolveTwice", Step::Resolve, Step::Resolve, PromiseState::Resolved,
                                 "Trying to relolve promise with state: Resolved", "Resolved"},
                      MisuseCase{"RejectAfterResolve", Step::Resolve, Step::Reject, PromiseState::Resolved,
                                 "Trying to reject promise with state: Resolved", "Resolved"},
                      MisuseCase{"ResolveAfterReject", Step::Reject, Step::Resolve, PromiseState::Rejected,
                                 "Trying to relolve promise with state: Rejected", "Rejected"},
                      MisuseCase{"RejectTwice", Step::Reject, Step::Reject, PromiseState::Rejected,
                                 "Trying to reject promise with state: Rejected", "Rejected"},
                      MisuseCase{"ProgressAfterResolve", Step::Resolve, Step::Report, PromiseState::Resolved,
                                 "", "Resolved"},
                      MisuseCase{"ProgressAfterReject", Step::Reject, Step::Report, PromiseState::Rejected,
                                 "", "Rejected"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Promise, SecondSettlementRunsNoCallbackAgain) {
    ::Test::LogCapture log;
    auto p = Promise<>::Create();
    int done = 0, failed = 0;
    p->Done([&] { ++done; });
    p->Catch([&](const std::exception_ptr&) { ++failed; });
    p->Resolve();
    p->Resolve();
    p->Reject(Error("late"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
}

TEST(Promise, StateNames) {
    EXPECT_STREQ(PromiseStateName(PromiseState::Pending), "Pending");
    EXPECT_STREQ(PromiseStateName(PromiseState::Resolved), "Resolved");
    EXPECT_STREQ(PromiseStateName(PromiseState::Rejected), "Rejected");
}

// ---- registration by state ------------------------------------------------------------------

enum class Register { Done, Progress, Catch, Always };
enum class Before { Pending, Resolved, Rejected };
enum class After { Nothing, Resolve, Reject };

struct RegistrationCase {
    const char* name;
    Register what;
    Before before;
    After after;
    int runsAtOnce;
    int runsInTotal;
};

class Registration : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(Registration, RunsByState) {
    const RegistrationCase& c = GetParam();
    auto plain = Promise<>::Create();
    auto valued = Promise<long>::Create();
    int plainRuns = 0, valuedRuns = 0;
    auto settle = [&](bool resolve) {
        if (resolve) {
            plain->Resolve();
            valued->Resolve(5);
        } else {
            plain->Reject(Error("x"));
            valued->Reject(Error("x"));
        }
    };
    if (c.before != Before::Pending) settle(c.before == Before::Resolved);
    switch (c.what) {
        case Register::Done:
            plain->Done([&] { ++plainRuns; });
            valued->Done([&](long) { ++valuedRuns; });
            break;
        case Register::Progress:
            plain->Progress([&](float) { ++plainRuns; });
            valued->Progress([&](float) { ++valuedRuns; });
            break;
        case Register::Catch:
            plain->Catch([&](const std::exception_ptr&) { ++plainRuns; });
            valued->Catch([&](const std::exception_ptr&) { ++valuedRuns; });
            break;
        case Register::Always:
            plain->Always([&] { ++plainRuns; });
            valued->Always([&](long) { ++valuedRuns; });
            break;
    }
    EXPECT_EQ(plainRuns, c.runsAtOnce);
    EXPECT_EQ(valuedRuns, c.runsAtOnce);
    if (c.after != After::Nothing) settle(c.after == After::Resolve);
    EXPECT_EQ(plainRuns, c.runsInTotal);
    EXPECT_EQ(valuedRuns, c.runsInTotal);
}

INSTANTIATE_TEST_SUITE_P(
    ByState, Registration,
    ::testing::Values(
        RegistrationCase{"DonePendingResolved", Register::Done, Before::Pending, After::Resolve, 0, 1},
        RegistrationCase{"DonePendingRejected", Register::Done, Before::Pending, After::Reject, 0, 0},
        RegistrationCase{"DoneOnResolved", Register::Done, Before::Resolved, After::Nothing, 1, 1},
        RegistrationCase{"DoneOnRejected", Register::Done, Before::Rejected, After::Nothing, 0, 0},
        RegistrationCase{"CatchPendingRejected", Register::Catch, Before::Pending, After::Reject, 0, 1},
        RegistrationCase{"CatchPendingResolved", Register::Catch, Before::Pending, After::Resolve, 0, 0},
        RegistrationCase{"CatchOnRejected", Register::Catch, Before::Rejected, After::Nothing, 1, 1},
        RegistrationCase{"CatchOnResolved", Register::Catch, Before::Resolved, After::Nothing, 0, 0},
        RegistrationCase{"ProgressOnResolved", Register::Progress, Before::Resolved, After::Nothing, 1, 1},
        RegistrationCase{"ProgressOnRejected", Register::Progress, Before::Rejected, After::Nothing, 0, 0},
        RegistrationCase{"AlwaysPendingResolved", Register::Always, Before::Pending, After::Resolve, 0, 1},
        RegistrationCase{"AlwaysPendingRejected", Register::Always, Before::Pending, After::Reject, 0, 1},
        RegistrationCase{"AlwaysOnResolved", Register::Always, Before::Resolved, After::Nothing, 1, 1},
        RegistrationCase{"AlwaysOnRejected", Register::Always, Before::Rejected, After::Nothing, 1, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Promise, EmptyCallbacksAreIgnored) {
    auto p = Promise<>::Create();
    std::function<void()> none;
    void (*nothing)() = nullptr;
    p->Done(nullptr);
    p->Always(DoneCallback{});
    p->Catch(nullptr);
    p->Done(none);
    p->Resolve();
    p->Done(none);  // settled: would run at once
    p->Always(nothing);
    IPromise<>& view = *p;
    view.Done(none);
    EXPECT_EQ(p->CurrentState(), PromiseState::Resolved);
}

// ---- progress -------------------------------------------------------------------------------

TEST(Promise, ProgressSeenByLateRegistrationOnlyAfterResolution) {
    auto p = Promise<>::Create();
    p->ReportProgress(0.25f);
    std::vector<float> seen;
    p->Progress([&](float v) { seen.push_back(v); });  // pending: the stored value is not delivered
    EXPECT_TRUE(seen.empty());
    p->ReportProgress(0.75f);
    p->Resolve();
    p->Progress([&](float v) { seen.push_back(v); });  // resolved: the last value, at once
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.75f}));

    auto fresh = Promise<std::string>::Resolved("x");
    float late = -1.0f;
    fresh->Progress([&](float v) { late = v; });
    EXPECT_EQ(late, 0.0f);
}

// ---- order and walks ------------------------------------------------------------------------

TEST(Promise, CallbacksRunInRegistrationOrderWithAlwaysAmongThem) {
    for (bool resolve : {true, false}) {
        SCOPED_TRACE(resolve ? "resolve" : "reject");
        auto p = Promise<>::Create();
        std::string order;
        p->Done([&] { order += "d1 "; });
        p->Catch([&](const std::exception_ptr&) { order += "c1 "; });
        p->Always([&] { order += "a "; });
        p->Done([&] { order += "d2 "; });
        p->Catch([&](const std::exception_ptr&) { order += "c2 "; });
        if (resolve) {
            p->Resolve();
            EXPECT_EQ(order, "d1 a d2 ");
        } else {
            p->Reject(Error("x"));
            EXPECT_EQ(order, "c1 a c2 ");
        }
    }
}

TEST(Promise, DoneRegisteredDuringTheWalkRunsAtOnceBeforeTheRest) {
    auto p = Promise<>::Create();
    std::string order;
    p->Done([&] { order += "a "; });
    p->Done([&] {
        order += "b ";
        p->Done([&] { order += "c "; });
    });
    p->Done([&] { order += "d "; });
    p->Resolve();
    EXPECT_EQ(order, "a b c d ");
}

TEST(Promise, ProgressRegisteredDuringAWalkJoinsThatWalk) {
    // While pending the new entries are appended to the running list; entries must not move
    // under the callback that is running, however far the list grows.
    auto p = Promise<>::Create();
    std::vector<int> order;
    int added = 0;
    std::function<void(float)> grow = [&](float) {
        order.push_back(added);
        if (++added < 40) p->Progress([&](float v) { grow(v); });
    };
    p->Progress([&](float v) { grow(v); });
    p->ReportProgress(0.5f);
    ASSERT_EQ(order.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(order[i], i);
}

TEST(Promise, ThrowingCallbackEndsTheWalkAndReachesTheSettler) {
    auto p = Promise<std::string>::Create();
    std::vector<std::string> seen;
    p->Done([&](const std::string& v) { seen.push_back("1:" + v); });
    p->Done([](const std::string&) { throw std::logic_error("callback failed"); });
    p->Done([&](const std::string& v) { seen.push_back("3:" + v); });
    EXPECT_THROW(p->Resolve("x"), std::logic_error);
    EXPECT_EQ(seen, std::vector<std::string>{"1:x"});
    EXPECT_EQ(p->CurrentState(), PromiseState::Resolved);
    // A callback run at once throws into the registering call.
    EXPECT_THROW(p->Done([](const std::string&) { throw std::logic_error("late"); }), std::logic_error);
}

TEST(Promise, LastHolderLettingGoDuringTheWalkWaitsForTheWalk) {
    PromisePtr<> holder = Promise<>::Create();
    std::string order;
    holder->Done([&] {
        order += "a ";
        holder = nullptr;  // the only other holder goes away mid-walk
    });
    holder->Done([&] { order += "b "; });
    holder->Always([&] { order += "c "; });
    const std::size_t pooled = Promise<>::PoolSize();
    holder->Resolve();
    EXPECT_EQ(order, "a b c ");
    EXPECT_EQ(Promise<>::PoolSize(), pooled + 1);  // recycled once the walk ended
}

TEST(Promise, SameExceptionObjectReachesEveryCallback) {
    auto p = Promise<>::Create();
    auto error = Error("shared");
    std::vector<std::exception_ptr> seen;
    p->Catch([&](const std::exception_ptr& e) { seen.push_back(e); });
    p->Catch([&](const std::exception_ptr& e) { seen.push_back(e); });
    p->Reject(error);
    p->Catch([&](const std::exception_ptr& e) { seen.push_back(e); });
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& e : seen) EXPECT_EQ(e, error);
    EXPECT_EQ(ExceptionMessage(seen[0]), "shared");
}

TEST(Promise, ExceptionMessageReadsAnyThrownThing) {
    EXPECT_EQ(ExceptionMessage(nullptr), "");
    EXPECT_EQ(ExceptionMessage(std::make_exception_ptr(std::string("text"))), "text");
    EXPECT_EQ(ExceptionMessage(std::make_exception_ptr(42)), "Unknown exception");
}

// ---- value promise --------------------------------------------------------------------------

TEST(ValuePromise, DoneAndAlwaysReceiveTheValueOrTheDefault) {
    auto text = Promise<std::string>::Resolved("hello");
    std::string got;
    text->Done([&](const std::string& v) { got = v; });
    EXPECT_EQ(got, "hello");

    long always = -1;
    Promise<long>::Rejected(Error("x"))->Always([&](long v) { always = v; });
    EXPECT_EQ(always, 0);

    for (bool resolve : {true, false}) {
        auto p = Promise<long>::Create();
        std::vector<long> seen;
        p->Always([&](long v) { seen.push_back(v); });
        if (resolve) {
            p->Resolve(5);
        } else {
            p->Reject(Error("x"));
        }
        EXPECT_EQ(seen, std::vector<long>{resolve ? 5L : 0L});
    }
}

// ---- Then -----------------------------------------------------------------------------------

TEST(Then, CallbacksRunBeforeTheAnswerSettles) {
    auto source = Promise<int>::Create();
    std::string order;
    auto next = source->Then([&](int v) { order += "success(" + std::to_string(v) + ") "; });
    next->Done([&] { order += "next "; });
    source->Resolve(3);
    EXPECT_EQ(order, "success(3) next ");

    auto failing = Promise<>::Create();
    auto error = Error("e");
    std::exception_ptr seenByOnError, seenByNext;
    auto after = failing->Then(nullptr, [&](const std::exception_ptr& e) { seenByOnError = e; });
    after->Catch([&](const std::exception_ptr& e) {
        EXPECT_EQ(seenByOnError, error);  // onError ran first
        seenByNext = e;
    });
    failing->Reject(error);
    EXPECT_EQ(seenByNext, error);
}

TEST(Then, WithoutCallbacksFollowsTheSourceWithTheSameException) {
    auto ok = Promise<>::Create();
    auto okNext = ok->Then();
    ok->Resolve();
    EXPECT_EQ(okNext->CurrentState(), PromiseState::Resolved);

    auto bad = Promise<std::string>::Create();
    auto badNext = bad->Then();
    auto error = Error("e");
    bad->Reject(error);
    std::exception_ptr seen;
    badNext->Catch([&](const std::exception_ptr& e) { seen = e; });
    EXPECT_EQ(seen, error);
}

TEST(Then, OnSettledSourcesSettlesBeforeReturning) {
    auto resolved = Promise<>::Create();
    resolved->ReportProgress(0.4f);
    resolved->Resolve();
    bool ran = false;
    auto a = resolved->Then([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(a->CurrentState(), PromiseState::Resolved);
    float forwarded = -1.0f;
    a->Progress([&](float v) { forwarded = v; });
    EXPECT_EQ(forwarded, 0.4f);  // the stored progress was forwarded first

    auto error = Error("r");
    bool onError = false;
    auto b = Promise<int>::Rejected(error)->Then(nullptr, [&](const std::exception_ptr& e) {
        onError = true;
        EXPECT_EQ(e, error);
    });
    EXPECT_TRUE(onError);
    EXPECT_EQ(b->CurrentState(), PromiseState::Rejected);

    // A chain of settled links settles link by link during the calls.
    auto chain = Promise<>::Resolved()->Then()->Then()->Then();
    EXPECT_EQ(chain->CurrentState(), PromiseState::Resolved);
}

TEST(Then, ProgressReachesTheAnswer) {
    auto source = Promise<int>::Create();
    auto next = source->Then();
    std::vector<float> seen;
    next->Progress([&](float v) { seen.push_back(v); });
    source->ReportProgress(0.1f);
    source->ReportProgress(0.9f);
    EXPECT_EQ(seen, (std::vector<float>{0.1f, 0.9f}));
}

TEST(Then, ThrowingOnSuccessLeavesTheAnswerPending) {
    auto source = Promise<>::Create();
    auto next = source->Then([] { throw std::runtime_error("bad step"); });
    EXPECT_THROW(source->Resolve(), std::runtime_error);
    EXPECT_EQ(next->CurrentState(), PromiseState::Pending);
}

TEST(Then, SourceReleasedByItsOwnCallbackOnSettledSource) {
    PromisePtr<> holder = Promise<>::Create();
    holder->Resolve();
    IPromisePtr<> next = holder->Then([&] { holder = nullptr; });
    EXPECT_EQ(next->CurrentState(), PromiseState::Resolved);
    EXPECT_EQ(holder, nullptr);
}

// ---- shortcuts ------------------------------------------------------------------------------

TEST(Promise, ShortcutsAnswerSettledPromises) {
    int ran = 0;
    Promise<>::Resolved()->Done([&] { ++ran; });
    auto error = Error("r");
    Promise<>::Rejected(error)->Catch([&](const std::exception_ptr& e) { ran += e == error ? 10 : 0; });
    Promise<bool>::Resolved(true)->Done([&](bool v) { ran += v ? 100 : 0; });
    EXPECT_EQ(ran, 111);
}

// ---- pooling and ids ------------------------------------------------------------------------

TEST(Pool, InitFillsEightAndTheNinthCreateConstructs) {
    // Take out whatever earlier tests left in the pool, so the count starts from nothing.
    std::vector<PromisePtr<>> drained;
    while (Promise<>::PoolSize() > 0) drained.push_back(Promise<>::Create());
    Promise<>::Init();
    EXPECT_EQ(Promise<>::PoolSize(), POOL_CAPACITY);
    std::set<IBasePromise*> pooled;
    std::vector<PromisePtr<>> taken;
    for (std::size_t i = 0; i < POOL_CAPACITY; ++i) {
        taken.push_back(Promise<>::Create());
        pooled.insert(taken.back().Get());
    }
    EXPECT_EQ(Promise<>::PoolSize(), 0u);
    EXPECT_EQ(pooled.size(), POOL_CAPACITY);
    auto ninth = Promise<>::Create();
    EXPECT_EQ(pooled.count(ninth.Get()), 0u);
}

// A burst far larger than a thread's own stack of free promises spills to the shared stack
// and comes back from it: every promise is reused, the last released first.
TEST(Pool, ABurstOfReleasesIsReusedLastInFirstOut) {
    constexpr std::size_t BURST = 300;
    std::vector<PromisePtr<>> burst;
    for (std::size_t i = 0; i < BURST; ++i) burst.push_back(Promise<>::Create());
    std::vector<IBasePromise*> released;
    while (!burst.empty()) {
        released.push_back(burst.back().Get());
        burst.pop_back();
    }
    const std::size_t pooled = Promise<>::PoolSize();
    EXPECT_GE(pooled, BURST);
    std::vector<PromisePtr<>> again;
    for (std::size_t i = 0; i < BURST; ++i) again.push_back(Promise<>::Create());
    EXPECT_EQ(Promise<>::PoolSize(), pooled - BURST);
    for (std::size_t i = 0; i < BURST; ++i)
        ASSERT_EQ(again[i].Get(), released[BURST - 1 - i]) << "promise " << i;
}

TEST(Pool, ReleasedPromiseComesBackCleanWithAFreshId) {
    auto first = Promise<>::Create();
    IBasePromise* object = first.Get();
    const int32_t oldId = first->Id();
    int oldCallbacks = 0;
    first->Done([&] { ++oldCallbacks; });
    first->Progress([&](float) { ++oldCallbacks; });
    first->ReportProgress(0.6f);
    oldCallbacks = 0;
    first->Reject(Error("old"));
    first = nullptr;

    auto again = Promise<>::Create();
    ASSERT_EQ(again.Get(), object);  // the one pushed last comes back first
    EXPECT_EQ(again->CurrentState(), PromiseState::Pending);
    EXPECT_GT(again->Id(), oldId);
    again->Resolve();  // no exception left behind: resolving is allowed, and old callbacks are gone
    EXPECT_EQ(oldCallbacks, 0);
    float progress = -1.0f;
    again->Progress([&](float v) { progress = v; });
    EXPECT_EQ(progress, 0.0f);
}

// What a promise used in its last life, before its last holder let go. A reset may skip what
// a life did not use, so each of these must still be gone in the next life.
struct LastLife {
    const char* name;
    std::function<void(Promise<>&, int& oldCalls)> use;
};

class RecycledAfter : public ::testing::TestWithParam<LastLife> {
protected:
    // Lives the promise once with the case's use, lets it go and takes the same object back.
    PromisePtr<> Recycled(int& oldCalls) {
        auto first = Promise<>::Create();
        IBasePromise* object = first.Get();
        GetParam().use(*first, oldCalls);
        first = nullptr;
        auto again = Promise<>::Create();
        EXPECT_EQ(again.Get(), object);
        return again;
    }
};

TEST_P(RecycledAfter, RejectionReachesOnlyTheNewCallbacks) {
    int oldCalls = 0;
    auto again = Recycled(oldCalls);
    const int before = oldCalls;
    EXPECT_EQ(again->CurrentState(), PromiseState::Pending);
    std::exception_ptr seen;
    again->Catch([&](const std::exception_ptr& e) { seen = e; });
    const auto error = Error("new");
    again->Reject(error);
    EXPECT_EQ(seen, error);
    EXPECT_EQ(oldCalls, before) << "a callback of the last life ran";
}

TEST_P(RecycledAfter, ResolutionCarriesNoOldProgressOrException) {
    int oldCalls = 0;
    auto again = Recycled(oldCalls);
    const int before = oldCalls;
    again->ReportProgress(0.25f);
    again->Resolve();
    float progress = -1.0f;
    again->Progress([&](float v) { progress = v; });
    EXPECT_EQ(progress, 0.25f);
    bool caught = false;
    again->Catch([&](const std::exception_ptr&) { caught = true; });
    EXPECT_FALSE(caught);
    EXPECT_EQ(oldCalls, before) << "a callback of the last life ran";

    // And a life that reports nothing starts from 0 again.
    again = nullptr;
    auto third = Promise<>::Create();
    third->Resolve();
    third->Progress([&](float v) { progress = v; });
    EXPECT_EQ(progress, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, RecycledAfter,
    ::testing::Values(
        LastLife{"NothingAtAll", [](Promise<>&, int&) {}},
        LastLife{"CatchOnly",
                 [](Promise<>& p, int& n) { p.Catch([&n](const std::exception_ptr&) { ++n; }); }},
        LastLife{"ProgressCallbackAndReport",
                 [](Promise<>& p, int& n) {
                     p.Progress([&n](float) { ++n; });
                     p.ReportProgress(0.6f);
                 }},
        LastLife{"ReportWithoutCallbacks", [](Promise<>& p, int&) { p.ReportProgress(0.9f); }},
        LastLife{"AlwaysPending", [](Promise<>& p, int& n) { p.Always([&n] { ++n; }); }},
        LastLife{
            "ThenPending",
            [](Promise<>& p, int& n) { p.Then([&n] { ++n; }, [&n](const std::exception_ptr&) { ++n; }); }},
        LastLife{"RejectedWithoutCallbacks", [](Promise<>& p, int&) { p.Reject(Error("old")); }},
        LastLife{"ManyCallbacksOfEachKind",
                 [](Promise<>& p, int& n) {
                     for (int i = 0; i < 12; ++i) {
                         p.Done([&n] { ++n; });
                         p.Catch([&n](const std::exception_ptr&) { ++n; });
                         p.Progress([&n](float) { ++n; });
                     }
                 }}),
    [](const ::testing::TestParamInfo<LastLife>& life) { return std::string(life.param.name); });

TEST(Pool, ValueKindsHaveTheirOwnPoolsAndShareTheIdCounter) {
    auto text = Promise<std::string>::Create();
    text->Resolve("kept");
    IBasePromise* textObject = text.Get();
    text = nullptr;
    const std::size_t textPooled = Promise<std::string>::PoolSize();
    const std::size_t intPooled = Promise<int>::PoolSize();
    auto number = Promise<int>::Create();
    EXPECT_EQ(Promise<std::string>::PoolSize(), textPooled);  // an int promise never takes a text one
    EXPECT_NE(static_cast<IBasePromise*>(number.Get()), textObject);
    EXPECT_EQ(Promise<int>::PoolSize(), intPooled == 0 ? 0 : intPooled - 1);

    auto back = Promise<std::string>::Create();
    ASSERT_EQ(static_cast<IBasePromise*>(back.Get()), textObject);
    std::string value = "unset";
    back->Always([&](const std::string& v) { value = v; });
    back->Reject(Error("x"));
    EXPECT_EQ(value, "");  // the recycled promise no longer holds "kept"
}

TEST(Pool, EveryHandedOutPromiseHasAnIdNoPromiseHadBefore) {
    std::set<int32_t> seen;
    std::vector<PromisePtr<>> plain;
    std::vector<PromisePtr<int>> ints;
    std::vector<PromisePtr<std::string>> texts;
    auto record = [&](IBasePromise* p) { EXPECT_TRUE(seen.insert(p->Id()).second) << p->Id(); };
    for (int round = 0; round < 30; ++round) {
        plain.push_back(Promise<>::Create());
        ints.push_back(Promise<int>::Create());
        texts.push_back(Promise<std::string>::Create());
        record(plain.back().Get());
        record(ints.back().Get());
        record(texts.back().Get());
        if (round % 2 == 0) {  // released ones come back with new ids in later rounds
            plain.erase(plain.begin());
            ints.erase(ints.begin());
            texts.erase(texts.begin());
        }
    }
}

TEST(Pool, ThenResultsAreRecycledWithTheirSource) {
    auto source = Promise<>::Create();
    IBasePromise* thenObject = nullptr;
    {
        auto next = source->Then();
        thenObject = next.Get();
    }
    const std::size_t pooled = Promise<>::PoolSize();
    source = nullptr;  // releases the forwarders, which held the Then result
    EXPECT_EQ(Promise<>::PoolSize(), pooled + 2);
    // Last pushed comes back first: the source went back after the result it held.
    auto a = Promise<>::Create();
    auto b = Promise<>::Create();
    EXPECT_EQ(b.Get(), thenObject);
}

}  // namespace
}  // namespace Brevanto::Promises
