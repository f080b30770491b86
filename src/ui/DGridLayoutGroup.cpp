/*
 * Sizes grid cells and the container from settings, child count and viewport. RefreshLayout sets
 * the scroll direction, the size across it and the anchoring; Update then computes the cell size
 * and the length along the scroll direction on each frame that has children. Update compares the
 * settings with saved copies and calls RefreshLayout again when one differs. Start must find the
 * grid first, as both methods need it.
 */
#include "ui/DGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace {

// Compares squared lengths, so vectors less than about 0.00001 apart count as equal.
bool Differs(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude() >= 1e-10f; }

}  // namespace

void DGridLayoutGroup::Start() {
    if (!m_ContainerRect) m_ContainerRect = dynamic_cast<engine::RectTransform*>(transform());
    m_Grid = GetComponent<engine::GridLayoutGroup>();
    CopySettings();
    RefreshLayout();
}

bool DGridLayoutGroup::SettingsChanged() const {
    return m_IsVertical != m_LastVertical || m_GridRow != m_LastGridRow || Differs(m_FixedCellSize, m_LastFixedCellSize) ||
           Differs(m_MinCellSize, m_LastMinCellSize);
}

void DGridLayoutGroup::CopySettings() {
    m_LastVertical = m_IsVertical;
    m_LastGridRow = m_GridRow;
    m_LastFixedCellSize = m_FixedCellSize;
    m_LastMinCellSize = m_MinCellSize;
}

void DGridLayoutGroup::RefreshLayout() {
    if (engine::ScrollRect* scroll = m_ScrollRect.Get()) {
        scroll->horizontal(!m_IsVertical);
        scroll->vertical(m_IsVertical);
    }
    engine::GridLayoutGroup* grid = m_Grid.Get();
    engine::RectTransform* container = m_ContainerRect.Get();
    if (grid && container) {
        const engine::RectOffset p = grid->padding();
        const engine::Vector2 s = grid->spacing();
        const int n = m_GridRow;
        const engine::Vector2 v = m_ViewportRect ? m_ViewportRect->rect().size() : engine::Vector2{0, 0};
        if (m_IsVertical && m_FixedCellSize.x > 0) {
            gapW = p.left + s.x * (n - 1) + p.right;
            // Two columns of 100 with spacing 10 and padding 5 on each side: gapW is 5 + 10 + 5 =
            // 20, and the width is 220.
            container->sizeDelta({gapW + m_FixedCellSize.x * n, v.y});
        } else if (!m_IsVertical && m_FixedCellSize.y > 0) {
            gapH = p.top + s.y * (n - 1) + p.bottom;
            container->sizeDelta({v.x, gapH + m_FixedCellSize.y * n});
        } else {
            // With no fixed size across the scroll direction the container takes the viewport's
            // size, and Update divides that among the cells.
            container->sizeDelta(v);
        }
        engine::RectLayout layout = container->Layout();
        // Both anchors meet at the top left corner, so sizeDelta acts as the container's full size
        // and content grows from there.
        layout.anchorMin = layout.anchorMax = {0, 1};
        layout.anchoredPosition = {0, 0};
        container->Layout(layout);
        grid->startAxis(m_IsVertical ? engine::GridLayoutGroup::Axis::Horizontal : engine::GridLayoutGroup::Axis::Vertical);
    }
    // Makes the next five updates fetch the first child again, because its size may serve as the
    // cell size.
    updateChildRect = 5;
}

void DGridLayoutGroup::Update() {
    engine::RectTransform* container = m_ContainerRect.Get();
    engine::GridLayoutGroup* grid = m_Grid.Get();
    if (!container || !grid) return;
    const int n = container->childCount();
    if (n == 0) return;
    // Must come before the divisions by this count below.
    if (m_GridRow <= 0) m_GridRow = 1;
    if (SettingsChanged()) {
        CopySettings();
        RefreshLayout();
    }
    if (updateChildRect > 0) {
        --updateChildRect;
        childRect = dynamic_cast<engine::RectTransform*>(container->GetChild(0));
    }
    const engine::RectOffset p = grid->padding();
    const engine::Vector2 s = grid->spacing();
    const int across = m_GridRow;
    // A partly filled line takes full space: 7 children at 3 across need 3 lines.
    const int lines = static_cast<int>(std::ceil(static_cast<float>(n) / across));
    const engine::Vector2 child = childRect ? childRect->rect().size() : engine::Vector2{0, 0};
    const engine::Vector2 view = m_ViewportRect ? m_ViewportRect->rect().size() : engine::Vector2{0, 0};
    const engine::Rect box = container->rect();
    if (m_IsVertical) {
        gapW = p.left + s.x * (across - 1) + p.right;
        gapH = p.top + (lines - 1) * s.y + p.bottom;
        // A width of 300 with gapW 20 and two columns gives cells of 140. The minimum is applied
        // afterwards and also overrides a smaller fixed size.
        cellSize.x = m_FixedCellSize.x > 0 ? m_FixedCellSize.x : (box.width - gapW) / across;
        cellSize.y = m_FixedCellSize.y > 0 ? m_FixedCellSize.y : child.y;
        cellSize = {std::max(cellSize.x, m_MinCellSize.x), std::max(cellSize.y, m_MinCellSize.y)};
        // The width is kept and the height follows the lines: 3 lines of 50 with gapH 30 give 180,
        // plus half the viewport's height when the extra range is on.
        rectSize = {container->sizeDelta().x, gapH + cellSize.y * lines + (m_ExtraScrollRange ? view.y * 0.5f : 0)};
    } else {
        gapW = p.left + (lines - 1) * s.x + p.right;
        gapH = p.top + s.y * (across - 1) + p.bottom;
        cellSize.y = m_FixedCellSize.y > 0 ? m_FixedCellSize.y : (box.height - gapH) / across;
        cellSize.x = m_FixedCellSize.x > 0 ? m_FixedCellSize.x : child.x;
        cellSize = {std::max(cellSize.x, m_MinCellSize.x), std::max(cellSize.y, m_MinCellSize.y)};
        rectSize = {gapW + cellSize.x * lines + (m_ExtraScrollRange ? view.x * 0.5f : 0), container->sizeDelta().y};
    }
    grid->cellSize(cellSize);
    container->sizeDelta(rectSize);
}
