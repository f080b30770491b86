/*
 * Moves a scroll view by scripted drags, by its normalized position and by a scrollbar, then reads
 * where the content ended up. The content is 300 high in a view of 100, so it travels 200: its y
 * is 0 at the top, where the normalized position is 1, and 200 at the bottom, where it is 0.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace {

using namespace engine;
using uitest::MakeRect;

// Input state and scripts are static, so they are cleared on both sides of a test to keep one drag
// from running on into the next.
struct ScrollScene : uitest::UiScene {
    ScrollScene() : UiScene(200, 200) {
        InputSystem::Reset();
        InputScript::Clear();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        New<GameObject>("EventSystem")->AddComponent<EventSystem>();
        view = MakeRect("View", root, {100, 100});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view, {100, 300});
        // Anchors and pivot on the top edge make anchoredPosition.y the distance scrolled. The
        // anchors span the view's width, so a sizeDelta of 0 in x means exactly as wide as the
        // view.
        content->anchorMin({0, 1});
        content->anchorMax({1, 1});
        content->pivot({0.5f, 1});
        content->sizeDelta({0, 300});
        content->anchoredPosition({0, 0});
        scroll->content(content);
        scroll->horizontal(false);
        scroll->onValueChanged().AddListener([this](Vector2 v) { last = v; ++changes; });
        host.RunFrames(1);
    }
    ~ScrollScene() {
        InputScript::Clear();
        InputSystem::Reset();
    }
    RectTransform* view;
    RectTransform* content;
    ScrollRect* scroll;
    Vector2 last{-1, -1};
    int changes = 0;
};

TEST(ScrollRectTest, DragMovesTheContentAndInertiaCarriesItOn) {
    ScrollScene s;
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    s.changes = 0;
    InputScript::Drag({{100, 80}, {100, 140}}, 6);
    // One frame more than the six given to the drag, so the release is handled too.
    s.host.RunFrames(7);
    const float released = s.content->anchoredPosition().y;
    EXPECT_GT(released, 40);
    EXPECT_GT(s.changes, 0);
    EXPECT_LT(s.last.y, 1);
    s.host.RunFrames(10);
    EXPECT_GT(s.content->anchoredPosition().y, released) << "inertia after the release";
    s.host.RunFor(3);
    // The far end is 300 - 100 = 200, with half a unit allowed for settling.
    EXPECT_LE(s.content->anchoredPosition().y, 200.5f) << "springs back inside the content";
}

TEST(ScrollRectTest, ClampedMovementStopsAtTheEndsAndNormalizedPositionMovesContent) {
    ScrollScene s;
    s.scroll->movementType(ScrollRect::MovementType::Clamped);
    InputScript::Drag({{100, 60}, {100, 55}, {100, 20}}, 4);  // pulls the top down: nothing above
    s.host.RunFrames(6);
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 1e-3f);

    s.scroll->verticalNormalizedPosition(0);
    EXPECT_NEAR(s.content->anchoredPosition().y, 200, 1e-3f);
    EXPECT_NEAR(s.last.y, 0, 1e-4f);

    RectTransform* track = MakeRect("Track", s.root, {10, 100}, {60, 0});
    Scrollbar* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->direction(Scrollbar::Direction::BottomToTop);
    s.scroll->verticalScrollbar(bar);
    // Halfway along the bar is half of the 200 units of travel.
    bar->value(0.5f);
    EXPECT_NEAR(s.content->anchoredPosition().y, 100, 1e-3f) << "the scrollbar drives the view";
}

}  // namespace
