/*
 * Checks how Event raises its handlers while the set of subscribers changes. Subscribing returns a
 * token that owns the subscription, and dropping the token removes the handler. The tests change
 * subscriptions from inside running handlers, raise the event again from within a raise, and
 * destroy it while a raise is under way. They compare the recorded calls in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace orb::test {
namespace {

TEST(Event, HandlersRunInSubscriptionOrderUntilTheirTokenGoes) {
    Event<int> changed;
    std::vector<std::string> calls;
    Subscription a = changed.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        Subscription b = changed.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
        // Both handlers run here; b's token then leaves its scope, so the next raise reaches a
        // alone.
        changed(1);
    }
    changed(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(Event, SubscribingAndUnsubscribingDuringARaiseIsSafe) {
    Event<> raised;
    std::vector<std::string> calls;
    Subscription second;
    Subscription added;
    Subscription first = raised.Subscribe([&] {
        calls.push_back("first");
        second.Unsubscribe();  // removes a later handler before it runs
        // Without this check the second raise would subscribe again.
        if (!added.active()) {
            added = raised.Subscribe([&] { calls.push_back("added"); });
        }
    });
    second = raised.Subscribe([&] { calls.push_back("second"); });
    Subscription self;
    self = raised.Subscribe([&] {
        calls.push_back("self");
        self.Unsubscribe();  // removes itself while it runs
    });

    raised();
    raised();
    // In the first raise "second" is removed before its turn, and "added" has to wait for the next
    // raise. The second raise no longer finds "self".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first", "added"}));
    EXPECT_EQ(raised.subscriberCount(), 2u);
}

TEST(Event, ANestedRaiseRunsWhatTheOuterOneAddedAndAHandlerUnsubscribedWhileRunningLivesOn) {
    Event<int> raised;
    std::vector<std::string> calls;
    Subscription added;
    Subscription outer;
    // The closure holds the sole reference to this string, so reading it after Unsubscribe would
    // fail if the handler were destroyed while running.
    outer = raised.Subscribe([&, kept = std::make_shared<std::string>("kept")](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            added = raised.Subscribe([&](int d) { calls.push_back("added" + std::to_string(d)); });
            raised(1);
            outer.Unsubscribe();
            calls.push_back(*kept);  // its captures are still there until it returns
        }
    });
    raised(0);
    raised(2);
    // The nested raise reaches the new handler, giving "added1", but the outer raise does not, so
    // there is no "added0".
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "added1", "kept", "added2"}));
    EXPECT_EQ(raised.subscriberCount(), 1u);
}

TEST(Event, AHandlerMayDestroyItsEventDuringANestedRaise) {
    auto event = std::make_unique<Event<int>>();
    std::vector<std::string> calls;
    Subscription first = event->Subscribe([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        if (depth == 0) {
            (*event)(1);
            event.reset();  // the outer raise goes on with the handlers it has
        }
    });
    Subscription later =
        event->Subscribe([&](int depth) { calls.push_back("later" + std::to_string(depth)); });
    (*event)(0);
    // The nested raise calls both handlers before the event is destroyed; "later0" then comes from
    // the outer raise, which finishes its round.
    EXPECT_EQ(calls, (std::vector<std::string>{"first0", "first1", "later1", "later0"}));
    EXPECT_FALSE(later.active());
    later.Unsubscribe();
}

TEST(Event, ATokenMayOutliveItsEvent) {
    Subscription token;
    {
        auto event = std::make_unique<Event<>>();
        token = event->Subscribe([] {});
    }
    // A token whose event is gone reports itself inactive, and unsubscribing it does nothing.
    EXPECT_FALSE(token.active());
    token.Unsubscribe();
}

}  // namespace
}  // namespace orb::test
