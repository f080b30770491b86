/*
 * Tests the stacking of floating canvases and the lookup of the top canvas. Canvases enrol with
 * DCanvasLayerHandler, which numbers their sorting orders upwards from 100 and moves a tapped
 * canvas to the top. Taps come from InputScript and take effect as the host runs frames, through
 * the event system that the fixture creates. The list of enrolled canvases, the input state and
 * the screen are global, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/DCanvasLayerHandler.h"
#include "ui/DTopCanvas.h"

namespace {

using namespace engine;

class DCanvasLayerHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(300, 100);
        InputSystem::Reset();
        InputScript::Clear();
        // The static list outlives a test's objects. Canvases left in it would take the first
        // numbers and shift the orders expected below.
        DCanvasLayerHandler::handledCanvasList.clear();
        New<GameObject>("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        DCanvasLayerHandler::handledCanvasList.clear();
        InputScript::Clear();
        InputSystem::Reset();
        Screen::Reset();
    }
    // A canvas with one image at x (screen centre height).
    Canvas* FloatingCanvas(const char* name, float x) {
        auto go = New<GameObject>(name, std::make_unique<RectTransform>());
        Canvas* canvas = go->AddComponent<Canvas>();
        // Taps find the image through this raycaster; without one the canvas could not be hit.
        go->AddComponent<GraphicRaycaster>();
        auto image = New<GameObject>(std::string(name) + " Image", std::make_unique<RectTransform>());
        auto* rt = static_cast<RectTransform*>(image->transform());
        rt->SetParent(go->transform(), false);
        rt->sizeDelta({40, 40});
        // Positions count from the centre of the 300 wide screen: x = 50 becomes -100, and the 40
        // wide image covers 30 to 70. Canvases at 50, 150 and 250 therefore do not overlap, and a
        // tap hits just one.
        rt->anchoredPosition({x - 150, 0});
        image->AddComponent<Image>();
        return canvas;
    }
    TestHost host;
};

TEST_F(DCanvasLayerHandlerTest, EnrolmentNumbersFromTheBaseLayerAndNeedsAHandlerOrLeave) {
    Canvas* lonely = FloatingCanvas("Lonely", 20);
    lonely->sortingOrder(7);
    // With false, no handler is created. As there is none yet, the canvas is not enrolled and
    // keeps its own order of 7.
    DCanvasLayerHandler::iAddCanvas(lonely, false);
    EXPECT_TRUE(DCanvasLayerHandler::handledCanvasList.empty());
    EXPECT_EQ(lonely->sortingOrder(), 7);
    EXPECT_EQ(GameObject::Find("[DCanvasLayerHandler]"), nullptr);

    Canvas* a = FloatingCanvas("A", 50);
    Canvas* b = FloatingCanvas("B", 150);
    Canvas* c = FloatingCanvas("C", 250);
    DCanvasLayerHandler::iAddCanvas(a);
    DCanvasLayerHandler::iAddCanvas(b);
    DCanvasLayerHandler::iAddCanvas(c);
    // Enrolling b again must neither move it nor use up another number.
    DCanvasLayerHandler::iAddCanvas(b);
    EXPECT_NE(GameObject::Find("[DCanvasLayerHandler]"), nullptr);
    EXPECT_EQ(a->sortingOrder(), 100);
    EXPECT_EQ(b->sortingOrder(), 101);
    EXPECT_EQ(c->sortingOrder(), 102);

    // The tapped canvas takes the highest order and the others close the gap in their old
    // sequence: a goes from 100 to 102, b from 101 to 100, c from 102 to 101.
    InputScript::Tap({50, 50});
    host.RunFrames(3);
    EXPECT_EQ(a->sortingOrder(), 102);
    EXPECT_EQ(b->sortingOrder(), 100);
    EXPECT_EQ(c->sortingOrder(), 101);
}

TEST_F(DCanvasLayerHandlerTest, OnTapSortsOnlyForAShortPress) {
    Canvas* a = FloatingCanvas("A", 50);
    Canvas* b = FloatingCanvas("B", 150);
    DCanvasLayerHandler::iAddCanvas(a);
    DCanvasLayerHandler::iAddCanvas(b);
    DCanvasLayerHandler* handler = DCanvasLayerHandler::instance();
    handler->sortLayerEventType = DCanvasLayerHandler::SortLayerEventType::OnTap;
    host.RunFrames(1);

    InputScript::Tap({50, 50}, 30);  // half a second held
    // Runs past the 30 held frames, so the release is handled too before the order is checked.
    host.RunFrames(33);
    EXPECT_EQ(a->sortingOrder(), 100);
    InputScript::Tap({50, 50}, 3);
    host.RunFrames(5);
    EXPECT_EQ(a->sortingOrder(), 101);
    EXPECT_EQ(b->sortingOrder(), 100);
}

TEST_F(DCanvasLayerHandlerTest, ASecondHandlerRemovesItselfWithAWarning) {
    // Enrolling creates the first handler, which makes the one added below the duplicate.
    DCanvasLayerHandler::iAddCanvas(FloatingCanvas("A", 50));
    LogCapture log;
    auto extra = New<GameObject>("Extra");
    extra->AddComponent<DCanvasLayerHandler>();
    host.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Duplicated DCanvasLayerHandler removed in gameObject: Extra"));
    // Only the component is removed; its object stays and can still be queried.
    EXPECT_EQ(extra->GetComponent<DCanvasLayerHandler>(), nullptr);
}

TEST_F(DCanvasLayerHandlerTest, TopCanvasIsFoundByLookupAndForgottenWhenDestroyed) {
    EXPECT_EQ(DTopCanvas::Instance(), nullptr);
    Canvas* canvas = FloatingCanvas("Top", 50);
    DTopCanvas* top = canvas->gameObject()->AddComponent<DTopCanvas>();
    // The lookup already works before a frame has run, while size and scale are read only after
    // one.
    EXPECT_EQ(DTopCanvas::Instance(), top);
    host.RunFrames(1);
    EXPECT_FLOAT_EQ(top->SizeDeltaX(), 300);
    EXPECT_FLOAT_EQ(top->SizeDeltaY(), 100);
    EXPECT_FLOAT_EQ(top->ScaleX(), 1);
    EXPECT_EQ(top->topCanvas.Get(), canvas);
    // Destroys at once instead of at the end of a frame, so the lookup must return null straight
    // away.
    Object::DestroyImmediate(canvas->gameObject());
    EXPECT_EQ(DTopCanvas::Instance(), nullptr);
}

}  // namespace
