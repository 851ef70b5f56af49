#include "platform/engine/SubscriberList.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using Engine::Detail::HandlerKey;

// A guard the test kills by hand, as a destroyed owner would.
struct TestGuard {
    const bool* dead = nullptr;
    bool Dead() const { return dead != nullptr && *dead; }
};
using List = Engine::Detail::SubscriberList<TestGuard, int>;

// Handlers named by a letter write it to the trace, then do what the case says for that raise.
struct Harness {
    using Act = std::function<void(Harness&, char who, int raise)>;

    explicit Harness(Act what) : act(std::move(what)) {
        for (char who : std::string("abc")) Add(who);
    }

    void Add(char who) {
        ids[who] = list->Add(
            [this, who](int raise) {
                trace += who;
                act(*this, who, raise);
            },
            {}, TestGuard{&dead[who]});
    }
    void Remove(char who) { list->RemoveId(ids.at(who)); }

    Act act;
    std::unique_ptr<List> list = std::make_unique<List>();
    std::map<char, List::Id> ids;
    std::map<char, bool> dead{{'a', false}, {'b', false}, {'c', false}, {'d', false}};
    std::string trace;
};

struct Case {
    const char* name;
    Harness::Act act;
    // Two raises (0 then 1), "|" between; "!" where a raise threw to its caller.
    const char* trace;
    int countAfter;  // -1: the list is gone
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SubscriberListTest : public ::testing::TestWithParam<Case> {};

TEST_P(SubscriberListTest, Raise) {
    const Case& c = GetParam();
    Harness h(c.act);
    for (int raise = 0; raise < 2 && h.list; ++raise) {
        if (raise > 0) h.trace += '|';
        try {
            h.list->Raise(raise);
        } catch (const std::runtime_error&) {
            h.trace += '!';
        }
    }
    EXPECT_EQ(h.trace, c.trace);
    EXPECT_EQ(h.list ? h.list->Count() : -1, c.countAfter);
}

// `On(w, r, f)`: handler w does f on raise r.
Harness::Act On(char who, int raise, std::function<void(Harness&)> f) {
    return [=](Harness& h, char w, int r) {
        if (w == who && r == raise) f(h);
    };
}
Harness::Act Both(Harness::Act first, Harness::Act second) {
    return [=](Harness& h, char w, int r) {
        first(h, w, r);
        second(h, w, r);
    };
}

const Case kCases[] = {
    {"InOrder", [](Harness&, char, int) {}, "abc|abc", 3},
    {"RemovedBeforeItsTurnIsNotCalled", On('a', 0, [](Harness& h) { h.Remove('c'); }), "ab|ab", 2},
    {"RemovedItselfRunsOnce", On('b', 0, [](Harness& h) { h.Remove('b'); }), "abc|ac", 2},
    {"RemovedAfterItsTurnRanThisTime", On('c', 0, [](Harness& h) { h.Remove('a'); }), "abc|bc", 2},
    {"AddedWaitsForTheNextRaise", On('a', 0, [](Harness& h) { h.Add('d'); }), "abc|abcd", 4},
    {"ThrowStopsTheRaiseAndReachesTheCaller", On('b', 0, [](Harness&) { throw std::runtime_error("b"); }),
     "ab!|abc", 3},
    {"ThrowAfterARemovalKeepsTheListConsistent",
     Both(On('a', 0, [](Harness& h) { h.Remove('c'); }),
          On('b', 0, [](Harness&) { throw std::runtime_error("b"); })),
     "ab!|ab", 2},
    // a raises the list again inside the first raise; b removes c in the inner raise, which the
    // outer raise sees too.
    {"NestedRaiseSharesRemovals",
     Both(On('a', 0, [](Harness& h) { h.list->Raise(2); }), On('b', 2, [](Harness& h) { h.Remove('c'); })),
     "aabb|ab", 2},
    {"ClearedStopsTheRest", On('a', 0, [](Harness& h) { h.list->Clear(); }), "a|", 0},
    {"DeadGuardIsSkippedAndDropped", On('a', 0, [](Harness& h) { h.dead['b'] = true; }), "ac|ac", 2},
    {"OwnerDestroyedDuringARaiseLetsItFinish", On('a', 0, [](Harness& h) { h.list.reset(); }), "abc", -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SubscriberListTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& caseInfo) { return caseInfo.param.name; });

struct Target {
    void One(int) {}
    void Two(int) {}
};
void FreeOne(int) {}
void FreeTwo(int) {}

TEST(SubscriberListKeyTest, KeysNameOneMethodOfOneObjectOrOneFunction) {
    Target x, y;
    EXPECT_EQ(HandlerKey::Of(&x, &Target::One), HandlerKey::Of(&x, &Target::One));
    EXPECT_FALSE(HandlerKey::Of(&x, &Target::One) == HandlerKey::Of(&x, &Target::Two));
    EXPECT_FALSE(HandlerKey::Of(&x, &Target::One) == HandlerKey::Of(&y, &Target::One));
    EXPECT_EQ(HandlerKey::OfFunction(&FreeOne), HandlerKey::OfFunction(&FreeOne));
    EXPECT_FALSE(HandlerKey::OfFunction(&FreeOne) == HandlerKey::OfFunction(&FreeTwo));
    EXPECT_FALSE(HandlerKey{} == HandlerKey{});  // an anonymous handler matches none

    List list;
    int calls = 0;
    list.Add([&](int) { ++calls; });
    list.Add([&](int) { ++calls; }, HandlerKey::Of(&x, &Target::One));
    list.Add([&](int) { ++calls; }, HandlerKey::Of(&x, &Target::One));
    EXPECT_TRUE(list.Contains(HandlerKey::Of(&x, &Target::One)));
    EXPECT_FALSE(list.Contains(HandlerKey{}));
    list.RemoveKey(HandlerKey{});
    EXPECT_EQ(list.Count(), 3);
    list.RemoveKey(HandlerKey::Of(&x, &Target::One));  // every handler with the key
    EXPECT_EQ(list.Count(), 1);
    list.Raise(0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
