/*
 * Keeps the anchored placement and the plain transform's local position in agreement. Reads of the
 * placement go through Sync; writes edit a copy of the layout and pass it to Change, which stores
 * it, moves the transform and then syncs everything below. A rectangle's size depends on its
 * parent's, so ParentRect and rect call each other up the tree until a cached rectangle or the
 * topmost one ends the climb. All instances share one sizes version, so a size change anywhere
 * makes each cached rectangle stale.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

// With no parent, or a parent that is a plain transform, the anchors work against a default Rect.
Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

// Const getters reach this too, so reading a property can move the transform.
void RectTransform::Sync() const {
    auto* self = const_cast<RectTransform*>(this);
    const Rect parentRect = ParentRect();
    const Vector3 local = localPosition();
    const Vector2 local2{local.x, local.y};
    // Taking the anchored position back out leaves just the anchors' reference point.
    const Vector2 reference = m_Layout.PivotInParent(parentRect) - m_Layout.anchoredPosition;
    // A local position other than the one last placed was set from outside, so the anchored
    // position is worked out from it. Otherwise the anchored position holds and the transform
    // follows the parent: with a reference of 100 and an anchored position of -10 it sits at 90,
    // and when the reference becomes 150 it moves to 140. Had it been moved to 95 first, the
    // anchored position would become -5.
    if (!m_Placed || local2 != m_PlacedLocal) m_Layout.anchoredPosition = local2 - reference;
    const Vector2 want = reference + m_Layout.anchoredPosition;
    if (want != local2) self->Transform::localPosition({want.x, want.y, local.z});
    m_PlacedLocal = want;
    m_Placed = true;
}

void RectTransform::Change(const RectLayout& layout) {
    Sync();
    // Only these decide sizes (its own and its children's); a move alone keeps every rectangle.
    if (layout.anchorMin != m_Layout.anchorMin || layout.anchorMax != m_Layout.anchorMax ||
        layout.pivot != m_Layout.pivot || layout.sizeDelta != m_Layout.sizeDelta) {
        // Must grow before PlaceChildren, since the children read this rectangle through its cache
        // and would otherwise get the old size.
        ++s_SizesVersion;
    }
    m_Layout = layout;
    const Vector3 local = localPosition();
    const Vector2 want = m_Layout.PivotInParent(ParentRect());
    Transform::localPosition({want.x, want.y, local.z});
    m_PlacedLocal = want;
    PlaceChildren();
}

// Parents are synced before their children. A child that is not a RectTransform is passed over
// together with everything under it.
void RectTransform::PlaceChildren() {
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) {
            child->Sync();
            child->PlaceChildren();
        }
    }
}

void RectTransform::ForceUpdateRectTransforms() {
    Sync();
    PlaceChildren();
}

RectLayout RectTransform::Layout() const {
    Sync();
    return m_Layout;
}
void RectTransform::Layout(const RectLayout& layout) { Change(layout); }

Vector2 RectTransform::anchorMin() const { return Layout().anchorMin; }
Vector2 RectTransform::anchorMax() const { return Layout().anchorMax; }
Vector2 RectTransform::pivot() const { return Layout().pivot; }
Vector2 RectTransform::anchoredPosition() const { return Layout().anchoredPosition; }
Vector2 RectTransform::sizeDelta() const { return Layout().sizeDelta; }
Vector2 RectTransform::offsetMin() const { return Layout().OffsetMin(); }
Vector2 RectTransform::offsetMax() const { return Layout().OffsetMax(); }

void RectTransform::anchorMin(Vector2 value) {
    Edit([value](RectLayout& l) { l.anchorMin = value; });
}
void RectTransform::anchorMax(Vector2 value) {
    Edit([value](RectLayout& l) { l.anchorMax = value; });
}
void RectTransform::pivot(Vector2 value) {
    Edit([value](RectLayout& l) { l.pivot = value; });
}
void RectTransform::anchoredPosition(Vector2 value) {
    Edit([value](RectLayout& l) { l.anchoredPosition = value; });
}
void RectTransform::sizeDelta(Vector2 value) {
    Edit([value](RectLayout& l) { l.sizeDelta = value; });
}
void RectTransform::offsetMin(Vector2 value) {
    // Alters both size delta and anchored position, which reach Change together as one edit.
    Edit([value](RectLayout& l) { l.OffsetMin(value); });
}
void RectTransform::offsetMax(Vector2 value) {
    Edit([value](RectLayout& l) { l.OffsetMax(value); });
}

Rect RectTransform::rect() const {
    // A hit returns without Sync, so it does not bring the local position up to date.
    if (m_RectSizesVersion == s_SizesVersion && m_RectHierarchyVersion == HierarchyVersion()) return m_Rect;
    Sync();
    m_Rect = m_Layout.LocalRect(ParentRect().size());
    m_RectSizesVersion = s_SizesVersion;
    m_RectHierarchyVersion = HierarchyVersion();
    return m_Rect;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

// Works on a synced copy, so the size delta is solved against the parent's current size and
// applied in one Change.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectLayout l = Layout();
    l.SetSizeWithCurrentAnchors(axis, size, ParentRect().size());
    Change(l);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    RectLayout l = Layout();
    l.SetInsetAndSizeFromParentEdge(edge, inset, size);
    Change(l);
}

}  // namespace engine
