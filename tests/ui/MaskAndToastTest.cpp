/*
 * Covers two overlays: a screen mask that swallows touches around an optional hole, and a short
 * message bubble that slides and fades. The mask has one child per blocking strip, and Parts reads
 * these back as plain rectangles for comparison. Both overlays can destroy themselves after a
 * time, so the tests advance the host's clock and then check an engine::Ref. Mask parts are
 * measured from the lower left corner of the screen, bubbles from its centre.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "ui/DBlockLayer.h"
#include "ui/DBlockLayerComponent.h"
#include "ui/DBubbleMessage.h"
#include "ui/DialogTestScene.h"

namespace {

using engine::Rect;

// Turns each child's centre and size into a rectangle given by its lower left corner: centre (740,
// 960) with size 680 x 1920 becomes {400, 0, 680, 1920}. The checks inside do not stop the
// function, so a wrong child still appears in the result.
std::vector<Rect> Parts(DBlockLayer* mask) {
    std::vector<Rect> parts;
    for (int i = 0; i < mask->transform()->childCount(); ++i) {
        auto* rt = static_cast<engine::RectTransform*>(mask->transform()->GetChild(i));
        EXPECT_EQ(rt->Name(), "BlockLayer");
        EXPECT_NE(rt->gameObject()->GetComponent<DBlockLayerComponent>(), nullptr);
        const engine::Vector2 c = rt->anchoredPosition(), size = rt->sizeDelta();
        parts.push_back({c.x - size.x / 2, c.y - size.y / 2, size.x, size.y});
    }
    return parts;
}

struct MaskCase {
    const char* name;
    Rect hole;
    std::vector<Rect> parts;
};

TEST(DBlockLayerTest, PartsAroundTheHole) {
    uitest::DialogScene s;
    // Parts are expected in the order left, right, above, below. The side strips run the full
    // height and the other two are as wide as the hole: for {100, 200, 300, 400} the right strip
    // starts at 400 and is 1080 - 400 = 680 wide, and the upper one starts at 600 and is 1320
    // high. The hole is cut to the screen, and strips without area are left out.
    const std::vector<MaskCase> cases = {
        {"no hole", {0, 0, 0, 0}, {{0, 0, 1080, 1920}}},
        {"hole inside",
         {100, 200, 300, 400},
         {{0, 0, 100, 1920}, {400, 0, 680, 1920}, {100, 600, 300, 1320}, {100, 0, 300, 200}}},
        {"clipped on the left", {-50, 200, 150, 400}, {{100, 0, 980, 1920}, {0, 600, 100, 1320}, {0, 0, 100, 200}}},
        {"touching the right edge", {980, 200, 100, 400}, {{0, 0, 980, 1920}, {980, 600, 100, 1320}, {980, 0, 100, 200}}},
        {"outside", {2000, 200, 100, 100}, {{0, 0, 1080, 1920}}},
        {"covering everything", {0, 0, 1080, 1920}, {}},
    };
    for (const MaskCase& c : cases) {
        DBlockLayer* mask = DBlockLayer::CreateScreenBlockingMask(s.top->transform(), c.hole, {0, 0, 0, 0});
        EXPECT_EQ(Parts(mask), c.parts) << c.name;
        // Exit and one frame clear this mask away before the next case builds its own.
        mask->Exit();
        s.host.RunFrames(1);
    }
}

TEST(DBlockLayerTest, SwallowsTouchesUntilItsTimeRunsOut) {
    uitest::DialogScene s;
    engine::RectTransform* buttonRect = s.Panel("Under", s.root, {200, 200});
    int clicks = 0;
    buttonRect->gameObject()->AddComponent<engine::Button>()->onClick().AddListener([&] { ++clicks; });
    DBlockLayer* mask = DBlockLayer::CreateScreenBlockingMask(s.top->transform(), {0, 0, 0, 0});
    engine::Ref<DBlockLayer> ref(mask);
    mask->SetDestroyTime(0.5f);
    engine::InputScript::Tap({540, 960});
    s.host.RunFrames(3);
    EXPECT_EQ(clicks, 0);
    // Together with the 3 frames above this passes the 0.5 s limit. The later tap reaches the same
    // button, so it was the mask that held the first one back.
    s.host.RunFor(0.5f);
    EXPECT_FALSE(ref);
    engine::InputScript::Tap({540, 960});
    s.host.RunFrames(3);
    EXPECT_EQ(clicks, 1);

    DBlockLayer* kept = DBlockLayer::CreateScreenBlockingMask(s.top->transform(), {0, 0, 0, 0});
    engine::Ref<DBlockLayer> keptRef(kept);
    // A time of -1 sets no limit: the mask is still there after 2 s.
    kept->SetDestroyTime(-1);
    s.host.RunFor(2);
    EXPECT_TRUE(keptRef);
}

engine::Transform* Target(uitest::DialogScene& s, engine::Vector2 at) {
    return uitest::MakeRect("Target", s.root, {10, 10}, at);
}

TEST(DBubbleMessageTest, SizesKeepsInsideAndSlidesTowardsTheMiddle) {
    uitest::DialogScene s;
    DBubbleMessage* toast = DBubbleMessage::ShowBubble("Saved", Target(s, {0, -300}));
    const float h = toast->label_Message->LabelHeight();
    // The label keeps the default width of 300 and is 10 higher than its text. The background adds
    // 20 on both axes.
    EXPECT_EQ(toast->label_Message->title->rectTransform()->sizeDelta(), engine::Vector2(300, h + 10));
    EXPECT_EQ(toast->image_Background->rectTransform()->sizeDelta(), engine::Vector2(320, h + 30));
    const float startY = -300;  // the target's place; the fade's first step already moved a little
    // Long enough for the slide to end. It covers the label height plus the fifth argument, which
    // adds nothing by default: up for a target below the middle, down for one above.
    s.host.RunFor(0.6f);
    EXPECT_NEAR(toast->transform()->localPosition().y, startY + h, 1e-3) << "lower half: up";

    DBubbleMessage* upper = DBubbleMessage::ShowBubble("Hint", Target(s, {0, 300}), 3, 300, 20);
    const float upperStart = 300;
    s.host.RunFor(0.6f);
    EXPECT_NEAR(upper->transform()->localPosition().y, upperStart - upper->label_Message->LabelHeight() - 20, 1e-3);

    DBubbleMessage* right = DBubbleMessage::ShowBubble("Edge", Target(s, {530, 0}));
    // The bubble is 320 wide, so its centre stops at 540 - 160 = 380 although the target is at
    // 530. No frame has run yet, so the limit is applied while the bubble is made.
    EXPECT_NEAR(right->transform()->localPosition().x, 540 - 160, 1e-3);
    DBubbleMessage* left = DBubbleMessage::ShowBubble("Edge", Target(s, {-530, 0}), 3, 300, 0, false);
    EXPECT_NEAR(left->transform()->localPosition().x, 160 - 540, 1e-3);
    const engine::Vector3 fixed = left->transform()->localPosition();
    s.host.RunFor(0.6f);
    EXPECT_EQ(left->transform()->localPosition(), fixed) << "no move animation";
}

TEST(DBubbleMessageTest, LivesFourSecondsAndNarrowCanvasesCapTheWidth) {
    uitest::DialogScene s(300, 600);
    engine::Ref<DBubbleMessage> toast(DBubbleMessage::ShowBubble("Hello", Target(s, {0, 0})));
    // The default width of 300 does not fit a canvas that is itself 300 wide, so the label is cut
    // to 288.
    EXPECT_EQ(toast->label_Message->title->rectTransform()->sizeDelta().x, 288);
    // The checks lie on both sides of 4 s: at 3.9 s the bubble is there and not fully faded, at
    // 4.1 s it is gone.
    s.host.RunFor(3.9f);
    EXPECT_TRUE(toast);
    EXPECT_GT(toast->image_Background->color().a, 0);
    s.host.RunFor(0.2f);
    EXPECT_FALSE(toast);
}

}  // namespace
