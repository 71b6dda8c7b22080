/*
 * Exercises the engine's event type: listeners are added, invoked and removed, also while an
 * Invoke is still running. A listener's life hangs either on the Subscription that AddListener
 * returns or on an owning component passed to it. The tests record calls in local vectors and
 * counters that the listeners capture by reference, then compare the exact order. The last test
 * needs a Runtime, since its owner is a component of a game object.
 */
#include "engine/core/Runtime.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine;

TEST(EventTest, ListenersRunInTheOrderAddedWithTheArguments) {
    Event<int, const std::string&> moved;
    std::vector<std::string> calls;
    // The Subscription is kept in a variable because dropping it would remove the listener at
    // once.
    const Subscription a = moved.AddListener([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    const Subscription b = moved.AddListener([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    moved.Invoke(1, "x");
    moved.Invoke(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
}

TEST(EventTest, SubscriptionRemovesItsListenerWhenDroppedResetOrOverwritten) {
    Event<> event;
    int first = 0;
    int second = 0;
    // The optional lets the test end this subscription's life at a chosen point without a nested
    // scope.
    std::optional<Subscription> scoped(event.AddListener([&] { ++first; }));
    Subscription kept = event.AddListener([&] { ++second; });
    event.Invoke();
    scoped.reset();
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    Subscription moved = std::move(kept); // moving keeps the listener
    event.Invoke();
    EXPECT_EQ(second, 3);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_TRUE(moved.IsActive());

    // After the assignment only the new listener is left, so second stays at 3 and first goes from
    // 1 to 11.
    moved = event.AddListener([&] { first += 10; }); // assigning over drops the old one
    event.Invoke();
    EXPECT_EQ(second, 3);
    EXPECT_EQ(first, 11);
    moved.Reset();
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription survivor;
    {
        Event<> event;
        survivor = event.AddListener([] {});
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    // With the event already gone, Reset has nothing to remove and must simply return.
    survivor.Reset();
}

// Changes to the list during Invoke: a table of who removes whom, and what runs.
struct RemovalCase {
    const char* name;
    int remover;                // index of the listener that removes
    std::vector<int> removed;   // indices it removes
    std::vector<int> expected;  // listeners that run in this Invoke
};

class EventRemovalDuringInvoke : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(EventRemovalDuringInvoke, RemovedListenersAreNotCalledAfterTheirRemoval) {
    const RemovalCase c = GetParam();
    Event<> event;
    std::vector<int> ran;
    // All four slots exist before any listener is added, so a listener can reach the subscription
    // of one that comes after it.
    std::vector<Subscription> subscriptions(4);
    for (int i = 0; i < 4; ++i) {
        subscriptions[static_cast<std::size_t>(i)] = event.AddListener([&, i] {
            ran.push_back(i);
            if (i == c.remover) {
                for (const int victim : c.removed) {
                    // When a listener resets its own slot, its closure is still running and goes
                    // on reading c and subscriptions. The event therefore has to keep the callable
                    // alive until it returns, as the "everyone" case needs.
                    subscriptions[static_cast<std::size_t>(victim)].Reset();
                }
            }
        });
    }
    event.Invoke();
    EXPECT_EQ(ran, c.expected) << c.name;
}

// Removing an earlier listener changes nothing in this Invoke, because it has already run:
// listener 2 removes 0 and all four are still recorded. Removing a later one skips it, so 1
// removing 2 leaves 0, 1, 3.
INSTANTIATE_TEST_SUITE_P(Table, EventRemovalDuringInvoke,
                         ::testing::Values(RemovalCase{"itself", 1, {1}, {0, 1, 2, 3}},
                                           RemovalCase{"a later one", 1, {2}, {0, 1, 3}},
                                           RemovalCase{"an earlier one", 2, {0}, {0, 1, 2, 3}},
                                           RemovalCase{"everyone", 0, {0, 1, 2, 3}, {0}},
                                           RemovalCase{"the last two", 1, {2, 3}, {0, 1}}));

TEST(EventTest, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    Event<> event;
    std::vector<std::string> calls;
    std::vector<Subscription> added;
    const Subscription adder = event.AddListener([&] {
        calls.push_back("adder");
        // Each run of the adder adds one more listener. The second Invoke therefore calls the one
        // added by the first, while the one it adds itself has to wait.
        added.push_back(event.AddListener([&] { calls.push_back("added"); }));
    });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST(EventTest, InvokeMayBeReenteredAndListenersMayClearTheEvent) {
    Event<int> event;
    std::vector<int> depths;
    // Depths 0, 1 and 2 are recorded on the way in, before the second listener runs at all. It
    // then records 102, 101 and 100 as the nested calls unwind, and clears the list only in the
    // outermost one.
    const Subscription recurse = event.AddListener([&](int depth) {
        depths.push_back(depth);
        if (depth < 2) {
            event.Invoke(depth + 1);
        }
    });
    const Subscription clear = event.AddListener([&](int depth) {
        depths.push_back(100 + depth);
        if (depth == 0) {
            event.RemoveAllListeners();
        }
    });
    event.Invoke(0);
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 102, 101, 100}));
    EXPECT_EQ(event.ListenerCount(), 0u);
    EXPECT_FALSE(recurse.IsActive());
}

class Display : public Behaviour {};

TEST(EventTest, OwnerBoundListenerStopsWithItsComponent) {
    Runtime runtime;
    Event<> moved;
    int calls = 0;
    Display& display = GameObject::Create("display").AddComponent<Display>();
    // No Subscription is kept here: the display passed as owner decides how long the listener
    // stays.
    moved.AddListener(display, [&] { ++calls; });
    moved.Invoke();
    Destroy(display);
    moved.Invoke(); // skipped from the Destroy call on, before the memory goes
    EXPECT_EQ(moved.ListenerCount(), 0u);
    moved.AddListener(display, [&] { ++calls; }); // a destroyed owner adds nothing
    EXPECT_EQ(moved.ListenerCount(), 0u);
    // Running a frame lets the destroyed component really go, so the Invoke after it shows that
    // the event no longer reaches for it.
    runtime.RunFrame();
    moved.Invoke();
    EXPECT_EQ(calls, 1);
}

} // namespace
