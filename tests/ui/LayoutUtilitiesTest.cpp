/*
 * Checks the components and helpers that size and place UI rectangles from the screen, a picture,
 * a parent or a grid container. The tests build a canvas with TopCanvas, hang rectangles under it
 * with Rect, set a component's fields and then run frames or call SetUI so that the layout is
 * applied. Expected sizes are in canvas units, which are screen pixels divided by the canvas
 * scale. Screen and input state is global, so it is reset to keep one test from affecting the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/DGridLayoutGroup.h"
#include "ui/DTopCanvas.h"
#include "ui/DTransformRectStretch.h"
#include "ui/DUIObjectPosition.h"
#include "ui/DUIObjectSize.h"
#include "ui/RectTransformUtil.h"

namespace {

using namespace engine;

class LayoutUtilitiesTest : public ::testing::Test {
protected:
    // The resolution set by TopCanvas does not belong to the fixture's objects, so it is put back
    // here.
    void TearDown() override { Screen::Reset(); }
    // A top canvas whose units are scale screen pixels.
    RectTransform* TopCanvas(int width, int height, float scale) {
        Screen::SetResolution(width, height);
        auto go = New<GameObject>("TopCanvas", std::make_unique<RectTransform>());
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>()->scaleFactor(scale);
        go->AddComponent<DTopCanvas>();
        // One frame lets the canvas components take effect before the caller adds children that
        // are measured against the canvas.
        host.RunFrames(1);
        return static_cast<RectTransform*>(go->transform());
    }
    // A null parent leaves the rectangle at the root. The scene keeps the object after the local
    // handle is gone, so callers can hold the plain pointer.
    RectTransform* Rect(const char* name, Transform* parent, Vector2 size) {
        auto go = New<GameObject>(name, std::make_unique<RectTransform>());
        auto* rt = static_cast<RectTransform*>(go->transform());
        if (parent) rt->SetParent(parent, false);
        rt->sizeDelta(size);
        return rt;
    }
    TestHost host;
};

TEST_F(LayoutUtilitiesTest, PositionRateIsAFractionOfTheHalfScreenInCanvasUnits) {
    RectTransform* canvas = TopCanvas(1080, 1920, 1.5f);
    RectTransform* rt = Rect("Badge", canvas, {50, 50});
    // Starts anchored at a corner, so the last check can tell that the component moved the
    // anchors.
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    DUIObjectPosition* position = rt->gameObject()->AddComponent<DUIObjectPosition>();
    position->m_PositionRateX = 0.5f;
    position->m_PaddingX = 10;
    position->m_PositionRateY = -1;
    host.RunFrames(1);
    // The canvas is 1080 / 1.5 = 720 units wide: half of that times 0.5 is 180, plus padding 10
    // gives 190. Vertically 1920 / 1.5 = 1280, and half of it times -1 is -640.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 190);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -640);
    EXPECT_EQ(rt->anchorMin(), (Vector2{0.5f, 0.5f})) << "forced to the parent's centre";
}

TEST_F(LayoutUtilitiesTest, ScreenRateSizesFollowTheSquareRuleAndRestoreTheFirstSize) {
    struct Case {
        float rateX, rateY;
        DUIObjectSize::ConstraintSquare square;
        Vector2 expected;
    };
    using Square = DUIObjectSize::ConstraintSquare;
    // On the 1000 x 2000 canvas, rates 0.5 and 0.25 both give 500, so the two square rules agree;
    // rates 0.5 and 0.5 give 500 and 1000, and the rules pick different sides. A rate of 0 leaves
    // that axis at the size the rectangle already had, here 20 or 30.
    const Case cases[] = {
        {0.5f, 0.25f, Square::Square_SmallerLength, {500, 500}},
        {0.5f, 0.25f, Square::Square_BiggerLength, {500, 500}},
        {0.5f, 0.5f, Square::Square_SmallerLength, {500, 500}},
        {0.5f, 0.5f, Square::Square_BiggerLength, {1000, 1000}},
        {0.5f, 0.5f, Square::None, {500, 1000}},
        {0.5f, 0, Square::None, {500, 30}},
        {0, 0, Square::None, {20, 30}},
    };
    RectTransform* canvas = TopCanvas(1000, 2000, 1);
    for (const Case& c : cases) {
        RectTransform* rt = Rect("Sized", canvas, {20, 30});
        DUIObjectSize* size = rt->gameObject()->AddComponent<DUIObjectSize>();
        size->m_FillRateX = c.rateX;
        size->m_FillRateY = c.rateY;
        size->m_Square = c.square;
        host.RunFrames(1);
        EXPECT_EQ(rt->sizeDelta(), c.expected) << c.rateX << " " << c.rateY << " " << static_cast<int>(c.square);
    }

    RectTransform* rt = Rect("Again", canvas, {20, 30});
    DUIObjectSize* size = rt->gameObject()->AddComponent<DUIObjectSize>();
    size->m_FillRateX = 0.1f;
    // Sizing waits this many seconds: two frames are too short, and after a further 0.5 s the
    // width is 0.1 * 1000 = 100.
    size->m_StartDelay = 0.5f;
    host.RunFrames(2);
    EXPECT_EQ(rt->sizeDelta(), (Vector2{20, 30})) << "still waiting";
    host.RunFor(0.5f);
    EXPECT_EQ(rt->sizeDelta(), (Vector2{100, 30}));
    // With both rates at 0, SetUI goes back to the remembered 20 x 30 instead of staying at the
    // current 100 x 30.
    size->m_FillRateX = 0;
    size->SetUI();
    EXPECT_EQ(rt->sizeDelta(), (Vector2{20, 30})) << "the size first seen comes back";
}

TEST_F(LayoutUtilitiesTest, ProportionalFillKeepsThePictureRatioAndCapsToTheFill) {
    RectTransform* canvas = TopCanvas(1000, 2000, 1);
    RectTransform* rt = Rect("Picture", canvas, {10, 10});
    // The picture is twice as wide as it is high, and this ratio decides the side that has no rate
    // of its own.
    Ref<Texture2D> texture = New<Texture2D>(200, 100);
    RawImage* raw = rt->gameObject()->AddComponent<RawImage>();
    raw->texture(texture.Get());
    DUIObjectPosition* p = rt->gameObject()->AddComponent<DUIObjectPosition>();
    p->m_EnablePosition = false;
    p->m_EnableFillRate = true;
    p->m_Proportional = true;
    p->m_FillRateY = 0.5f;
    p->m_FillRateX = 0;
    host.RunFrames(1);
    // The height is 0.5 * 2000 = 1000 and the ratio makes the width 2000. That is wider than the
    // canvas, as no X rate or cap is set yet.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{2000, 1000}));
    p->m_FillRateX = 0.5f;
    p->m_ConstraintWH = true;
    p->SetUI();
    // The width 0.5 * 1000 = 500 leads to a height of 250, which is under the 1000 that the Y rate
    // allows.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{500, 250})) << "width first, then no cap needed";
}

TEST_F(LayoutUtilitiesTest, GridFitsCellsToTheContainerAndRaisesThemToTheMinimum) {
    RectTransform* canvas = TopCanvas(1000, 2000, 1);
    RectTransform* viewport = Rect("Viewport", canvas, {700, 900});
    RectTransform* container = Rect("Container", viewport, {700, 900});
    GridLayoutGroup* grid = container->gameObject()->AddComponent<GridLayoutGroup>();
    grid->padding({10, 10, 0, 0});
    grid->spacing({20, 20});
    grid->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    DGridLayoutGroup* fitter = container->gameObject()->AddComponent<DGridLayoutGroup>();
    fitter->m_ViewportRect = viewport;
    for (int i = 0; i < 5; ++i) Rect("Cell", container, {100, 120});
    host.RunFrames(2);
    // Two cells share a line: 700 less 20 of padding and one gap of 20 leaves 660, or 330 per
    // cell.
    EXPECT_FLOAT_EQ(fitter->cellSize.x, 330);
    EXPECT_FLOAT_EQ(fitter->cellSize.y, 120) << "the first child's height";
    // Two gaps of 20 and three lines of 120 make 400; the vertical padding is 0.
    EXPECT_FLOAT_EQ(fitter->rectSize.y, 0 + 2 * 20 + 0 + 120 * 3) << "five children make three lines";
    EXPECT_EQ(container->anchorMin(), (Vector2{0, 1}));

    // This is the number of cells across. 20 of them need 20 of padding and 19 gaps of 20, which
    // is the 400 taken from 700; the 15 left per cell is below the minimum of 64.
    fitter->m_GridRow = 20;
    host.RunFrames(1);
    EXPECT_FLOAT_EQ(fitter->cellSize.x, 64) << "(700 - 400) / 20 is raised to the minimum";
}

TEST_F(LayoutUtilitiesTest, PointerAtTheCentreIsTheOriginAndStretchFillsTheParent) {
    // Scale 2 makes the canvas 500 x 1000 units, so the top right corner of the screen is (250,
    // 500) from its centre.
    RectTransform* canvas = TopCanvas(1000, 2000, 2);
    InputSystem::Reset();
    InputSystem::MouseMove({500, 1000});
    host.RunFrames(1);
    EXPECT_EQ(RectTransformUtil::MousePointToAnchoredPosition(canvas), (Vector3{0, 0, 0}));
    InputSystem::MouseMove({1000, 2000});
    host.RunFrames(1);
    EXPECT_EQ(RectTransformUtil::MousePointToAnchoredPosition(canvas), (Vector3{250, 500, 0}));
    InputSystem::Reset();

    RectTransform* parent = Rect("Parent", canvas, {300, 200});
    RectTransform* child = Rect("Child", parent, {10, 10});
    child->anchoredPosition({40, 40});
    DTransformRectStretch::SetStretch(child);
    EXPECT_EQ(child->rect(), parent->rect());
    // The margins come in the order left, right, top, bottom. Right and top turn negative in
    // offsetMax because they pull the upper right corner inwards.
    DTransformRectStretch::SetStretch(child, 5, 10, 15, 20);
    EXPECT_EQ(child->offsetMin(), (Vector2{5, 20}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-10, -15}));

    DTransformRectStretch* stretch = parent->gameObject()->AddComponent<DTransformRectStretch>();
    // Switched off while the list is filled, because the stretching runs on being enabled. The
    // child still has the margins from the call above, so matching the parent again shows that the
    // component did the work; the null entry is skipped.
    stretch->enabled(false);
    stretch->m_RectTransforms = {child, nullptr};
    stretch->enabled(true);
    EXPECT_EQ(child->rect(), parent->rect());
    host.RunFrames(1);
    EXPECT_EQ(parent->GetComponent<DTransformRectStretch>(), nullptr) << "removes itself when done";
}

}  // namespace
