/*
 * Plays scripted pointer drags against two drag components and checks a helper that keeps a rect
 * inside its parent. InputScript holds the pointer's path and the host's frames play it, so each
 * test runs a few frames more than the drag lasts to let the release arrive. DDraggableUI answers
 * only to a press on the target itself. DDraggableUIAdvanced also takes presses on its children,
 * tells taps from drags, and respects masks and limits.
 */
#include <gtest/gtest.h>

#include "ui/DBlockLayerComponent.h"
#include "ui/DDraggableUI.h"
#include "ui/DDraggableUIAdvanced.h"
#include "ui/DUIBoundary.h"
#include "ui/UiToolkitScene.h"

namespace {

using engine::InputScript;
using engine::Vector2;
using engine::Vector3;

// The canvas is 400 x 300 screen pixels, its centre at (200, 150).
struct DragScene : uitest::ToolkitScene {
    // The target covers x 150 to 250 and y 100 to 200, with the child in front of it from 190 to
    // 210 and 140 to 160. A press at (200, 150) therefore hits the child, and one at (230, 150)
    // only the target.
    DragScene() {
        target = Panel("Target", root, {100, 100});
        child = Panel("Child", target, {20, 20});
    }
    Vector3 At() const { return target->position(); }
    engine::RectTransform* target;
    engine::RectTransform* child;
};

TEST(DraggableUITest, FollowsThePointerFromTheTargetOnly) {
    DragScene s;
    auto* drag = s.target->gameObject()->AddComponent<DDraggableUI>();
    int starts = 0, completes = 0;
    drag->SetOnDragStartCallback([&] { ++starts; });
    drag->SetOnDragCompleteCallback([&] { ++completes; });

    InputScript::Drag({{200, 150}, {240, 170}}, 4);  // the child lies in front at the centre
    s.host.RunFrames(8);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(s.At(), Vector3(200, 150, 0));

    InputScript::Drag({{230, 150}, {270, 170}}, 4);
    s.host.RunFrames(8);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    // The target moves by as much as the pointer, (40, 20), and does not jump its centre to it:
    // 200 + 40 = 240.
    EXPECT_NEAR(s.At().x, 240, 1e-3);
    EXPECT_NEAR(s.At().y, 170, 1e-3);
    EXPECT_FALSE(DDraggableUI::draggingGlobal);

    drag->m_LockY = true;
    // The target's centre is now (240, 170), so this press again misses the child. The 40 across
    // counts and the 70 down is ignored.
    InputScript::Drag({{260, 170}, {300, 100}}, 4);
    s.host.RunFrames(8);
    EXPECT_NEAR(s.At().x, 280, 1e-3);
    EXPECT_NEAR(s.At().y, 170, 1e-3) << "y locked";
}

TEST(DraggableUIAdvancedTest, ChildGraphicsReachTheTargetAndAShortPressIsATap) {
    DragScene s;
    auto* drag = s.target->gameObject()->AddComponent<DDraggableUIAdvanced>();
    int taps = 0;
    std::vector<bool> completes;
    drag->SetOnTapCallback([&] { ++taps; });
    // The completion callback runs for taps too, with false, so a user of it must look at the
    // argument.
    drag->SetOnDragCompleteCallback([&](bool dragged) { completes.push_back(dragged); });

    InputScript::Drag({{200, 150}, {210, 160}}, 6);  // 0.1 s: within the tap window
    s.host.RunFrames(10);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(completes, std::vector<bool>{false});
    EXPECT_EQ(s.At(), Vector3(200, 150, 0)) << "put back where it was pressed";

    // Held past the tap window, so the move of (60, 30) stays. The press is on the child and still
    // drags the target.
    InputScript::Drag({{200, 150}, {260, 180}}, 30);  // 0.5 s
    s.host.RunFrames(34);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(completes, (std::vector<bool>{false, true}));
    EXPECT_NEAR(s.At().x, 260, 1e-3);
    EXPECT_FALSE(DDraggableUIAdvanced::draggingGlobalObject);
}

TEST(DraggableUIAdvancedTest, AMaskInFrontStopsTheDrag) {
    DragScene s;
    s.target->gameObject()->AddComponent<DDraggableUIAdvanced>();
    // Covers the whole canvas and is created after the target, so it lies in front. The drag is
    // the same one that moved the target in the test above.
    engine::RectTransform* mask = s.Panel("Mask", s.root, {400, 300});
    mask->gameObject()->AddComponent<DBlockLayerComponent>();
    InputScript::Drag({{200, 150}, {260, 180}}, 30);
    s.host.RunFrames(34);
    EXPECT_EQ(s.At(), Vector3(200, 150, 0));
}

TEST(DraggableUIAdvancedTest, LimitsClampTheLocalPosition) {
    DragScene s;
    auto* drag = s.target->gameObject()->AddComponent<DDraggableUIAdvanced>();
    drag->m_EnableLeftBoundary = true;
    drag->m_LeftBoundary = 0;
    // Would take the local x from 0 to -50 without the limit.
    InputScript::Drag({{200, 150}, {150, 150}}, 30);
    s.host.RunFrames(34);
    EXPECT_NEAR(s.target->localPosition().x, 0, 1e-3) << "a limit cannot be negative";
}

TEST(UIBoundaryTest, PushesTheTargetBackInsideItsParent) {
    uitest::UiScene s;
    engine::RectTransform* boundary = uitest::MakeRect("Boundary", s.root, {100, 100});
    engine::RectTransform* target = uitest::MakeRect("Target", boundary, {40, 40}, {-70, 0});
    DUIBoundary::Set(target, boundary);
    // The boundary reaches from -50 to 50 and the target is 20 to each side of its centre, so the
    // leftmost allowed centre is -50 + 20 = -30.
    EXPECT_NEAR(target->anchoredPosition().x, -30, 1e-4) << "left edge on the boundary's";
    target->anchoredPosition({45, 75});
    // The margin of 5 applies across only: x ends at 50 - 5 - 20 = 25, and y at 50 - 20 = 30.
    DUIBoundary::Set(target, boundary, true, true, 5, 0);
    EXPECT_NEAR(target->anchoredPosition().x, 25, 1e-4);
    EXPECT_NEAR(target->anchoredPosition().y, 30, 1e-4);
    target->anchoredPosition({-70, 0});
    // With the first flag off the horizontal position is not corrected, although the target sticks
    // out on the left.
    DUIBoundary::Set(target, boundary, false, true);
    EXPECT_NEAR(target->anchoredPosition().x, -70, 1e-4);
}

}  // namespace
