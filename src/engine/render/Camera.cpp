#include "engine/render/Camera.h"

#include <algorithm>
#include <map>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Graphics.h"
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

std::map<int, Camera::DrawSource>& Sources() {
    static std::map<int, Camera::DrawSource> sources;
    return sources;
}

Camera* s_Current = nullptr;

}  // namespace

int Camera::AddDrawSource(DrawSource source) {
    static int next = 1;
    Sources().emplace(next, std::move(source));
    return next++;
}

void Camera::RemoveDrawSource(int id) { Sources().erase(id); }

// The screen is composed in the frame's render phase as soon as anything draws.
void Camera::Awake() { ScreenCompositor::Install(); }

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<Camera*> Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
    for (Camera* camera : Cameras()) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

Camera* Camera::current() { return s_Current; }

Vector2 Camera::TargetSize() const {
    const RenderTexture* target = targetTexture() ? targetTexture() : Graphics::ScreenTarget();
    if (!target) return {0, 0};
    return {static_cast<float>(target->width()), static_cast<float>(target->height())};
}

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

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Rect r = pixelRect();
    Vector3 p = WorldToScreenPoint(position);
    return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0, p.z};
}

void Camera::Draw(RenderTexture* target) {
    RasterTarget pixels = BindTarget(target);
    if (!pixels.pixels) return;
    const PixelProjection projection = Projection();
    const Rect viewport = projection.pixelRect;

    if (m_ClearFlags == CameraClearFlags::SolidColor || m_ClearFlags == CameraClearFlags::Skybox) {
        const Color32 clear = Color32::FromColor(m_BackgroundColor);
        int x0 = static_cast<int>(viewport.xMin()), x1 = static_cast<int>(viewport.xMax());
        int y0 = static_cast<int>(viewport.yMin()), y1 = static_cast<int>(viewport.yMax());
        for (int y = y0; y < y1; ++y) pixel::Fill(&pixels.At(x0, y), static_cast<std::size_t>(x1 - x0), clear);
    }

    std::vector<SortedDraw> draws;
    for (const Renderer* renderer : Renderer::Active()) {
        if (!InLayerMask(renderer->gameObject()->layer(), m_CullingMask)) continue;
        SortedDraw draw;
        draw.sortingLayer = renderer->sortingLayerID();
        draw.sortingOrder = renderer->sortingOrder();
        draw.distance = projection.worldToCamera.MultiplyPoint3x4(renderer->transform()->position()).z;
        renderer->BuildCommands(projection, draw.commands);
        draws.push_back(std::move(draw));
    }
    auto sources = Sources();
    for (auto& [id, source] : sources) source(*this, projection, draws);
    std::stable_sort(draws.begin(), draws.end(), [](const SortedDraw& a, const SortedDraw& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });

    DrawList all;
    for (SortedDraw& draw : draws) {
        for (DrawCommand& command : draw.commands) {
            command.IntersectClip(viewport);
            all.push_back(std::move(command));
        }
    }
    SharedRasterizer(target->antiAliasing()).Draw(all, pixels);
    target->MarkChanged();
}

void Camera::Render() {
    RenderTexture* final = targetTexture() ? targetTexture() : Graphics::ScreenTarget();
    if (!final || !final->EnsurePixels()) {
        Debug::LogWarning("[Camera] " + Name() + " has no target to render into");
        return;
    }
    std::vector<ImageEffect*> effects;
    for (ImageEffect* effect : GetComponents<ImageEffect>()) {
        if (effect->isActiveAndEnabled() && !effect->PassesThrough()) effects.push_back(effect);
    }
    Camera* previous = s_Current;
    s_Current = this;
    if (effects.empty()) {
        Draw(final);
        s_Current = previous;
        return;
    }
    // Effects read a picture of the whole target, so the camera first draws into a copy of it.
    Ref<RenderTexture> source = RenderTexture::GetTemporary(final->width(), final->height(), 0,
                                                            RenderTextureFormat::Default, final->antiAliasing());
    Graphics::Blit(final, source.Get());
    Draw(source.Get());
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
}

}  // namespace engine
