#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCompositor.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Whether an overlay root already has this layout, no turn and this scale. Reading the layout
// takes in any position written to the transform directly, so a moved root is placed again.
bool IsPlacedAs(const RectTransform& rt, const RectLayout& layout, Vector3 scale) {
    const RectLayout now = rt.Layout();
    return now.anchorMin == layout.anchorMin && now.anchorMax == layout.anchorMax && now.pivot == layout.pivot &&
           now.anchoredPosition == layout.anchoredPosition && now.sizeDelta == layout.sizeDelta &&
           rt.localScale() == scale && rt.localRotation() == Quaternion::identity();
}

}  // namespace

const std::vector<Canvas*>& Canvas::Active() { return Registry(); }

void Canvas::Awake() {
    // A canvas's object is laid out as a rectangle whatever it was made with.
    gameObject()->AddComponent<RectTransform>();
    ScreenCompositor::Install();
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    UpdateRoot();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Canvas::worldCamera() const { return m_WorldCamera.Get(); }
void Canvas::worldCamera(Camera* camera) { m_WorldCamera = camera; }

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? gameObject()->ComponentsOfType<RectTransform>().front() : nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->ComponentsOfType<Canvas>()) {
            if (c->isActiveAndEnabled()) return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->ComponentsOfType<Canvas>()) {
            if (c->isActiveAndEnabled()) root = c;
        }
    }
    return root;
}

Canvas* Canvas::SortingCanvas() const {
    if (m_OverrideSorting || isRootCanvas()) return const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->ComponentsOfType<Canvas>()) {
            if (c->isActiveAndEnabled()) return c->SortingCanvas();
        }
    }
    return const_cast<Canvas*>(this);
}

Camera* Canvas::ScreenCamera() const {
    const Canvas* root = rootCanvas();
    if (root->m_RenderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = root->worldCamera();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

bool Canvas::DrawsAsOverlay() const {
    const Canvas* root = rootCanvas();
    return root->m_RenderMode == RenderMode::ScreenSpaceOverlay ||
           (root->m_RenderMode == RenderMode::ScreenSpaceCamera && !ScreenCamera());
}

void Canvas::UpdateRoot() {
    if (!isRootCanvas() || m_RenderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Camera* camera = ScreenCamera();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Rect view = camera ? camera->pixelRect() : Rect(0, 0, screen.x, screen.y);
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
        scaleFactor(scaler->FactorFor(view.size()));
        m_ReferencePixelsPerUnit = scaler->referencePixelsPerUnit();
    }
    RectLayout layout;
    layout.anchorMin = layout.anchorMax = {0, 0};
    layout.pivot = {0.5f, 0.5f};
    layout.sizeDelta = view.size() / m_ScaleFactor;
    if (!camera) {
        layout.anchoredPosition = view.center();
        const Vector3 scale{m_ScaleFactor, m_ScaleFactor, m_ScaleFactor};
        // Placing the root moves every rectangle under it, most of a hit test's work; a root that
        // already lies where it belongs is left as it is.
        if (IsPlacedAs(*rt, layout, scale)) return;
        rt->localRotation(Quaternion::identity());
        rt->localScale(scale);
        rt->Layout(layout);
        return;
    }
    // In front of the camera, turned with it, scaled so that the canvas fills its view.
    const PixelProjection projection = camera->Projection();
    const float k = projection.UnitsPerPixel(m_PlaneDistance) * m_ScaleFactor;
    const Vector3 centre = projection.PixelToWorld({view.center().x, view.center().y, m_PlaneDistance});
    rt->rotation(camera->transform()->rotation());
    rt->localScale({k, k, k});
    rt->Layout(layout);
    rt->position(centre);
}

void Canvas::ForceUpdateCanvases() {
    // A copy, as placing may enable or disable canvases; kept between frames and borrowed, so a
    // call from inside a layout still has a list of its own.
    static std::vector<Canvas*> kept;
    std::vector<Canvas*> canvases = std::move(kept);
    canvases.assign(Registry().begin(), Registry().end());
    for (Canvas* canvas : canvases) canvas->UpdateRoot();
    for (Canvas* canvas : canvases) {
        if (canvas->isRootCanvas()) LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    }
    kept = std::move(canvases);
}

}  // namespace engine
