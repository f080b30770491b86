/*
 * Holds the settings of the fitted grid, the values last computed from them, and private copies of
 * four settings that reveal a change made at run time.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Keeps a grid's cell size and its container's length fitted to a viewport as children come and go.
class DGridLayoutGroup : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> m_ViewportRect;
    engine::Ref<engine::RectTransform> m_ContainerRect;
    bool m_IsVertical = true;
    bool m_ExtraScrollRange = false;
    // Cells across the scroll direction: columns when vertical, rows when horizontal.
    int m_GridRow = 2;
    // Each side counts on its own; zero or below means that side is worked out.
    engine::Vector2 m_FixedCellSize;
    engine::Vector2 m_MinCellSize{64, 64};

    float gapW = 0;
    float gapH = 0;
    engine::Vector2 cellSize;
    engine::Vector2 rectSize;
    engine::Ref<engine::RectTransform> childRect;
    // Updates left in which childRect is fetched again.
    int updateChildRect = 5;

    void RefreshLayout();

protected:
    void Start() override;
    void Update() override;

private:
    bool SettingsChanged() const;
    void CopySettings();

    engine::Ref<engine::GridLayoutGroup> m_Grid;
    bool m_LastVertical = true;
    int m_LastGridRow = 2;
    engine::Vector2 m_LastFixedCellSize;
    engine::Vector2 m_LastMinCellSize{64, 64};
};
