/*
 * Schedules delayed calls on a Behaviour and checks when they run, how they are cancelled and what
 * ends them. Each call records its label and frame number, so the expectations pin down both order
 * and timing at 60 frames a second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"

namespace {

using testing::ElementsAre;

class InvokeTest : public testing::Test {
protected:
    engine::Behaviour* Make() { return engine::New<engine::GameObject>("caller")->AddComponent<engine::Behaviour>(); }
    // The label is captured by value because the call runs long after this function has returned.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
    }
    // Declared before host and therefore destroyed after it, so the list outlives the host whose
    // calls write to it.
    std::vector<std::string> calls;
    engine::TestHost host;
};

TEST_F(InvokeTest, CallsRunWhenTheirTimeComesInOrderOfDueTime) {
    engine::Behaviour* b = Make();
    b->Invoke("late", Note("late"), 0.5f);
    b->Invoke("early", Note("early"), 0.1f);
    b->Invoke("now", Note("now"), 0);
    EXPECT_TRUE(b->IsInvoking("late"));
    EXPECT_FALSE(b->IsInvoking("other"));
    host.RunFrames(30);
    // Scheduled in the reverse order of running: no delay gives frame 1, 0.1 s frame 6 and 0.5 s
    // frame 30.
    EXPECT_THAT(calls, ElementsAre("now@1", "early@6", "late@30"));
    EXPECT_FALSE(b->IsInvoking());
}

TEST_F(InvokeTest, CancelByNameLeavesTheOthers) {
    engine::Behaviour* b = Make();
    b->Invoke("timeout", Note("timeout"), 0.2f);
    b->Invoke("timeout", Note("timeout again"), 0.3f);
    b->Invoke("other", Note("other"), 0.2f);
    // One cancel drops both calls that share the name.
    b->CancelInvoke("timeout");
    EXPECT_FALSE(b->IsInvoking("timeout"));
    EXPECT_TRUE(b->IsInvoking());
    host.RunFor(1);
    EXPECT_THAT(calls, ElementsAre("other@12"));
}

TEST_F(InvokeTest, CancelAllAndACallThatCancelsALaterOne) {
    engine::Behaviour* b = Make();
    b->Invoke("first", [&] { b->CancelInvoke("second"); calls.push_back("first"); }, 0.1f);
    b->Invoke("second", Note("second"), 0.1f);
    host.RunFor(0.2f);
    EXPECT_THAT(calls, ElementsAre("first")) << "cancelled within the same pass";

    b->Invoke("a", Note("a"), 0.1f);
    b->CancelInvoke();
    host.RunFor(0.2f);
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST_F(InvokeTest, CallsGoOnWhileInactiveAndDieWithTheirOwner) {
    engine::Behaviour* inactive = Make();
    inactive->Invoke("x", Note("inactive"), 0.1f);
    inactive->gameObject()->SetActive(false);
    engine::Behaviour* doomed = Make();
    doomed->Invoke("y", Note("doomed"), 0.1f);
    // Takes effect at the end of frame 1, well before the call would be due in frame 6.
    engine::Object::Destroy(doomed->gameObject());
    host.RunFor(0.5f);
    EXPECT_THAT(calls, ElementsAre("inactive@6"));
}

}  // namespace
