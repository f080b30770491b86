#include "engine/ui/ScreenCompositor.h"

#include <algorithm>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParallelRows.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/PixelMath.h"
#include "engine/render/TextureBinding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/render/SortedDrawList.h"

namespace engine {
namespace {

Ref<RenderTexture> s_Screen;
int s_AntiAliasing = 1;

// Inserts after the last element that does not sort after it, so equal keys keep their order
// (a stable sort that allocates nothing once the list has grown).
template <class T, class Less>
void InsertStable(std::vector<T>& list, T value, Less less) {
    list.insert(std::upper_bound(list.begin(), list.end(), value, less), value);
}

// The sorting canvases drawn as overlays or by cameras, by sorting order; the list is reused.
const std::vector<Canvas*>& SortingCanvases(bool overlay) {
    static std::vector<Canvas*> found[2];
    std::vector<Canvas*>& list = found[overlay ? 1 : 0];
    list.clear();
    for (Canvas* canvas : Canvas::Active()) {
        if (canvas->SortingCanvas() != canvas) continue;
        if (canvas->DrawsAsOverlay() != overlay) continue;
        InsertStable(list, canvas, [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    }
    return list;
}

// What a camera draws of the canvases: those in its view and those in the world it sees.
void DrawCanvasesForCamera(Camera& camera, const PixelProjection& projection, SortedDrawList& out) {
    const PixelMapper toPixel = [&projection](Vector3 world) {
        Vector3 p = projection.WorldToPixel(world);
        return Vector2{p.x, p.y};
    };
    for (Canvas* canvas : SortingCanvases(false)) {
        const Canvas* root = canvas->rootCanvas();
        if (root->renderMode() == RenderMode::ScreenSpaceCamera) {
            if (canvas->ScreenCamera() != &camera) continue;
        } else {
            if (!InLayerMask(canvas->gameObject()->layer(), camera.cullingMask())) continue;
        }
        const float distance = projection.worldToCamera.MultiplyPoint3x4(canvas->transform()->position()).z;
        DrawCanvas(*canvas, toPixel, out.Begin(canvas->sortingLayerID(), canvas->sortingOrder(), distance));
    }
}

DrawBuffer& OverlayBuffer() {
    static DrawBuffer buffer;
    return buffer;
}

}  // namespace

void ScreenCompositor::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Camera::AddDrawSource(DrawCanvasesForCamera);
    Engine::AddHook(FramePhase::Render, ComposeFrame);
}

int ScreenCompositor::antiAliasing() { return s_AntiAliasing; }
void ScreenCompositor::antiAliasing(int level) {
    s_AntiAliasing = level;
    if (RenderTexture* screen = s_Screen.Get()) screen->antiAliasing(level);
}

RenderTexture* ScreenCompositor::ScreenTexture() {
    const int w = Screen::width(), h = Screen::height();
    RenderTexture* screen = s_Screen.Get();
    if (!screen || screen->width() != w || screen->height() != h) {
        if (screen) Object::Destroy(screen);
        s_Screen = New<RenderTexture>(w, h, 0);
        s_Screen->Name("Screen");
        s_Screen->antiAliasing(s_AntiAliasing);
        s_Screen->Create();
        screen = s_Screen.Get();
    }
    if (Graphics::ScreenTarget() != screen) Graphics::ScreenTarget(screen);
    return screen;
}

const DrawBuffer& ScreenCompositor::OverlayCommands() {
    DrawBuffer& commands = OverlayBuffer();
    commands.Clear();
    const PixelMapper toPixel = [](Vector3 world) { return Vector2{world.x, world.y}; };
    for (Canvas* canvas : SortingCanvases(true)) DrawCanvas(*canvas, toPixel, commands);
    return commands;
}

void ScreenCompositor::ComposeFrame() {
    RenderTexture* screen = ScreenTexture();
    RasterTarget target = BindTarget(screen);
    if (!target.pixels) return;
    Canvas::ForceUpdateCanvases();
    PurgeTextureCopies();

    // By depth; a camera made or removed while another renders is seen next frame.
    static std::vector<Camera*> cameras;
    cameras.clear();
    for (Camera* camera : Camera::Enabled()) {
        InsertStable(cameras, camera, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    }
    // Black under everything, unless the first camera paints the whole screen anyway.
    const bool covered = !cameras.empty() && !cameras.front()->targetTexture() && cameras.front()->ClearsWholeTarget();
    if (!covered) {
        ParallelPixelRows(target.height, target.width, [&target](int rowBegin, int rowEnd) {
            pixel::Fill(&target.At(0, rowBegin), static_cast<std::size_t>(rowEnd - rowBegin) * target.width, {0, 0, 0, 255});
        });
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) cameras[i]->Render();

    SharedRasterizer(screen->antiAliasing()).Draw(std::span<const DrawCommand>(OverlayCommands()), target);
    screen->MarkChanged();
}

}  // namespace engine
