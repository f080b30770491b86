// Composing a portrait phone screen (1080 x 1920): one full-screen camera picture, 40 images and
// 20 labels, from the canvas tree to the screen's pixels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCompositor.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Builds a test picture whose colour bytes keep only the low eight bits, so red at x = 300 is 44.
// With alpha, 16-pixel squares alternate: the square at (0, 0) gets 96, the one at (16, 0) gets
// 255.
Ref<Texture2D> Pattern(int w, int h, bool withAlpha) {
    Ref<Texture2D> texture = New<Texture2D>(w, h);
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto a = static_cast<std::uint8_t>(withAlpha ? (((x / 16 + y / 16) % 2) ? 255 : 96) : 255);
            pixels[static_cast<std::size_t>(y) * w + x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                           static_cast<std::uint8_t>(x ^ y), a};
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

// Anchors and pivot all sit at the lower left, so `at` is the offset of the element's lower-left
// corner from the parent's, and sizeDelta is its actual size.
RectTransform* Element(Transform* parent, Vector2 size, Vector2 at) {
    auto go = New<GameObject>("Element", std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->sizeDelta(size);
    rt->anchoredPosition(at);
    return rt;
}

// The host is the first member, so it exists before the constructor body creates any objects and
// is destroyed after the textures and sprite are released.
struct PhoneScreen {
    PhoneScreen() {
        Screen::SetResolution(1080, 1920);
        auto canvasObject = New<GameObject>("Canvas", std::make_unique<RectTransform>());
        Transform* root = canvasObject->AddComponent<Canvas>()->transform();
        camera = Pattern(720, 1280, false);
        icon = Pattern(128, 128, true);
        iconSprite = Sprite::Create(icon.Get(), {0, 0, 128, 128}, {0.5f, 0.5f});
        RectTransform* background = Element(root, {0, 0}, {0, 0});
        // Anchors now span the whole parent, so the zero size passed above means no margin and the
        // picture fills the canvas.
        background->anchorMax({1, 1});
        background->gameObject()->AddComponent<RawImage>()->texture(camera.Get());
        for (int i = 0; i < 40; ++i) {
            // Five columns by eight rows: i = 7 is column 2, row 1, at (435.5, 250.25). The
            // fractions keep image edges off whole pixels.
            RectTransform* rt = Element(root, {180, 180}, {(i % 5) * 210.0f + 15.5f, (i / 5) * 230.0f + 20.25f});
            Image* image = rt->gameObject()->AddComponent<Image>();
            image->sprite(iconSprite.Get());
            image->color({1, 1, 1, 0.9f});
        }
        for (int i = 0; i < 20; ++i) {
            RectTransform* rt = Element(root, {600, 60}, {40, i * 95.0f + 10});
            Text* text = rt->gameObject()->AddComponent<Text>();
            text->fontSize(40);
            text->color(Color::white());
            text->text("Label " + std::to_string(i) + ": <color=#FFCC00>GIF</color> 你好");
        }
        host.RunFrames(1);  // lays out, and makes the labels' glyph pictures once
    }
    TestHost host;
    Ref<Texture2D> camera, icon;
    Ref<Sprite> iconSprite;
};

// The argument is the anti-aliasing level. Zero is a special case: the level becomes 1 and no
// parallel runner is set, so that run is the single-threaded baseline.
void BM_ComposeCanvasOnEightThreads(benchmark::State& state) {
    PhoneScreen phone;
    ThreadPool pool(7);  // and the calling thread: eight
    Rasterizer rasterizer;
    rasterizer.AntiAliasing(std::max<int>(1, static_cast<int>(state.range(0))));
    if (state.range(0) > 0)
        rasterizer.Parallel([&pool](int count, const std::function<void(int)>& job) { pool.ParallelFor(0, count, job); });
    RenderTexture* screen = ScreenCompositor::ScreenTexture();
    // The target borrows a raw pointer to the screen's pixels, taken once, so the texture must
    // keep its size and storage throughout the loop.
    RasterTarget target{screen->Pixels().data(), screen->width(), screen->height()};
    for (auto _ : state) {
        // Layout must come before the commands are collected, and both are timed along with the
        // drawing.
        Canvas::ForceUpdateCanvases();
        const DrawBuffer& commands = ScreenCompositor::OverlayCommands();
        rasterizer.Draw(commands, target);
        benchmark::DoNotOptimize(target.pixels);
    }
}
// Wall-clock time is used because CPU time would by default count the main thread and miss the
// pool's work.
BENCHMARK(BM_ComposeCanvasOnEightThreads)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComposeFrameOnSharedPool(benchmark::State& state) {
    PhoneScreen phone;
    for (auto _ : state) ScreenCompositor::ComposeFrame();
}
BENCHMARK(BM_ComposeFrameOnSharedPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The part on the main thread: placing the canvases and turning them into commands.
void BM_CanvasCommandsOnly(benchmark::State& state) {
    // Never read again, but it must stay alive because it owns the host and pictures behind the
    // canvas.
    PhoneScreen phone;
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
        const DrawBuffer& commands = ScreenCompositor::OverlayCommands();
        // Using the result keeps the compiler from discarding the work, as nothing here draws it.
        benchmark::DoNotOptimize(commands.begin());
    }
}
BENCHMARK(BM_CanvasCommandsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
