#include "platform/engine/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Connection;
using Engine::Event;
using ::testing::ElementsAre;

struct Listener {
    void OnValue(int v) { seen.push_back(v); }
    void OnOther(int v) { seen.push_back(-v); }
    std::vector<int> seen;
};

std::vector<int> g_plain;
void Plain(int v) {
    g_plain.push_back(v);
}

TEST(EventTest, HandlersRunInOrderAndDroppedConnectionsUnsubscribe) {
    Event<int> event;
    std::vector<std::string> trace;
    Connection a = event.Subscribe([&](int v) { trace.push_back("a" + std::to_string(v)); });
    {
        Connection b = event.Subscribe([&](int v) { trace.push_back("b" + std::to_string(v)); });
        event.Raise(1);
    }
    event.Raise(2);
    a.Disconnect();
    event.Raise(3);
    EXPECT_THAT(trace, ElementsAre("a1", "b1", "a2"));
    EXPECT_EQ(event.Count(), 0);
}

TEST(EventTest, SameMethodOfTheSameObjectIsAddedOnce) {
    Event<int> event;
    Listener one, two;
    Connection c1 = event.Subscribe(&one, &Listener::OnValue);
    Connection c2 = event.Subscribe(&one, &Listener::OnValue);
    Connection c3 = event.Subscribe(&one, &Listener::OnOther);
    Connection c4 = event.Subscribe(&two, &Listener::OnValue);
    g_plain.clear();
    Connection c5 = event.Subscribe(&Plain);
    Connection c6 = event.Subscribe(&Plain);
    EXPECT_FALSE(c2.Connected());
    EXPECT_FALSE(c6.Connected());
    event.Raise(5);
    EXPECT_THAT(one.seen, ElementsAre(5, -5));
    EXPECT_THAT(two.seen, ElementsAre(5));
    EXPECT_THAT(g_plain, ElementsAre(5));

    // Dropping the empty duplicate connection leaves the first subscription alone.
    c2 = Connection();
    event.Unsubscribe(&one, &Listener::OnOther);
    event.Raise(6);
    EXPECT_THAT(one.seen, ElementsAre(5, -5, 6));
}

TEST(EventTest, SubscribingAndUnsubscribingDuringARaiseIsSafe) {
    Event<> event;
    std::vector<std::string> trace;
    Connection late, second;
    Connection first = event.Subscribe([&] {
        trace.push_back("first");
        second.Disconnect();  // removed before its turn: not called
        if (!late.Connected()) late = event.Subscribe([&] { trace.push_back("late"); });
    });
    second = event.Subscribe([&] { trace.push_back("second"); });
    Connection self;
    self = event.Subscribe([&] {
        trace.push_back("self");
        self.Disconnect();
    });
    event.Raise();
    EXPECT_THAT(trace, ElementsAre("first", "self"));
    trace.clear();
    event.Raise();
    EXPECT_THAT(trace, ElementsAre("first", "late"));
}

TEST(EventTest, EventDestroyedInsideItsOwnHandlerAndConnectionsOutlivingIt) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    Connection kill = event->Subscribe([&] { event.reset(); });
    Connection next = event->Subscribe([&] { ++after; });
    event->Raise();
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(next.Connected());
    next.Disconnect();  // harmless
}

TEST(EventTest, HandlerExceptionStopsTheRaiseAndReachesTheCaller) {
    Event<> event;
    int later = 0;
    Connection a = event.Subscribe([] { throw std::runtime_error("boom"); });
    Connection b = event.Subscribe([&] { ++later; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(later, 0);
    a.Disconnect();
    event.Raise();
    EXPECT_EQ(later, 1);
}

}  // namespace
