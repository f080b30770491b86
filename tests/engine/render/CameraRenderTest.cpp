/*
 * Renders small scenes with a camera into a 20 by 20 texture, or to the screen, and checks single
 * pixels. CameraScene sets up the camera and its target, and the tests add sprites, lines, a
 * canvas or image effects before they call Render. PixelEffect changes each pixel by a simple
 * rule, so an expected color shows which effects ran, in which order and on what input. The last
 * test leaves the rendering to the host's frame loop and has two cameras share the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Writes source into destination with each pixel changed, and notes that it ran.
template <class Change>
struct PixelEffect : ImageEffect {
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        // A failed ASSERT returns from this function, so the loop below never runs without both
        // textures and their pixels.
        ASSERT_TRUE(source && destination && destination->EnsurePixels());
        auto in = source->Pixels();
        auto out = destination->Pixels();
        // A new Change is made for each pixel, so it can't carry state from one pixel to the next.
        // Source and destination are read at the same index and must be the same size.
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = Change{}(in[i]);
        // The pixels were written directly, so the texture has to be told that its content is new.
        destination->MarkChanged();
        if (log) log->push_back(name);
    }
    // May stay null; then the effect works without noting its runs.
    std::vector<std::string>* log = nullptr;
    std::string name;
};
struct Invert {
    // Alpha is kept, so an opaque pixel stays opaque.
    Color32 operator()(Color32 c) const { return {static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g),
                                                  static_cast<uint8_t>(255 - c.b), c.a}; }
};
struct SwapRedBlue {
    Color32 operator()(Color32 c) const { return {c.b, c.g, c.r, c.a}; }
};

// A camera at the origin of x and y with 2 pixels per unit, so the world point (x, y) falls on
// pixel (10 + 2x, 10 + 2y). Row 0 is the bottom one.
struct CameraScene {
    CameraScene() {
        target = New<RenderTexture>(20, 20, 0);
        auto go = New<GameObject>("Camera");
        go->transform()->position({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize(5);  // 10 units across 20 pixels
        camera->backgroundColor(Color::blue());
        camera->targetTexture(target.Get());
    }
    Color32 At(int x, int y) const { return target->Pixels()[static_cast<std::size_t>(y) * 20 + x]; }
    // Makes a white square of 2 by 2 units, 4 by 4 pixels, tinted by the renderer's color and
    // centered at the given point.
    SpriteRenderer* Square(Color color, Vector3 at, int order) {
        texture = New<Texture2D>(2, 2);
        texture->SetPixels32(std::vector<Color32>(4, Color32{255, 255, 255, 255}));
        texture->Apply();
        sprite = Sprite::Create(texture.Get(), {0, 0, 2, 2}, {0.5f, 0.5f}, 1);
        auto go = New<GameObject>("Square");
        go->transform()->position(at);
        SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
        r->sprite(sprite.Get());
        r->color(color);
        r->sortingOrder(order);
        return r;
    }
    TestHost host;
    Ref<RenderTexture> target;
    Ref<Texture2D> texture;
    Ref<Sprite> sprite;
    Camera* camera;
};

TEST(CameraRenderTest, SpritesSortByOrderAndLinesDrawInWorldUnits) {
    CameraScene s;
    s.Square(Color::red(), {0, 0, 0}, 1);
    s.Square(Color::green(), {1, 0, 0}, 0);  // under the red one where they overlap
    s.camera->Render();
    // Red covers columns 8 to 11 and green 10 to 13. Column 10 belongs to both and shows the
    // higher order, column 13 to green alone.
    EXPECT_EQ(s.At(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(s.At(13, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(s.At(1, 1), (Color32{0, 0, 255, 255}));

    auto lineObject = New<GameObject>("Line");
    LineRenderer* line = lineObject->AddComponent<LineRenderer>();
    line->positionCount(2);
    line->SetPosition(0, {-5, -4, 0});
    line->SetPosition(1, {5, -4, 0});
    line->startWidth(1);
    line->endWidth(1);
    line->sortingOrder(5);
    s.camera->Render();
    // At y = -4 and one unit wide the line reaches from -4.5 to -3.5, which is rows 1 and 2. Row 4
    // is already background.
    EXPECT_EQ(s.At(10, 2), (Color32{255, 255, 255, 255})) << "one unit wide: two pixels";
    EXPECT_EQ(s.At(10, 4).b, 255);
    EXPECT_EQ(s.At(10, 4).r, 0);
}

// A line without a texture of its own shows its material's main texture: stretched once over the
// whole line, or tiled once per line width (here two pixels, one texel each).
TEST(CameraRenderTest, LinesShowTheirMaterialsTextureStretchedOrTiled) {
    CameraScene s;
    auto stripes = New<Texture2D>(2, 1);
    stripes->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}});
    // Point filtering keeps the two texels apart; a blend between them would blur the colors
    // checked below.
    stripes->filterMode(FilterMode::Point);
    stripes->Apply();
    auto material = New<Material>(Shader::Find("Sprites/Default"));
    ASSERT_NE(material->shader(), nullptr);
    material->mainTexture(stripes.Get());
    auto lineObject = New<GameObject>("Line");
    LineRenderer* line = lineObject->AddComponent<LineRenderer>();
    line->positionCount(2);
    line->SetPosition(0, {-5, 0, 0});
    line->SetPosition(1, {5, 0, 0});
    line->startWidth(1);
    line->endWidth(1);
    line->material(material.Get());
    s.camera->Render();
    // The line is 20 pixels long and the texture has two texels, so stretched each covers 10
    // pixels: red in columns 0 to 9, green from 10 on.
    EXPECT_EQ(s.At(4, 10), s.At(5, 10)) << "stretched: the first half is one texel";
    EXPECT_GT(s.At(4, 10).r, 200);
    EXPECT_GT(s.At(15, 10).g, 200);
    // Tiled, the texture repeats every two pixels, which makes even columns red and odd ones
    // green.
    line->textureMode(LineTextureMode::Tile);
    s.camera->Render();
    EXPECT_GT(s.At(4, 10).r, 200);
    EXPECT_GT(s.At(5, 10).g, 200) << "tiled: the texels repeat along the line";
    EXPECT_GT(s.At(14, 10).r, 200);
}

TEST(CameraRenderTest, CameraCanvasIsDrawnBeforeImageEffectsWhichRunInOrder) {
    CameraScene s;
    s.camera->backgroundColor(Color::black());
    s.Square(Color::red(), {0, 0, 0}, 0);
    auto canvasObject = New<GameObject>("Canvas", std::make_unique<RectTransform>());
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(s.camera);
    canvas->planeDistance(5);
    auto imageObject = New<GameObject>("Corner", std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(imageObject->transform());
    rt->SetParent(canvas->transform(), false);
    // Anchors and pivot at zero pin the image to the lower left corner, so its 4 by 4 pixels
    // include (1, 1).
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({4, 4});  // canvas units are the camera's pixels
    imageObject->AddComponent<Image>()->color(Color::green());
    // Render is called directly and no host frame runs before it, so the canvas is brought up to
    // date by hand.
    Canvas::ForceUpdateCanvases();

    std::vector<std::string> log;
    // The effects run in the order in which they are added here. The other way round, red would
    // end as yellow too, but through blue.
    auto* invert = s.camera->gameObject()->AddComponent<PixelEffect<Invert>>();
    invert->log = &log, invert->name = "invert";
    auto* swap = s.camera->gameObject()->AddComponent<PixelEffect<SwapRedBlue>>();
    swap->log = &log, swap->name = "swap";
    s.camera->Render();
    EXPECT_EQ(log, (std::vector<std::string>{"invert", "swap"}));
    // Red, inverted to cyan, swapped to yellow; black to white; the green corner to magenta.
    EXPECT_EQ(s.At(10, 10), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(s.At(18, 18), (Color32{255, 255, 255, 255}));
    // The green corner comes out inverted as well, which shows that the canvas was in the picture
    // before the effects ran.
    EXPECT_EQ(s.At(1, 1), (Color32{255, 0, 255, 255}));

    // A disabled effect is skipped, so red is just inverted and ends as cyan.
    swap->enabled(false);
    log.clear();
    s.camera->Render();
    EXPECT_EQ(log, (std::vector<std::string>{"invert"}));
    EXPECT_EQ(s.At(10, 10), (Color32{0, 255, 255, 255}));
}

// An effect with nothing to do is left out: it is not called, and alone it leaves the camera
// drawing straight into its target.
TEST(CameraRenderTest, EffectsThatPassThroughAreLeftOut) {
    struct Idle : PixelEffect<Invert> {
        // The answer follows the flag, so clearing it below brings the effect back in the next
        // render.
        bool PassesThrough() const override { return idle; }
        bool idle = true;
    };
    CameraScene s;
    s.Square(Color::red(), {0, 0, 0}, 0);
    std::vector<std::string> log;
    auto* idle = s.camera->gameObject()->AddComponent<Idle>();
    idle->log = &log, idle->name = "idle";
    s.camera->Render();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s.At(10, 10), (Color32{255, 0, 0, 255}));
    idle->idle = false;
    s.camera->Render();
    EXPECT_EQ(log, std::vector<std::string>{"idle"});
    EXPECT_EQ(s.At(10, 10), (Color32{0, 255, 255, 255}));
}

// Effects see the whole target: where the camera neither clears nor draws (outside its viewport, or
// everywhere when it does not clear), they see what the target held before, never an older frame.
TEST(CameraRenderTest, EffectsSeeWhatTheCameraLeavesOfItsTarget) {
    CameraScene s;
    s.camera->backgroundColor(Color::green());
    s.camera->gameObject()->AddComponent<PixelEffect<Invert>>();
    // Fills the target from outside the camera and marks it as changed, so the camera can't take
    // it for its own last picture.
    auto fillTarget = [&](Color32 c) {
        std::fill(s.target->Pixels().begin(), s.target->Pixels().end(), c);
        s.target->MarkChanged();
    };
    // Named for what the inverting effect makes of its input: cyan comes from red, magenta from
    // green, blue from yellow.
    const Color32 red{255, 0, 0, 255}, cyan{0, 255, 255, 255}, magenta{255, 0, 255, 255}, blue{0, 0, 255, 255};
    fillTarget(red);
    s.camera->Render();  // a whole clear: the effect's temporary now holds green
    EXPECT_EQ(s.At(2, 10), magenta);
    EXPECT_EQ(s.At(17, 10), magenta);

    fillTarget(red);
    // The viewport is the right half, columns 10 to 19, so column 2 lies outside it and column 17
    // inside. Had the effect seen the green of the render before, column 2 would be magenta too.
    s.camera->rect({0.5f, 0, 0.5f, 1});
    s.camera->Render();
    EXPECT_EQ(s.At(2, 10), cyan) << "outside the viewport the effect sees the target's red";
    EXPECT_EQ(s.At(17, 10), magenta);

    fillTarget({255, 255, 0, 255});
    // The viewport is the whole target again, so the missing clear alone decides what the effect
    // sees. Nothing is drawn in this scene, so the yellow fill stays.
    s.camera->rect({0, 0, 1, 1});
    s.camera->clearFlags(CameraClearFlags::Nothing);
    s.camera->Render();
    EXPECT_EQ(s.At(2, 10), blue) << "without a clear the effect sees the target's yellow";
}

TEST(CameraRenderTest, CamerasWithoutTargetsDrawTheScreenInTheRenderPhaseByDepth) {
    TestHost host;
    // Sets a size for the shared screen; it is put back at the end of the test.
    Screen::SetResolution(20, 10);
    Camera* back = New<GameObject>("Back")->AddComponent<Camera>();
    back->backgroundColor(Color::red());
    back->depth(0);
    Camera* front = New<GameObject>("Front")->AddComponent<Camera>();
    front->backgroundColor(Color::green());
    // The camera with the higher depth draws later and so covers the other one inside its
    // viewport.
    front->depth(1);
    front->rect({0.5f, 0, 0.5f, 1});
    host.RunFrames(1);
    RenderTexture* screen = Graphics::ScreenTarget();
    ASSERT_NE(screen, nullptr);
    // The pixel checks below work out their index from a width of 20, so any other width must stop
    // the test here.
    ASSERT_EQ(screen->width(), 20);
    // Row 5, column 2 is in the left half, which just the back camera draws; column 15 is in the
    // front camera's half.
    EXPECT_EQ(screen->Pixels()[5 * 20 + 2], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(screen->Pixels()[5 * 20 + 15], (Color32{0, 255, 0, 255})) << "the deeper camera's viewport on top";
    Screen::Reset();
}

}  // namespace
