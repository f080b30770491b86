/*
 * Checks when references to a destroyed object turn false: once the queue has run after Destroy,
 * at once after DestroyImmediate. The probe's destructor adds to an int that the test owns, so the
 * count can still be read when the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/Object.h"

namespace {

struct Probe : engine::Object {
    explicit Probe(int* destroyed) : destroyed(destroyed) {}
    ~Probe() override { ++*destroyed; }
    int* destroyed;
};

TEST(ObjectTest, DeferredDestructionLeavesRefsAbsentAfterTheQueueRuns) {
    int destroyed = 0;
    engine::Ref<Probe> probe = engine::New<Probe>(&destroyed);
    // Only the probe's own pointer goes to Destroy, yet this second reference of the base type
    // must turn false with it.
    engine::Ref<engine::Object> asBase = probe;
    ASSERT_TRUE(probe);

    engine::Object::Destroy(probe.Get());
    engine::Object::Destroy(probe.Get());  // twice is harmless
    EXPECT_TRUE(probe) << "still alive until the frame ends";
    EXPECT_TRUE(probe->IsDestroying());

    engine::Object::ProcessDestroyQueue();
    EXPECT_FALSE(probe);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(destroyed, 1);
    engine::Object::DestroyImmediate(probe.Get());  // null through the Ref: harmless
}

TEST(ObjectTest, ReusedSlotDoesNotReviveOldRefs) {
    int destroyed = 0;
    engine::Ref<Probe> first = engine::New<Probe>(&destroyed);
    engine::Object::DestroyImmediate(first.Get());
    engine::Ref<Probe> second = engine::New<Probe>(&destroyed);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_NE(first, second);
    engine::Object::DestroyImmediate(second.Get());
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
