#include <gtest/gtest.h>

#include <chrono>

#include "gif/LoopkitDeWorker.h"

namespace {

// Decode passes run on detached threads. One still running when the test process exits races the
// leak check, which stops every thread and can stall behind one caught inside the allocator; so the
// process waits for them, and a pass that never ends is a failure of its own.
class DecodePassesDrained : public testing::Environment {
public:
    void TearDown() override {
        EXPECT_TRUE(LoopkitDeWorker::WaitForIdle(std::chrono::seconds(30))) << "a decode pass never ended";
    }
};

[[maybe_unused]] testing::Environment* const g_Drained = testing::AddGlobalTestEnvironment(new DecodePassesDrained);

}  // namespace
