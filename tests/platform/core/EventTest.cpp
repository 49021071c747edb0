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
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first", "added"}));
    EXPECT_EQ(raised.subscriberCount(), 2u);
}

TEST(Event, ATokenMayOutliveItsEvent) {
    Subscription token;
    {
        auto event = std::make_unique<Event<>>();
        token = event->Subscribe([] {});
    }
    EXPECT_FALSE(token.active());
    token.Unsubscribe();
}

}  // namespace
}  // namespace orb::test
