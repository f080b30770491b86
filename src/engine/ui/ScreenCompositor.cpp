#include "engine/ui/ScreenCompositor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/TextureBinding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"

namespace engine {
namespace {

Ref<RenderTexture> s_Screen;
int s_AntiAliasing = 1;

std::vector<Canvas*> SortingCanvases(bool overlay) {
    std::vector<Canvas*> found;
    for (Canvas* canvas : Canvas::Active()) {
        if (canvas->SortingCanvas() != canvas) continue;
        if (canvas->DrawsAsOverlay() != overlay) continue;
        found.push_back(canvas);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return found;
}

// What a camera draws of the canvases: those in its view and those in the world it sees.
void DrawCanvasesForCamera(Camera& camera, const PixelProjection& projection, std::vector<SortedDraw>& out) {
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
        SortedDraw draw;
        draw.sortingLayer = canvas->sortingLayerID();
        draw.sortingOrder = canvas->sortingOrder();
        draw.distance = projection.worldToCamera.MultiplyPoint3x4(canvas->transform()->position()).z;
        DrawCanvas(*canvas, toPixel, draw.commands);
        out.push_back(std::move(draw));
    }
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

DrawList ScreenCompositor::OverlayCommands() {
    DrawList commands;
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
    Rasterizer::Clear(target, {0, 0, 0, 255});

    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* camera : cameras) camera->Render();

    SharedRasterizer(screen->antiAliasing()).Draw(OverlayCommands(), target);
    screen->MarkChanged();
}

}  // namespace engine
