// Multicast events: a raise works on the handler list as it stood when the raise began.
#include "engine/core/event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::EventToken;

TEST(Event, RaiseWithoutHandlersDoesNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasHandlers());
    event.Raise(3);
}

TEST(Event, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, std::string> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Raise(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Event, UnsubscribeByTokenRemovesOnlyThatHandler) {
    Event<> event;
    std::vector<std::string> calls;
    // The same handler twice: tokens tell them apart.
    auto handler = [&] { calls.push_back("h"); };
    const EventToken first = event.Subscribe(handler);
    event.Subscribe(handler);
    event.Subscribe([&] { calls.push_back("other"); });
    event.Unsubscribe(first);
    // If this second call hit the twin handler, no "h" would be left in the result.
    event.Unsubscribe(first); // a second time is harmless
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"h", "other"}));
}

TEST(Event, ChangesDuringARaiseWaitForTheNextOne) {
    Event<> event;
    std::vector<std::string> calls;
    // Zero stands for "no token yet", which the check on `c` below relies on to subscribe only
    // once.
    EventToken b = 0, c = 0;
    event.Subscribe([&] {
        calls.push_back("a");
        event.Unsubscribe(b);
        if (c == 0) c = event.Subscribe([&] { calls.push_back("c"); });
    });
    // The first handler captures `b` by reference, so it sees the token assigned here after that
    // handler was subscribed.
    b = event.Subscribe([&] { calls.push_back("b"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "b was removed and c added during the raise";
    calls.clear();
    // The first handler unsubscribes `b` again, which changes nothing, and skips the subscription
    // because `c` is now set. The handler added last time gets its first call.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST(Event, AHandlerMayUnsubscribeItself) {
    Event<> event;
    int calls = 0;
    EventToken self = 0;
    // The token exists only after Subscribe returns, so the lambda must capture `self` by
    // reference; a copy would still hold 0.
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasHandlers());
}

TEST(Event, ANestedRaiseSeesRemovalsMadeBeforeIt) {
    Event<int> event;
    std::vector<std::string> calls;
    EventToken b = 0;
    event.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Only the outer raise recurses; without this check the handler would raise without end.
        if (depth == 0) {
            event.Unsubscribe(b);
            event.Raise(1);
        }
    });
    b = event.Subscribe([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    event.Raise(0);
    // The outer raise began with both handlers. The first one removes `b` and raises again, and
    // that inner raise starts from the shortened list, giving only "a1". The outer one then goes
    // on with its own list and still calls "b0".
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b0"}));
}

// The sign of a stored number tells which method ran: On keeps it, Other negates it.
struct Listener {
    std::vector<int> got;
    void On(int n) { got.push_back(n); }
    void Other(int n) { got.push_back(-n); }
};

TEST(Event, MemberHandlersUnsubscribeByObjectAndMethod) {
    Event<int> event;
    Listener one, two;
    event.Subscribe(&one, &Listener::On);
    event.Subscribe(&one, &Listener::Other);
    event.Subscribe(&two, &Listener::On);
    // Object and method must both match: Other on the same object still gets 4 and stores -4, and
    // On of the second object stores 4.
    event.Unsubscribe(&one, &Listener::On);
    event.Raise(4);
    EXPECT_EQ(one.got, std::vector<int>{-4});
    EXPECT_EQ(two.got, std::vector<int>{4});
}

TEST(Event, UnsubscribeAllDropsEveryHandlerOfAnOwner) {
    Event<int> event;
    Listener one, two;
    event.Subscribe(&one, &Listener::On);
    // A lambda has no object of its own, so the second argument names its owner. Were it to
    // survive UnsubscribeAll, it would store 20.
    event.Subscribe([&](int n) { one.got.push_back(n * 10); }, &one);
    event.Subscribe(&two, &Listener::On);
    event.UnsubscribeAll(&one);
    event.Raise(2);
    EXPECT_TRUE(one.got.empty());
    EXPECT_EQ(two.got, std::vector<int>{2});
    // Clear needs no token or owner; it drops the handler of `two`, the only one left.
    event.Clear();
    EXPECT_FALSE(event.HasHandlers());
}

} // namespace
