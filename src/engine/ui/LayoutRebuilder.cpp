/*
 * Runs two walks over the tree for each axis: FitSizes visits children before their parent so that
 * fitters take their sizes, and PlaceChildren visits a parent before its children so that groups
 * set them. SizesOf is the shared source of sizes, built from a layout group or the graphics and
 * then overridden by a layout element. Both walks stop at an inactive object, so nothing below it
 * is sized or placed.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Disabled components are skipped, so the first enabled one wins; null means the object has none.
template <class T>
T* Enabled(const RectTransform* rect) {
    for (T* c : rect->gameObject()->ComponentsOfType<T>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

// Children are fitted first because what the parent asks for can depend on the sizes they end up
// with.
void FitSizes(RectTransform* rect, int axis) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    for (int i = 0; i < rect->childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(rect->GetChild(i))) FitSizes(child, axis);
    }
    ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(rect);
    if (!fitter) return;
    const ContentSizeFitter::FitMode mode = axis == 0 ? fitter->horizontalFit() : fitter->verticalFit();
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    const GroupSizes sizes = LayoutRebuilder::SizesOf(rect);
    // Any constrained mode other than MinSize takes the preferred size.
    float size = mode == ContentSizeFitter::FitMode::MinSize ? sizes.axis[axis].min : sizes.axis[axis].preferred;
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectLayout::Axis::Horizontal : RectLayout::Axis::Vertical, size);
}

void PlaceChildren(RectTransform* rect) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    // The group sets its children before the walk goes down, so a nested group starts from the
    // rectangle it was given.
    if (LayoutGroup* group = Enabled<LayoutGroup>(rect)) group->SetLayout();
    for (int i = 0; i < rect->childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(rect->GetChild(i))) PlaceChildren(child);
    }
}

}  // namespace

// An enabled layout group answers alone and the object's graphics are not asked. Without one, each
// value is the largest among the enabled graphics: preferred widths of 80 and 120 give 120.
// Graphics never set flexible sizes, which stay 0 unless a layout element gives them.
GroupSizes LayoutRebuilder::SizesOf(const RectTransform* rect) {
    GroupSizes sizes;
    if (LayoutGroup* group = Enabled<LayoutGroup>(rect)) {
        sizes = group->Sizes();
    } else {
        for (Graphic* g : rect->gameObject()->ComponentsOfType<Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            sizes.axis[0].min = std::max(sizes.axis[0].min, g->minWidth());
            sizes.axis[1].min = std::max(sizes.axis[1].min, g->minHeight());
            sizes.axis[0].preferred = std::max(sizes.axis[0].preferred, g->preferredWidth());
            sizes.axis[1].preferred = std::max(sizes.axis[1].preferred, g->preferredHeight());
        }
    }
    // A negative value leaves what was found above; zero counts as a real override.
    if (LayoutElement* e = Enabled<LayoutElement>(rect)) {
        if (e->minWidth() >= 0) sizes.axis[0].min = e->minWidth();
        if (e->minHeight() >= 0) sizes.axis[1].min = e->minHeight();
        if (e->preferredWidth() >= 0) sizes.axis[0].preferred = e->preferredWidth();
        if (e->preferredHeight() >= 0) sizes.axis[1].preferred = e->preferredHeight();
        if (e->flexibleWidth() >= 0) sizes.axis[0].flexible = e->flexibleWidth();
        if (e->flexibleHeight() >= 0) sizes.axis[1].flexible = e->flexibleHeight();
    }
    // A minimum of 150 over a preferred 120 raises the preferred size to 150.
    for (AxisSizes& a : sizes.axis) a.preferred = std::max(a.preferred, a.min);
    return sizes;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    // Widths first, all the way down, then heights: wrapped text is only as tall as the width it was given.
    FitSizes(root, 0);
    // This placement hands out the new widths before heights are measured; the last one places
    // again with the fitted heights.
    PlaceChildren(root);
    FitSizes(root, 1);
    PlaceChildren(root);
}

}  // namespace engine
