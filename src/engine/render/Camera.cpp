/*
 * Draws what a camera sees into its texture or, without one, the screen target. Gather collects
 * commands from the active renderers and the registered draw sources, sorts them and clips them to
 * the viewport; Draw clears and rasterizes them. Render wraps Draw and, when image effects are
 * active, sends the picture through them by way of temporary textures. Enabled cameras sit in a
 * shared list, and s_Current names the one at work while Render or GatherForScreen runs.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParallelRows.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LayerMask.h"
#include "engine/render/PixelMath.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureBinding.h"
#include "engine/ui/ScreenCompositor.h"

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

using SharedSource = std::shared_ptr<const Camera::DrawSource>;

// By id, which is the order they were added in.
std::vector<std::pair<int, SharedSource>>& Sources() {
    static std::vector<std::pair<int, SharedSource>> sources;
    return sources;
}

Camera* s_Current = nullptr;

}  // namespace

// Ids start at 1 and are not reused. The source is held by shared pointer so that a running Gather
// can keep it alive after its removal.
int Camera::AddDrawSource(DrawSource source) {
    static int next = 1;
    Sources().emplace_back(next, std::make_shared<const DrawSource>(std::move(source)));
    return next++;
}

void Camera::RemoveDrawSource(int id) {
    std::erase_if(Sources(), [id](const auto& entry) { return entry.first == id; });
}

// The screen is composed in the frame's render phase as soon as anything draws.
void Camera::Awake() { ScreenCompositor::Install(); }

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// A copy, which stays unchanged when cameras are switched on or off during a walk. Enabled below
// hands out the live list instead.
std::vector<Camera*> Camera::allCameras() { return Cameras(); }
const std::vector<Camera*>& Camera::Enabled() { return Cameras(); }

// With several tagged cameras, the one enabled first wins.
Camera* Camera::main() {
    for (Camera* camera : Cameras()) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

Camera* Camera::current() { return s_Current; }

// Without a target the size is zero, which makes pixelRect empty and aspect fall back to 1.
Vector2 Camera::TargetSize() const {
    const RenderTexture* target = targetTexture() ? targetTexture() : Graphics::ScreenTarget();
    if (!target) return {0, 0};
    return {static_cast<float>(target->width()), static_cast<float>(target->height())};
}

bool Camera::ClearsWholeTarget() const {
    if (m_ClearFlags != CameraClearFlags::SolidColor && m_ClearFlags != CameraClearFlags::Skybox) return false;
    const Vector2 size = TargetSize();
    const Rect viewport = pixelRect();
    return static_cast<int>(viewport.xMin()) <= 0 && static_cast<int>(viewport.yMin()) <= 0 &&
           static_cast<int>(viewport.xMax()) >= static_cast<int>(size.x) && static_cast<int>(viewport.yMax()) >= static_cast<int>(size.y);
}

// Clamps the edges rather than the size: a rect from -0.5 to 0.5 on a target 200 wide covers
// pixels 0 to 100, not 0 to 200.
Rect Camera::pixelRect() const {
    Vector2 size = TargetSize();
    float x0 = std::clamp(m_Rect.xMin(), 0.0f, 1.0f), y0 = std::clamp(m_Rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(m_Rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(m_Rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * size.x, y0 * size.y, x1 * size.x, y1 * size.y);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

PixelProjection Camera::Projection() const {
    PixelProjection p;
    // Scale plays no part in what a camera sees.
    Matrix4x4 pose = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
    p.cameraToWorld = pose;
    p.worldToCamera = pose.inverse();
    p.orthographic = m_Orthographic;
    p.orthographicSize = m_OrthographicSize;
    p.fieldOfView = m_FieldOfView;
    p.pixelRect = pixelRect();
    return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const { return Projection().WorldToPixel(position); }
Vector3 Camera::ScreenToWorldPoint(Vector3 position) const { return Projection().PixelToWorld(position); }
Ray Camera::ScreenPointToRay(Vector3 position) const { return Projection().PixelToRay({position.x, position.y}); }

// Measures from the viewport's own corner: pixel x 150 in a viewport starting at 100 and 200 wide
// gives 0.25. Depth passes through unchanged, and an empty viewport gives 0 instead of a division
// by zero.
Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Rect r = pixelRect();
    Vector3 p = WorldToScreenPoint(position);
    return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0, p.z};
}

// The result is the camera's own m_Sorted, overwritten by its next Gather.
const std::vector<DrawCommand*>& Camera::Gather(const PixelProjection& projection) {
    m_Draws.Clear();
    for (const Renderer* renderer : Renderer::Active()) {
        if (!InLayerMask(renderer->gameObject()->layer(), m_CullingMask)) continue;
        // Depth in camera space of the renderer's position, handed on together with its sorting
        // layer and order.
        const float distance = projection.worldToCamera.MultiplyPoint3x4(renderer->transform()->position()).z;
        renderer->BuildCommands(projection, m_Draws.Begin(renderer->sortingLayerID(), renderer->sortingOrder(), distance));
    }
    // Sources may add or remove sources while they draw; this frame calls those there were at its start.
    static std::vector<SharedSource> calling;
    // The static list works as a stack. If a source makes another camera gather, that call adds
    // its entries above these and cuts them off again. The shared pointers keep a source alive
    // while it runs, even if it removes itself or the list reallocates.
    const std::size_t from = calling.size();
    for (const auto& entry : Sources()) calling.push_back(entry.second);
    const std::size_t to = calling.size();
    for (std::size_t i = from; i < to; ++i) (*calling[i])(*this, projection, m_Draws);
    calling.resize(from);

    m_Draws.Sorted(m_Sorted);
    // Keeps commands from drawing outside this camera's part of a shared target.
    for (DrawCommand* command : m_Sorted) command->IntersectClip(projection.pixelRect);
    return m_Sorted;
}

const std::vector<DrawCommand*>& Camera::GatherForScreen() {
    Camera* previous = s_Current;
    // Lets draw sources find this camera through current(); the earlier value is put back for
    // nested calls.
    s_Current = this;
    const std::vector<DrawCommand*>& commands = Gather(Projection());
    s_Current = previous;
    return commands;
}

// Uses the same test as Render, so it tells whether Render would take the path through temporary
// textures.
bool Camera::HasImageEffects() const {
    for (ImageEffect* effect : gameObject()->ComponentsOfType<ImageEffect>()) {
        if (effect->isActiveAndEnabled() && !effect->PassesThrough()) return true;
    }
    return false;
}

// Commands are gathered before the rows are chosen, because the comparison with the last picture
// needs the new list.
void Camera::Draw(RenderTexture* target) {
    RasterTarget pixels = BindTarget(target);
    if (!pixels.pixels) return;
    const PixelProjection projection = Projection();
    const Rect viewport = projection.pixelRect;
    Gather(projection);

    const bool clears = m_ClearFlags == CameraClearFlags::SolidColor || m_ClearFlags == CameraClearFlags::Skybox;
    RasterRows rows = ViewportRows(viewport);
    // A camera that clears its own texture draws again only the rows where its commands changed;
    // anything else drawing into that texture raises its version, and the next frame is whole.
    const bool remembered = clears && target == targetTexture();
    if (remembered) {
        // Besides the commands, the comparison receives the texture's identity, version and size,
        // the viewport rows and the background colour.
        rows = m_Drawn.Changed(m_Sorted, {target->GetInstanceID(), target->Version(), pixels.width, pixels.height, rows,
                                          Color32::FromColor(m_BackgroundColor)});
    } else {
        // Drawing elsewhere, for example into the temporary used for effects, gives up the
        // remembered picture.
        m_Drawn.Forget();
    }
    if (rows.Empty()) {
        if (remembered) m_Drawn.Drawn(target->Version());  // still the picture it remembers
        return;
    }
    ClearViewport(pixels, viewport, rows);
    SharedRasterizer(target->antiAliasing()).Draw(m_Sorted, pixels, rows);
    // Raises the version before it is recorded below; in the other order the camera would take its
    // own drawing for someone else's.
    target->MarkChanged();
    if (remembered) m_Drawn.Drawn(target->Version());
}

// Rounds outward to cover partly touched rows: 10.4 to 20.2 becomes 10 up to, but not including,
// 21.
RasterRows Camera::ViewportRows(const Rect& viewport) {
    return {static_cast<int>(std::floor(viewport.yMin())), static_cast<int>(std::ceil(viewport.yMax()))};
}

// Fills only where the requested rows and the viewport overlap. Both clearing modes, Skybox
// included, use the background colour.
void Camera::ClearViewport(const RasterTarget& pixels, const Rect& viewport, RasterRows rows) const {
    if (m_ClearFlags != CameraClearFlags::SolidColor && m_ClearFlags != CameraClearFlags::Skybox) return;
    const int x0 = static_cast<int>(viewport.xMin()), x1 = static_cast<int>(viewport.xMax());
    const int fillY0 = std::max(rows.begin, static_cast<int>(viewport.yMin()));
    const int fillY1 = std::min(rows.end, static_cast<int>(viewport.yMax()));
    if (x1 <= x0 || fillY1 <= fillY0) return;
    // One reference captured, so the job fits the function's own storage: no allocation a frame.
    const struct {
        const RasterTarget& pixels;
        int x0, x1, y0;
        Color32 clear;
    } fill{pixels, x0, x1, fillY0, Color32::FromColor(m_BackgroundColor)};
    // Jobs count rows from 0, so y0 is added back. For rows 40 to 60, a job given 5 to 10 fills
    // rows 45 to 49.
    ParallelPixelRows(fillY1 - fillY0, x1 - x0, [&fill](int rowBegin, int rowEnd) {
        for (int y = fill.y0 + rowBegin; y < fill.y0 + rowEnd; ++y)
            pixel::Fill(&fill.pixels.At(fill.x0, y), static_cast<std::size_t>(fill.x1 - fill.x0), fill.clear);
    });
}

void Camera::Render() {
    RenderTexture* final = targetTexture() ? targetTexture() : Graphics::ScreenTarget();
    if (!final || !final->EnsurePixels()) {
        Debug::LogWarning("[Camera] " + Name() + " has no target to render into");
        return;
    }
    // Copied, as effects run code that may change the camera's components; kept between frames.
    std::vector<ImageEffect*> effects = std::move(m_Effects);
    // While m_Effects is moved out, a nested Render of this camera works on its own list instead
    // of clearing the one being walked.
    effects.clear();
    for (ImageEffect* effect : gameObject()->ComponentsOfType<ImageEffect>()) {
        if (effect->isActiveAndEnabled() && !effect->PassesThrough()) effects.push_back(effect);
    }
    Camera* previous = s_Current;
    s_Current = this;
    const Ref<Camera> self(this);  // an effect may destroy it
    if (effects.empty()) {
        Draw(final);
        s_Current = previous;
        m_Effects = std::move(effects);
        return;
    }
    // Effects read a picture of the whole target, so the camera first draws into a copy of it,
    // which needs what the target holds unless the camera clears all of it.
    Ref<RenderTexture> source = RenderTexture::GetTemporary(final->width(), final->height(), 0,
                                                            RenderTextureFormat::Default, final->antiAliasing());
    // Has to come before Draw, or the copied target would cover the camera's picture.
    if (!ClearsWholeTarget()) Graphics::Blit(final, source.Get());
    Draw(source.Get());
    // Each effect reads the previous result and writes the next. With two effects the camera draws
    // into A, the first goes from A to B, and the second from B to the final target. A temporary
    // is released as soon as it has been read, so two at most are in use by this loop. The final
    // target becomes source only after the last step and is therefore not released.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        Ref<RenderTexture> destination =
            last ? Ref<RenderTexture>(final)
                 : RenderTexture::GetTemporary(final->width(), final->height(), 0, RenderTextureFormat::Default,
                                               final->antiAliasing());
        effects[i]->OnRenderImage(source.Get(), destination.Get());
        RenderTexture::ReleaseTemporary(source.Get());
        source = destination;
    }
    s_Current = previous;
    // The reference turns empty if an effect destroyed the camera, whose members must then not be
    // written.
    if (self) m_Effects = std::move(effects);
}

}  // namespace engine
