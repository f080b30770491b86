/*
 * Answers which graphics lie under a screen point by testing each one's corners in pixel space,
 * then sorting the hits topmost first. Raycast picks a camera, gathers the canvases that sort on
 * their own under its root, walks each one's items and appends the hits to the caller's list. Its
 * working lists are members, borrowed for the length of the call.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Positive when p lies left of the line from a to b, negative when right, zero when on it.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside the quad of the four corners, whichever way they turn.
bool InsideQuad(const Vector2 q[4], Vector2 p) {
    // A point inside is on the same side of all four edges, so mixed signs mean outside. An edge
    // that gives zero counts for neither side, so points on the border hit.
    bool anyNegative = false, anyPositive = false;
    for (int i = 0; i < 4; ++i) {
        float c = Cross(q[i], q[(i + 1) % 4], p);
        anyNegative = anyNegative || c < 0;
        anyPositive = anyPositive || c > 0;
    }
    return !(anyNegative && anyPositive);
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    // These early returns come before the lists are moved out, so the members keep their storage.
    if (!own || !own->isActiveAndEnabled()) return;
    Camera* camera = own->DrawsAsOverlay() ? nullptr : own->ScreenCamera();
    // Without a camera of its own, a canvas that is not an overlay falls back to the main one;
    // with neither, nothing can be hit.
    if (!own->DrawsAsOverlay() && !camera) camera = Camera::main();
    if (!own->DrawsAsOverlay() && !camera) return;
    PixelProjection projection;
    if (camera) projection = camera->Projection();
    // Overlay canvases have world units that already are pixels, so only x and y are taken.
    const PixelMapper toPixel = [&](Vector3 world) {
        if (!camera) return Vector2{world.x, world.y};
        Vector3 p = projection.WorldToPixel(world);
        return Vector2{p.x, p.y};
    };
    const Vector2 point = eventData.position;
    // The canvas and the nested canvases that sort on their own, each by its order. The lists are
    // taken for the call and given back, so steady frames reuse them and allocate nothing.
    std::vector<Canvas*> sorting = std::move(m_Sorting);
    std::vector<RaycastResult> found = std::move(m_Found);
    std::vector<CanvasItem> items = std::move(m_Items);
    sorting.clear();
    found.clear();
    for (Canvas* c : Canvas::Active()) {
        if (c->SortingCanvas() == c && c->rootCanvas() == own) sorting.push_back(c);
    }
    for (Canvas* c : sorting) {
        WalkCanvas(*c, toPixel, items);
        // Walks from the last item to the first, with the position in this canvas's list as the
        // depth. Depths of different canvases are compared only when layer and order tie: order 5
        // at depth 0 beats order 2 at depth 9.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            const CanvasItem& item = items[i];
            Graphic* g = item.graphic;
            if (!g->raycastTarget() || !item.blocksRaycasts) continue;
            if (item.clipped && !item.clip.Contains(point)) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            Vector2 quad[4];
            for (int k = 0; k < 4; ++k) quad[k] = toPixel(corners[k]);
            if (!InsideQuad(quad, point)) continue;
            // The pixel is taken back into the world at the canvas's plane distance, to give the
            // graphic a point in its own units.
            Vector3 world = camera ? camera->ScreenToWorldPoint({point.x, point.y, own->planeDistance()})
                                   : Vector3{point.x, point.y, 0};
            Vector3 local = rt->InverseTransformPoint(world);
            if (!g->IsRaycastLocationValid({local.x, local.y})) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.module = this;
            r.depth = i;
            r.sortingLayer = c->sortingLayerID();
            r.sortingOrder = c->sortingOrder();
            r.screenPosition = point;
            r.worldPosition = world;
            r.distance = camera ? projection.worldToCamera.MultiplyPoint3x4(world).z : 0;
            r.index = static_cast<int>(found.size());
            found.push_back(r);
        }
    }
    // Ties keep the order found (index), as a stable sort would, without its buffer.
    std::sort(found.begin(), found.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    // From here index is the rank within this raycaster's hits, no longer the order of discovery.
    // Hits that were already in results keep theirs.
    for (std::size_t i = 0; i < found.size(); ++i) found[i].index = static_cast<int>(i);
    results.insert(results.end(), found.begin(), found.end());
    m_Sorting = std::move(sorting);
    m_Found = std::move(found);
    m_Items = std::move(items);
}

}  // namespace engine
