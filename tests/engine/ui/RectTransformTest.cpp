/*
 * Checks rectangles inside a live scene, where parents, layout groups, the canvas and the screen
 * all have a say in them. Changes to a RectTransform show in the next read, while layout groups,
 * fitters and the canvas's own placement are settled by a frame or a forced canvas update. World
 * positions are in screen pixels with the origin at the lower left, so the expected corners can be
 * worked out by hand from the screen size. The last test looks at pixels to see graphics come and
 * go.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace {

using namespace engine;
using uitest::MakeRect;

TEST(RectTransformTest, ChildrenFollowTheirParentsSizeAndKeepTheirAnchoredPositions) {
    uitest::UiScene scene(400, 200);
    RectTransform* panel = MakeRect("Panel", scene.root, {200, 100});
    RectTransform* fill = uitest::Stretch(MakeRect("Fill", panel, {0, 0}));
    fill->offsetMin({10, 10});
    fill->offsetMax({-10, -10});
    RectTransform* corner = MakeRect("Corner", panel, {20, 20});
    corner->anchorMin({1, 1});
    corner->anchorMax({1, 1});
    corner->pivot({1, 1});
    corner->anchoredPosition({-5, -5});

    panel->sizeDelta({300, 150});
    // 300 less 10 on each side is 280, and 150 less the same is 130; around a centred pivot that
    // starts at (-140, -65).
    EXPECT_EQ(fill->rect(), (Rect{-140, -65, 280, 130}));
    Vector3 c[4];
    // Corners run from the lower left by way of the upper left, so index 1 is the upper left and
    // index 2 the upper right.
    corner->GetWorldCorners(c);
    // Panel centred at (200, 100), 300 x 150: its upper-right corner is (350, 175).
    EXPECT_EQ(c[2], (Vector3{345, 170, 0}));
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-5, -5}));

    // A move made on the plain transform (a tween) shows in the anchored position.
    corner->localPosition({100, 50, 0});
    // The anchor is the panel's upper-right corner, (150, 75) in the panel's space, so (100, 50)
    // is (-50, -25) away from it.
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-50, -25}));
    panel->sizeDelta({200, 100});
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-50, -25}));
    // The anchored position is what persists, not the local one: the corner is now at (100, 50),
    // and (-50, -25) from there is (50, 25).
    EXPECT_EQ(corner->localPosition(), (Vector3{50, 25, 0}));
}

TEST(RectTransformTest, ReparentingKeepsTheLayoutUnlessTheWorldPoseIsKept) {
    uitest::UiScene scene(400, 200);
    RectTransform* left = MakeRect("Left", scene.root, {100, 100}, {-100, 0});
    RectTransform* item = MakeRect("Item", nullptr, {10, 10}, {5, 5});
    item->SetParent(left, false);
    EXPECT_EQ(item->anchoredPosition(), (Vector2{5, 5}));
    // The left panel's centre is at 200 - 100 = 100 across and 100 up, and the item sits 5 further
    // each way. Without keeping the world pose, its anchored position carried over as it was.
    EXPECT_EQ(item->position(), (Vector3{105, 105, 0}));
    item->SetParent(scene.root, true);
    EXPECT_EQ(item->position(), (Vector3{105, 105, 0}));
    // This time the world position is kept, so the anchored one is recomputed from the root's
    // centre: 105 - 200 = -95 and 105 - 100 = 5.
    EXPECT_EQ(item->anchoredPosition(), (Vector2{-95, 5}));
}

TEST(RectTransformTest, LayoutGroupsAndFittersPlaceChildrenBeforeDrawing) {
    uitest::UiScene scene(400, 400);
    RectTransform* list = MakeRect("List", scene.root, {200, 10});
    VerticalLayoutGroup* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding({10, 10, 10, 10});
    group->spacing(5);
    // Leaves the rows at their preferred heights, which the sums below rely on.
    group->childForceExpandHeight(false);
    ContentSizeFitter* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) {
        // Starts at 1 x 1, so a width or height of any use can only have come from the group.
        rows[i] = MakeRect("Row", list, {1, 1});
        rows[i]->gameObject()->AddComponent<Image>();
        rows[i]->gameObject()->AddComponent<LayoutElement>()->preferredHeight(20.0f + 10 * i);
    }
    scene.host.RunFrames(1);
    // Padding, the rows of 20, 30 and 40 and two gaps make 120; the 10 the list was given is
    // replaced.
    EXPECT_FLOAT_EQ(list->rect().height, 10 + 20 + 5 + 30 + 5 + 40 + 10);
    EXPECT_FLOAT_EQ(rows[1]->rect().width, 180);
    Vector3 c[4];
    rows[1]->GetWorldCorners(c);
    // The list is centred on a 400 high screen and grows both ways from 200, so its top is at 260
    // and the second row's at 225.
    const float listTop = 200 + list->rect().height / 2;
    EXPECT_FLOAT_EQ(c[1].y, listTop - 10 - 20 - 5);
    EXPECT_FLOAT_EQ(c[1].x, 110);
}

TEST(RectTransformTest, AFittedGroupTakesTheHeightOfTextWrappedAtTheWidthItGivesIt) {
    uitest::UiScene scene(400, 400);
    RectTransform* panel = MakeRect("Panel", scene.root, {200, 10});
    VerticalLayoutGroup* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight(false);
    panel->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // A narrow start on purpose: text wrapped at 40 would be far taller than at 200, so a height
    // measured too early would show.
    RectTransform* body = MakeRect("Body", panel, {40, 10});
    Text* text = body->gameObject()->AddComponent<Text>();
    text->fontSize(20);
    text->text("Lumora keeps every picture you take and every loop you record");
    scene.host.RunFrames(1);
    // The width has to be settled first, as the preferred height depends on where the lines wrap.
    ASSERT_FLOAT_EQ(body->rect().width, 200);
    // Wrapped at 200, not at the 40 it had before the group widened it.
    EXPECT_FLOAT_EQ(panel->rect().height, text->preferredHeight());
}

// A root canvas is placed again only when its place changed; every way it can change is seen.
TEST(RectTransformTest, AScreenCanvasRootIsPlacedAgainWhateverMovedIt) {
    uitest::UiScene scene(400, 200);
    RectTransform* corner = MakeRect("Corner", scene.root, {20, 20});
    corner->anchorMin({1, 1});
    corner->anchorMax({1, 1});
    // Forces an update in place of a frame, then expects the root back at the centre of the
    // screen, unscaled and of the screen's size.
    auto expectPlaced = [&](Vector2 screen) {
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(scene.root->rect().size(), screen);
        EXPECT_EQ(scene.root->position(), (Vector3{screen.x / 2, screen.y / 2, 0}));
        EXPECT_EQ(scene.root->localScale(), (Vector3{1, 1, 1}));
        Vector3 c[4];
        corner->GetWorldCorners(c);
        // The corner's pivot is its centre and sits on the screen's upper-right corner, so half of
        // its 20 x 20 reaches 10 beyond.
        EXPECT_EQ(c[2], (Vector3{screen.x + 10, screen.y + 10, 0})) << "its children follow";
    };
    expectPlaced({400, 200});
    // This and the next two changes disturb the root itself, and each must be undone by the
    // update.
    scene.root->position({10, 20, 0});
    expectPlaced({400, 200});
    scene.root->localScale({2, 2, 2});
    expectPlaced({400, 200});
    scene.root->sizeDelta({50, 50});
    expectPlaced({400, 200});
    // Now the screen has changed, so the root must take the new size instead of going back to the
    // old one.
    engine::Screen::SetResolution(300, 600);
    expectPlaced({300, 600});
}

// Rectangles are cached; each change that decides one must show in the next read, also where the
// rectangle read is two levels below the change.
TEST(RectTransformTest, CachedRectanglesFollowEveryChangeThatDecidesThem) {
    struct Case {
        std::string change;
        std::function<void(uitest::UiScene&, RectTransform* panel, RectTransform* fill, RectTransform* other)> apply;
        Rect fillRect;
        // For "a new parent" the fill is 40 - 10 = 30 wide and 20 - 10 = 10 high, around a centre
        // at (130, 70), which puts its corner at (115, 65). With its anchor at half the panel, the
        // fill is 50 - 10 = 40 wide and its left edge does not move.
        Vector3 fillLowerLeft;  // world
    };
    // Screen 200 x 100; the panel 100 x 50 in its middle; fill stretched over the panel less 5 each
    // side; other 40 x 20 at (30, 20).
    const Case cases[] = {
        {"nothing", [](auto&, auto*, auto*, auto*) {}, {-45, -20, 90, 40}, {55, 30, 0}},
        {"the parent's size", [](auto&, RectTransform* panel, auto*, auto*) { panel->sizeDelta({120, 60}); },
         {-55, -25, 110, 50}, {45, 25, 0}},
        {"the parent moved", [](auto&, RectTransform* panel, auto*, auto*) { panel->anchoredPosition({10, 5}); },
         {-45, -20, 90, 40}, {65, 35, 0}},
        {"the child's anchor",
         [](auto&, auto*, RectTransform* fill, auto*) { fill->anchorMax({0.5f, 1}); },
         {-20, -20, 40, 40}, {55, 30, 0}},
        {"a new parent",
         [](auto&, auto*, RectTransform* fill, RectTransform* other) { fill->SetParent(other, false); },
         {-15, -5, 30, 10}, {-15 + 30 + 100, -5 + 20 + 50, 0}},
        {"the screen's size",
         [](uitest::UiScene& scene, auto*, auto*, auto*) {
             Screen::SetResolution(400, 300);
             // The frame places the root for the new size: its centre moves to (200, 150), so the
             // corner goes to (155, 130) while the local rectangle stays as it was.
             scene.host.RunFrames(1);
         },
         {-45, -20, 90, 40}, {155, 130, 0}},
        {"the canvas scale",
         [](uitest::UiScene& scene, RectTransform* panel, auto*, auto*) {
             // Stretched over the canvas, the panel depends on the scale. At factor 2 the 200 x
             // 100 screen is 100 x 50 units, so the fill's rectangle comes out as before, but its
             // inset of 5 units is now 10 pixels.
             panel->anchorMin({0, 0});
             panel->anchorMax({1, 1});
             panel->sizeDelta({0, 0});
             auto* scaler = scene.canvas->gameObject()->AddComponent<CanvasScaler>();
             scaler->scaleFactor(2);
             scene.host.RunFrames(1);
         },
         {-45, -20, 90, 40}, {10, 10, 0}},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no change builds on an earlier one.
        uitest::UiScene scene(200, 100);
        RectTransform* panel = MakeRect("Panel", scene.root, {100, 50});
        RectTransform* fill = uitest::Stretch(MakeRect("Fill", panel, {0, 0}));
        fill->offsetMin({5, 5});
        fill->offsetMax({-5, -5});
        RectTransform* other = MakeRect("Other", scene.root, {40, 20}, {30, 20});
        scene.host.RunFrames(1);
        Vector3 corners[4];
        fill->GetWorldCorners(corners);  // fills the cache
        ASSERT_EQ(fill->rect(), (Rect{-45, -20, 90, 40}));

        c.apply(scene, panel, fill, other);
        // Most cases run no frame before this, so the read itself has to notice that the cached
        // rectangle is out of date.
        EXPECT_EQ(fill->rect(), c.fillRect) << c.change;
        fill->GetWorldCorners(corners);
        EXPECT_EQ(corners[0], c.fillLowerLeft) << c.change;
    }
}

// The walks keep each object's graphics in a list; one added or removed after a frame was drawn
// shows, or goes, in the next.
TEST(RectTransformTest, AGraphicAddedOrRemovedAfterAFrameShowsInTheNext) {
    uitest::UiScene scene(40, 20);
    RectTransform* square = MakeRect("Square", scene.root, {20, 10});
    // Drawn once while the object has no graphic, so the Image added below has to get into a list
    // that was already in use.
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(20, 10), (Color32{0, 0, 0, 255}));

    Image* image = square->gameObject()->AddComponent<Image>();
    image->color(Color::red());
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(20, 10), (Color32{255, 0, 0, 255}));

    // Removes the Image only; the object stays in the scene and must simply stop drawing.
    Object::DestroyImmediate(image);
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(20, 10), (Color32{0, 0, 0, 255}));
}

}  // namespace
