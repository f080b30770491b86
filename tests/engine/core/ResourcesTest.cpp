/*
 * Follows a path from registration to a built object tree. SetUp stores a builder for a dialog
 * with one button, Load hands back the template for that path, and Instantiate runs the builder
 * and places the result under an optional parent. The recorders in the tree write their hooks to
 * the shared HookLog, which is how the tests see when Awake ran relative to the build.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/Resources.h"
#include "engine/host/TestHost.h"
#include "HookLog.h"

namespace {

using enginetest::HookLog;
using enginetest::MakeRecorder;
using enginetest::Recorder;
using testing::ElementsAre;

class ResourcesTest : public testing::Test {
protected:
    // The log is shared by the tests, so entries left by an earlier one would break the exact
    // match on hook order.
    void SetUp() override {
        HookLog().clear();
        engine::Resources::Register("Prefabs/Dialog", [] {
            Recorder* root = MakeRecorder("Dialog");
            root->label = "from the template";
            MakeRecorder("Button", root->transform())->label = "button";
            root->transform()->localPosition({1, 2, 0});
            return engine::Ref<engine::GameObject>(root->gameObject());
        });
    }
    engine::TestHost host;
};

TEST_F(ResourcesTest, InstantiateBuildsTheTreeUnderItsParentBeforeAnyAwake) {
    engine::Ref<engine::GameObject> canvas = engine::New<engine::GameObject>("Canvas");
    canvas->transform()->localPosition({100, 0, 0});
    const engine::Template* dialog = engine::Resources::Load("Prefabs/Dialog");
    ASSERT_NE(dialog, nullptr);

    engine::Ref<engine::GameObject> made = engine::Instantiate(dialog, canvas->transform());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->transform()->parent(), canvas->transform());
    EXPECT_FLOAT_EQ(made->transform()->position().x, 101) << "local pose of the template kept";
    // ElementsAre demands the whole log in this order: the parent gets both of its hooks before
    // the child gets its first.
    EXPECT_THAT(HookLog(), ElementsAre("Dialog:Awake", "Dialog:OnEnable", "Button:Awake", "Button:OnEnable"));
    // The builder assigns label only after MakeRecorder has returned, so an Awake run during the
    // build would have captured an earlier value.
    EXPECT_EQ(made->GetComponent<Recorder>()->awakeLabel, "from the template");
    EXPECT_EQ(made->GetComponentsInChildren<Recorder>()[1]->awakeLabel, "button");

    engine::Ref<engine::GameObject> second = engine::Instantiate(dialog, canvas->transform());
    EXPECT_NE(second, made);
    EXPECT_EQ(canvas->transform()->childCount(), 2);
}

TEST_F(ResourcesTest, UnknownPathAndEmptyTemplatesGiveNothing) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load("Prefabs/Missing"), nullptr);
    EXPECT_FALSE(engine::Instantiate(nullptr));
    // A builder may return an empty Ref; Instantiate then gives an empty one too and logs the
    // path.
    engine::Resources::Register("Prefabs/Empty", [] { return engine::Ref<engine::GameObject>(); });
    EXPECT_FALSE(engine::Instantiate(engine::Resources::Load("Prefabs/Empty")));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Prefabs/Empty"));
}

TEST_F(ResourcesTest, RegisteringAgainReplacesTheBuilderBehindTheSameTemplate) {
    const engine::Template* before = engine::Resources::Load("Prefabs/Dialog");
    engine::Resources::Register("Prefabs/Dialog", [] { return engine::New<engine::GameObject>("Replacement"); });
    EXPECT_EQ(engine::Resources::Load("Prefabs/Dialog"), before);
    EXPECT_EQ(engine::Instantiate(before)->Name(), "Replacement");
}

}  // namespace
