/*
 * Flattens the object tree under a canvas into a list of graphics with the alpha, clip and pointer
 * blocking they inherit. WalkCanvas empties the list and starts a depth-first walk in which a
 * parent's graphics come before its children's and earlier siblings before later ones. Each level
 * gets its own copy of the inherited state, so what one branch changes never reaches its siblings.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

// The first rectangle is taken whole; later ones shrink it. Without overlap the far edge is pulled
// up to the near one: x ranges 0 to 100 and 120 to 200 give 120 to 120, an empty clip, not a
// negative width.
void Intersect(WalkState& state, const Rect& rect) {
    if (!state.clipped) {
        state.clip = rect;
        state.clipped = true;
        return;
    }
    float x0 = std::max(state.clip.xMin(), rect.xMin()), y0 = std::max(state.clip.yMin(), rect.yMin());
    float x1 = std::min(state.clip.xMax(), rect.xMax()), y1 = std::min(state.clip.yMax(), rect.yMax());
    state.clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void Walk(Transform* t, const Canvas& root, WalkState state, const PixelMapper& toPixel,
          std::vector<CanvasItem>& items) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // The walk's own root is exempt, as it may itself be a nested canvas that sorts on its own and
    // would otherwise end the walk at once.
    if (t != root.transform()) {
        for (Canvas* c : go->ComponentsOfType<Canvas>()) {
            if (c->isActiveAndEnabled() && c->overrideSorting()) return;
        }
    }
    for (CanvasGroup* group : go->ComponentsOfType<CanvasGroup>()) {
        if (!group->isActiveAndEnabled()) continue;
        state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
        state.blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : state.blocks && group->blocksRaycasts();
    }
    // A mask clips what is below it, not graphics on its own object, so those keep the unchanged
    // state.
    WalkState below = state;
    bool hideOwnGraphic = false;
    if (RectTransform* rt = go->ComponentsOfType<RectTransform>().front()) {
        const RectMask2D* rectMask = go->ComponentsOfType<RectMask2D>().front();
        const Mask* mask = go->ComponentsOfType<Mask>().front();
        if ((rectMask && rectMask->isActiveAndEnabled()) || (mask && mask->isActiveAndEnabled())) {
            Intersect(below, PixelBounds(*rt, toPixel));
        }
        hideOwnGraphic = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic();
    }
    for (Graphic* graphic : go->ComponentsOfType<Graphic>()) {
        if (!graphic->isActiveAndEnabled()) continue;
        items.push_back({graphic, state.alpha, state.clipped, state.clip, state.blocks, !hideOwnGraphic});
    }
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), root, below, toPixel, items);
}

}  // namespace

Rect PixelBounds(const RectTransform& rect, const PixelMapper& toPixel) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Vector2 lo = toPixel(corners[0]), hi = lo;
    // All four corners are compared because a rotated rectangle can have its extremes at any of
    // them.
    for (int i = 1; i < 4; ++i) {
        Vector2 p = toPixel(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void WalkCanvas(Canvas& canvas, const PixelMapper& toPixel, std::vector<CanvasItem>& items) {
    items.clear();
    if (canvas.isActiveAndEnabled()) Walk(canvas.transform(), canvas, {}, toPixel, items);
}

}  // namespace engine
