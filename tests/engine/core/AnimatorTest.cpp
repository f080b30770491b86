/*
 * Checks that an Animator's bool flags can be read before they are set, and that its change event
 * fires with the name and new value just when a set alters what GetBool would return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"

namespace {

using namespace engine;

TEST(AnimatorTest, FlagsReadFalseUntilSetAndRaiseOnlyChanges) {
    TestHost host;
    auto go = New<GameObject>("Tool");
    auto* animator = go->AddComponent<Animator>();
    std::vector<std::string> heard;
    animator->onBoolChanged.Add([&](const std::string& name, bool on) { heard.push_back(name + (on ? "+" : "-")); });
    EXPECT_FALSE(animator->GetBool("RunScale"));
    animator->SetBool("RunScale", false);  // unset reads false: no change
    animator->SetBool("RunScale", true);
    animator->SetBool("RunScale", true);
    animator->SetBool("On", true);
    animator->SetBool("RunScale", false);
    EXPECT_TRUE(animator->GetBool("On"));
    EXPECT_FALSE(animator->GetBool("RunScale"));
    // Five sets but three entries: the two repeated values are not raised.
    EXPECT_EQ(heard, (std::vector<std::string>{"RunScale+", "On+", "RunScale-"}));
}

}  // namespace
