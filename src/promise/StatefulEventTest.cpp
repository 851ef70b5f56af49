#include "promise/StatefulEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Brevanto::Core {
namespace {

// A subscriber in the usual style: member functions, unsubscribing by building the handler again.
struct Listener {
    std::vector<std::string> seen;
    void OnChanged(int v) { seen.push_back("changed " + std::to_string(v)); }
    void OnDelta(int from, int to) {
        seen.push_back("delta " + std::to_string(from) + "->" + std::to_string(to));
    }
    void Subscribe(IStatefulEvent<int>& e) {
        e.AddOnValueChanged(ValueHanlder<int>(this, &Listener::OnChanged));
        e.AddOnValueChangedDelta(ValueDeltaHadnler<int>(this, &Listener::OnDelta));
    }
    void Unsubscribe(IStatefulEvent<int>& e) {
        e.RemoveOnValueChanged(ValueHanlder<int>(this, &Listener::OnChanged));
        e.RemoveOnValueChangedDelta(ValueDeltaHadnler<int>(this, &Listener::OnDelta));
    }
};

TEST(StatefulEvent, NewObservableHoldsItsDefaultAndSubscribingDeliversNothing) {
    StatefulEvent<int> e(-1);
    Listener l;
    l.Subscribe(e);
    EXPECT_EQ(e.Value(), -1);
    EXPECT_TRUE(l.seen.empty());
    e.SetValue(2);
    EXPECT_EQ(l.seen, (std::vector<std::string>{"changed 2", "delta -1->2"}));
}

TEST(StatefulEvent, SettingTheSameValueRaisesBothEvents) {
    StatefulEvent<int> e(5);
    Listener l;
    l.Subscribe(e);
    e.SetValue(5);
    EXPECT_EQ(l.seen, (std::vector<std::string>{"changed 5", "delta 5->5"}));
}

TEST(StatefulEvent, SetWithoutNotifyRaisesNothingButMovesTheOldValue) {
    StatefulEvent<int> e(3);
    Listener l;
    l.Subscribe(e);
    e.SetValueWithoutNotify(7);
    EXPECT_TRUE(l.seen.empty());
    e.SetValue(9);
    EXPECT_EQ(l.seen.back(), "delta 7->9");
}

TEST(StatefulEvent, AddingTwiceRunsTwiceAndRemovalTakesOneAtATime) {
    StatefulEvent<int> e(0);
    Listener l, stranger;
    l.Subscribe(e);
    l.Subscribe(e);
    e.SetValue(1);
    EXPECT_EQ(l.seen.size(), 4u);
    l.Unsubscribe(e);         // a handler built afresh removes the earlier subscription
    stranger.Unsubscribe(e);  // never added: nothing changes
    e.RemoveOnValueChanged(ValueHanlder<int>{});
    l.seen.clear();
    e.SetValue(2);
    EXPECT_EQ(l.seen, (std::vector<std::string>{"changed 2", "delta 1->2"}));
    l.Unsubscribe(e);
    l.seen.clear();
    e.SetValue(3);
    EXPECT_TRUE(l.seen.empty());
}

TEST(StatefulEvent, HandlerEqualityIsTargetAndFunction) {
    Listener a, b;
    using H = ValueHanlder<int>;
    EXPECT_EQ(H(&a, &Listener::OnChanged), H(&a, &Listener::OnChanged));
    EXPECT_FALSE(H(&a, &Listener::OnChanged) == H(&b, &Listener::OnChanged));
    auto lambda = [](int) {};
    EXPECT_EQ(H::Bind(&a, lambda), H::Bind(&a, lambda));
    EXPECT_FALSE(H::Bind(&a, lambda) == H::Bind(&b, lambda));
    EXPECT_FALSE(H::Bind(&a, lambda) == H::Bind(&a, [](int) {}));  // another lambda: another function
}

TEST(StatefulEvent, RaiseWalksTheListAsItWasWhenItBegan) {
    StatefulEvent<int> e(0);
    std::vector<std::string> calls;
    int token = 0;  // a target for the bound handlers
    ValueHanlder<int> late =
        ValueHanlder<int>::Bind(&token, [&](int v) { calls.push_back("late " + std::to_string(v)); });
    ValueHanlder<int> self;
    self = ValueHanlder<int>::Bind(&calls, [&](int v) {
        calls.push_back("self " + std::to_string(v));
        e.RemoveOnValueChanged(self);
        e.AddOnValueChanged(late);
    });
    e.AddOnValueChanged(self);
    e.AddOnValueChanged(
        ValueHanlder<int>::Bind(nullptr, [&](int v) { calls.push_back("after " + std::to_string(v)); }));
    e.SetValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "after 1"}));
    calls.clear();
    e.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"after 2", "late 2"}));
}

TEST(StatefulEvent, DeltaHandlerAddedByAChangeHandlerRunsInTheSameSet) {
    StatefulEvent<int> e(0);
    Listener l;
    e.AddOnValueChanged(ValueHanlder<int>::Bind(
        &l, [&](int) { e.AddOnValueChangedDelta(ValueDeltaHadnler<int>(&l, &Listener::OnDelta)); }));
    e.SetValue(4);
    EXPECT_EQ(l.seen, std::vector<std::string>{"delta 0->4"});
}

TEST(StatefulEvent, NestedSetRunsToItsEndAndTheOuterKeepsItsOwnValues) {
    StatefulEvent<int> e(0);
    Listener l;
    bool nested = false;
    e.AddOnValueChanged(ValueHanlder<int>::Bind(&nested, [&](int) {
        if (!nested) {
            nested = true;
            e.SetValue(20);
        }
    }));
    l.Subscribe(e);
    e.SetValue(10);
    EXPECT_EQ(l.seen, (std::vector<std::string>{"changed 20", "delta 10->20", "changed 10", "delta 0->10"}));
    EXPECT_EQ(e.Value(), 20);
}

TEST(StatefulEvent, FailingHandlerStopsTheRaiseAfterTheValueIsStored) {
    StatefulEvent<int> e(0);
    Listener l;
    e.AddOnValueChanged(
        ValueHanlder<int>::Bind(nullptr, [](int) { throw std::runtime_error("handler failed"); }));
    l.Subscribe(e);
    EXPECT_THROW(e.SetValue(8), std::runtime_error);
    EXPECT_EQ(e.Value(), 8);
    EXPECT_TRUE(l.seen.empty());  // neither the later change handler nor the delta event ran
}

TEST(StatefulEvent, PlainFunctionHandlers) {
    static int last = 0;
    struct F {
        static void Set(int v) { last = v; }
    };
    StatefulEvent<int> e(0);
    e.AddOnValueChanged(&F::Set);
    e.SetValue(6);
    EXPECT_EQ(last, 6);
    e.RemoveOnValueChanged(&F::Set);
    e.SetValue(7);
    EXPECT_EQ(last, 6);
}

TEST(StatefulEvent, EqualityIgnoresSubscribers) {
    StatefulEvent<int> a(4), b(4), c(5);
    StatefulEvent<long> other(4);
    Listener l;
    l.Subscribe(a);
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(&other));
    const IStatefulEvent<int>* view = &b;
    EXPECT_TRUE(a.Equals(view));
    std::string unrelated;
    EXPECT_FALSE(a.Equals(&unrelated));
}

struct HashCase {
    const char* name;
    int32_t (*hash)();
    int32_t expected;
};

class Hash : public ::testing::TestWithParam<HashCase> {};

TEST_P(Hash, IsTheValueHashPlusTheOffset) {
    EXPECT_EQ(GetParam().hash(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    StatefulEvent, Hash,
    ::testing::Values(
        HashCase{"IntZero", [] { return StatefulEvent<int32_t>(0).GetHashCode(); }, -1937169414},
        HashCase{"IntOffset", [] { return StatefulEvent<int32_t>(1937169414).GetHashCode(); }, 0},
        HashCase{"IntMinusOne", [] { return StatefulEvent<int32_t>(-1).GetHashCode(); }, -1937169415},
        HashCase{"BoolTrue", [] { return StatefulEvent<bool>(true).GetHashCode(); }, -1937169413},
        HashCase{"LongHighWord", [] { return StatefulEvent<int64_t>(4294967296LL).GetHashCode(); },
                 -1937169413}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(StatefulEvent, TextOfTheValue) {
    EXPECT_EQ(StatefulEvent<int>(-1).ToString(), "-1");
    EXPECT_EQ(StatefulEvent<bool>(true).ToString(), "True");
    EXPECT_EQ(StatefulEvent<bool>(false).ToString(), "False");
    EXPECT_EQ(StatefulEvent<int64_t>(-9000000000LL).ToString(), "-9000000000");
}

}  // namespace
}  // namespace Brevanto::Core
