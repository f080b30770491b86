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
#include "engine/render/FrameMemory.h"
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

// What shapes the screen besides its commands: a change of any of it redraws the whole screen.
struct ScreenSettings {
    int antiAliasing = 0;
    bool covered = false;
    int camera = 0;  // instance id of the camera drawing into the screen, 0 for none
    CameraClearFlags clearFlags = CameraClearFlags::Nothing;
    Color32 background;
    Rect viewport;
    bool operator==(const ScreenSettings&) const = default;
};

// The screen as last composed from remembered parts; forgotten whenever a frame is composed whole.
FrameMemory s_Drawn;
ScreenSettings s_Settings;

void FillBlack(const RasterTarget& target, RasterRows rows) {
    const struct {
        const RasterTarget& target;
        int y0;
    } fill{target, rows.begin};
    ParallelPixelRows(rows.end - rows.begin, target.width, [&fill](int rowBegin, int rowEnd) {
        pixel::Fill(&fill.target.At(0, fill.y0 + rowBegin), static_cast<std::size_t>(rowEnd - rowBegin) * fill.target.width,
                    {0, 0, 0, 255});
    });
}

// The camera that draws into the screen when the screen can be composed from remembered parts:
// every other camera draws into a texture of its own, without image effects (which run code that
// may draw anywhere), and comes before it. Null for none; false when the screen must be whole.
bool RememberedScreenCamera(const std::vector<Camera*>& cameras, const RenderTexture* screen, Camera*& screenCamera) {
    screenCamera = nullptr;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        const RenderTexture* own = camera->targetTexture();
        if (own == screen || camera->HasImageEffects()) return false;
        if (own) continue;
        if (i + 1 != cameras.size()) return false;
        screenCamera = camera;
    }
    return true;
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
    Camera* screenCamera = nullptr;
    if (RememberedScreenCamera(cameras, screen, screenCamera)) {
        ComposeChanged(*screen, target, cameras, screenCamera, covered);
        return;
    }
    s_Drawn.Forget();
    if (!covered) FillBlack(target, {0, target.height});
    for (std::size_t i = 0; i < cameras.size(); ++i) cameras[i]->Render();

    SharedRasterizer(screen->antiAliasing()).Draw(std::span<const DrawCommand>(OverlayCommands()), target);
    screen->MarkChanged();
}

// The screen camera's commands and the overlay's are drawn together, and only in the rows where
// they differ from those the screen holds; a screen that would come out as it is stays untouched,
// its version unchanged, so that nothing shows it again.
void ScreenCompositor::ComposeChanged(RenderTexture& screen, const RasterTarget& target,
                                      const std::vector<Camera*>& cameras, Camera* screenCamera, bool covered) {
    for (Camera* camera : cameras) {
        if (camera != screenCamera) camera->Render();
    }
    static std::vector<const DrawCommand*> commands;
    commands.clear();
    ScreenSettings settings;
    settings.antiAliasing = screen.antiAliasing();
    settings.covered = covered;
    if (screenCamera) {
        const std::vector<DrawCommand*>& gathered = screenCamera->GatherForScreen();
        commands.assign(gathered.begin(), gathered.end());
        settings.camera = screenCamera->GetInstanceID();
        settings.clearFlags = screenCamera->clearFlags();
        settings.background = Color32::FromColor(screenCamera->backgroundColor());
        settings.viewport = screenCamera->pixelRect();
    }
    for (const DrawCommand& command : OverlayCommands()) commands.push_back(&command);
    if (!(settings == s_Settings)) s_Drawn.Forget();
    s_Settings = settings;

    const RasterRows rows = s_Drawn.Changed(
        commands, {screen.GetInstanceID(), screen.Version(), target.width, target.height, {0, target.height}, {0, 0, 0, 255}});
    if (rows.Empty()) {
        s_Drawn.Drawn(screen.Version());  // still the picture it remembers
        return;
    }
    if (!covered) FillBlack(target, rows);
    if (screenCamera) screenCamera->ClearViewport(target, settings.viewport, rows);
    SharedRasterizer(screen.antiAliasing()).Draw(commands, target, rows);
    screen.MarkChanged();
    s_Drawn.Drawn(screen.Version());
}

}  // namespace engine
