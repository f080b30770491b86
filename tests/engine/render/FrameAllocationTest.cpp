/*
 * Builds one scene, composes it twice and copies the pixels, then counts heap allocations over
 * five more compositions and expects none. The scene stays untouched between frames, so later
 * frames can be compared with the copy. That comparison, and a count of pixels unlike the
 * background, keep a compositor that draws nothing from passing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCompositor.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

RectTransform* UiChild(const char* name, Transform* parent, Vector2 size, Vector2 at) {
    // The object is built with a RectTransform as its transform, which is what makes the static
    // cast below valid.
    auto go = New<GameObject>(name, std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->sizeDelta(size);
    rt->anchoredPosition(at);
    return rt;
}

// Once its buffers have grown, composing a frame of a steady scene (sprites, a line, a sliced UI
// image, text, both on a camera canvas and an overlay) must not touch the heap: at 30 frames a
// second the allocator would otherwise run thousands of times a second for nothing.
TEST(FrameAllocationTest, AWarmFrameOfASteadySceneAllocatesNothing) {
    TestHost host;
    Screen::SetResolution(320, 240);  // several raster jobs, so worker threads draw too
    auto white = New<Texture2D>(8, 8);
    // 64 pixels fill the 8 by 8 texture exactly. Being white, they let each renderer's own colour
    // decide what is seen.
    white->SetPixels32(std::vector<Color32>(64, Color32{255, 255, 255, 255}));
    white->Apply();
    Ref<Sprite> sprite = Sprite::Create(white.Get(), {0, 0, 8, 8}, {0.5f, 0.5f}, 4, {2, 2, 2, 2});

    auto cameraObject = New<GameObject>("Main Camera");
    cameraObject->tag("MainCamera");
    cameraObject->transform()->position({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    // The squares share one sprite but differ in place, colour and sorting order: red at x 0 with
    // order 0, green at x 1.5 with order 1.
    for (int i = 0; i < 2; ++i) {
        auto square = New<GameObject>("Square");
        square->transform()->position({i * 1.5f, 0, 0});
        auto* renderer = square->AddComponent<SpriteRenderer>();
        renderer->sprite(sprite.Get());
        renderer->color(i == 0 ? Color::red() : Color::green());
        renderer->sortingOrder(i);
    }
    auto line = New<GameObject>("Line")->AddComponent<LineRenderer>();
    // The count comes before the points, which use indices 0 to 2.
    line->positionCount(3);
    line->SetPosition(0, {-4, -3, 0});
    line->SetPosition(1, {0, -2, 0});
    line->SetPosition(2, {4, -3, 0});
    line->startWidth(0.3f);
    line->endWidth(0.6f);

    auto cameraCanvasObject = New<GameObject>("Camera Canvas", std::make_unique<RectTransform>());
    auto* cameraCanvas = cameraCanvasObject->AddComponent<Canvas>();
    cameraCanvas->renderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas->worldCamera(camera);
    auto* panel = UiChild("Panel", cameraCanvas->transform(), {120, 60}, {0, 40})->gameObject()->AddComponent<Image>();
    panel->sprite(sprite.Get());
    panel->type(Image::Type::Sliced);
    // An alpha of 0.8 makes the panel see-through, so the counted frames include blending.
    panel->color({0.2f, 0.4f, 1, 0.8f});

    auto overlayObject = New<GameObject>("Overlay", std::make_unique<RectTransform>());
    auto* overlay = overlayObject->AddComponent<Canvas>();
    auto* label = UiChild("Label", overlay->transform(), {200, 40}, {0, -60})->gameObject()->AddComponent<Text>();
    label->text("Lumora 42");
    label->fontSize(20);
    label->color(Color::white());

    ScreenCompositor::ComposeFrame();  // warms the buffers
    ScreenCompositor::ComposeFrame();
    // This copy allocates, so it has to be made before counting starts.
    const std::vector<Color32> warm(ScreenCompositor::ScreenTexture()->Pixels().begin(),
                                    ScreenCompositor::ScreenTexture()->Pixels().end());

    // Only ComposeFrame runs between start and stop, so setup and the checks further down add
    // nothing to the count. The total covers all five frames, so a single allocation in one of
    // them fails the test.
    enginetest::StartCountingAllocations();
    for (int frame = 0; frame < 5; ++frame) ScreenCompositor::ComposeFrame();
    EXPECT_EQ(enginetest::StopCountingAllocations(), 0);

    // The frames drew the scene, the same each time.
    auto pixels = ScreenCompositor::ScreenTexture()->Pixels();
    // With both end iterators given, std::equal also compares lengths, so an image of another size
    // fails instead of being read past its end.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), warm.begin(), warm.end()));
    const Color32 background = Color32::FromColor(camera->backgroundColor());
    // The screen has 320 * 240 = 76800 pixels; over 1000 must differ from the background, which an
    // empty picture repeated each frame would not manage.
    EXPECT_GT(std::count_if(warm.begin(), warm.end(), [&](Color32 p) { return p != background; }), 1000);
    // The resolution was set through a static call and would outlast this test. EXPECT checks do
    // not leave the function, so this line is reached even when one fails.
    Screen::Reset();
}

}  // namespace
