/*
 * Connects the layout arithmetic to live objects. A group gathers its eligible children, measures
 * them, passes plain numbers and a settings value to the functions of LayoutMath, and gets back
 * one placement per child. SetLayout then writes those placements into the children's rectangles,
 * while Sizes stops at the totals and changes nothing. Children, sizes and placements are matched
 * by index throughout, so the order from rectChildren must hold within a pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Children are anchored to the group's upper-left corner and placed by insets from it.
void Place(RectTransform* child, const PlacedChild& placed) {
    RectLayout layout = child->Layout();
    layout.anchorMin = layout.anchorMax = {0, 1};
    layout.sizeDelta = {placed.size[0], placed.size[1]};
    // Insets grow downwards from the top while positions grow upwards, hence the negated y, and
    // the pivot decides which point of the child is positioned. With size 100 by 40, pivot (0.5,
    // 0.5) and insets 10 and 20, the position is (60, -40).
    layout.anchoredPosition = {placed.inset[0] + placed.size[0] * layout.pivot.x,
                               -placed.inset[1] - placed.size[1] * (1 - layout.pivot.y)};
    child->Layout(layout);
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> children;
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(transform()->GetChild(i));
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        LayoutElement* element = rt->GetComponent<LayoutElement>();
        // A disabled LayoutElement has no say, so its child is laid out even when ignoreLayout is
        // set.
        if (element && element->isActiveAndEnabled() && element->ignoreLayout()) continue;
        children.push_back(rt);
    }
    return children;
}

LinearLayoutSettings HorizontalOrVerticalLayoutGroup::Settings() const {
    LinearLayoutSettings s;
    s.vertical = m_Vertical;
    s.padding = m_Padding;
    s.spacing = m_Spacing;
    s.childAlignment = m_ChildAlignment;
    for (int i = 0; i < 2; ++i) s.childControl[i] = m_Control[i], s.childForceExpand[i] = m_Expand[i];
    return s;
}

GroupSizes HorizontalOrVerticalLayoutGroup::Sizes() const {
    std::vector<GroupSizes> sizes;
    std::vector<Vector2> current;
    for (RectTransform* child : rectChildren()) {
        sizes.push_back(LayoutRebuilder::SizesOf(child));
        current.push_back(child->rect().size());
    }
    return LinearGroupSizes(Settings(), sizes, current);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    std::vector<RectTransform*> children = rectChildren();
    std::vector<GroupSizes> sizes;
    std::vector<Vector2> current;
    for (RectTransform* child : children) {
        sizes.push_back(LayoutRebuilder::SizesOf(child));
        current.push_back(child->rect().size());
    }
    // All children are measured before the first is moved, so the result can't depend on a
    // half-applied layout.
    std::vector<PlacedChild> placed = LayOutLinear(Settings(), rt->rect().size(), sizes, current);
    for (std::size_t i = 0; i < children.size(); ++i) Place(children[i], placed[i]);
}

GridLayoutSettings GridLayoutGroup::Settings() const {
    GridLayoutSettings s = m_Settings;
    // Padding and alignment live in the base class, so they replace whatever m_Settings holds for
    // them.
    s.padding = m_Padding;
    s.childAlignment = m_ChildAlignment;
    return s;
}

GroupSizes GridLayoutGroup::Sizes() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // The group's current width matters here, because a grid without a fixed count wraps its cells
    // to it.
    Vector2 size = rt ? rt->rect().size() : Vector2{0, 0};
    return GridGroupSizes(Settings(), size, static_cast<int>(rectChildren().size()));
}

void GridLayoutGroup::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    std::vector<RectTransform*> children = rectChildren();
    std::vector<PlacedChild> placed = LayOutGrid(Settings(), rt->rect().size(), static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) Place(children[i], placed[i]);
}

}  // namespace engine
