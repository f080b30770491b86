#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AllocationCount.h"
#include "engine/core/Event.h"

namespace {

using engine::Event;

// What listeners do to the event while it is raised, and what that raise and the next one hear.
TEST(EventTest, ListenersChangingTheListDuringARaise) {
    Event<int> event;
    std::vector<std::string> heard;
    int second = 0;
    int added = 0;
    event.Add([&](int n) { heard.push_back("first " + std::to_string(n)); });
    second = event.Add([&](int n) {
        heard.push_back("second " + std::to_string(n));
        event.Remove(second);  // itself: it finishes this call and is not heard again
        added = event.Add([&](int m) { heard.push_back("added " + std::to_string(m)); });
    });
    const int third = event.Add([&](int n) { heard.push_back("third " + std::to_string(n)); });
    event.Add([&](int n) {
        heard.push_back("fourth " + std::to_string(n));
        if (n == 1) event.Remove(third);  // already called in this raise
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "third 1", "fourth 1", "first 2", "fourth 2",
                                               "added 2"}));
    EXPECT_GT(added, 0);

    // A listener removing one that comes later in the same raise silences it at once.
    Event<> later;
    int laterCalls = 0, lateId = 0;
    later.Add([&] { later.Remove(lateId); });
    lateId = later.Add([&] { ++laterCalls; });
    later.Invoke();
    EXPECT_EQ(laterCalls, 0);
    EXPECT_FALSE(later.Empty());  // the first listener stays
}

TEST(EventTest, AListenerDestroyingTheOwnerEndsTheRaiseAndANestedRaiseHearsNewListeners) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int after = 0;
    owner->changed.Add([&] { owner.reset(); });
    owner->changed.Add([&] { ++after; });
    owner->changed.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 0);

    Event<> event;
    int inner = 0, depth = 0;
    event.Add([&] {
        if (depth++ > 0) return;
        event.Add([&] { ++inner; });
        event.Invoke();  // the nested raise hears the new listener, the outer one does not
    });
    event.Invoke();
    EXPECT_EQ(inner, 1);
}

TEST(EventTest, ClearDuringARaiseAndCopiesKeepOnlyLiveListeners) {
    Event<> event;
    int calls = 0;
    event.Add([&] { event.Clear(); });
    event.Add([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(event.Empty());

    Event<> source;
    const int gone = source.Add([&] { calls += 10; });
    source.Add([&] { ++calls; });
    source.Remove(gone);
    Event<> copy(source);
    copy.Invoke();
    EXPECT_EQ(calls, 1);
}

// The frame loop raises its hooks every display frame.
TEST(EventTest, RaisingAllocatesNothing) {
    Event<int> event;
    int sum = 0;
    std::string big(64, 'x');  // a listener too large for the function's own storage
    event.Add([&sum, big](int n) { sum += n + static_cast<int>(big.size()); });
    event.Add([&sum](int n) { sum += n; });
    event.Invoke(0);
    enginetest::StartCountingAllocations();
    for (int i = 0; i < 10; ++i) event.Invoke(1);
    EXPECT_EQ(enginetest::StopCountingAllocations(), 0);
    EXPECT_EQ(sum, 64 + 10 * 66);
}

}  // namespace
