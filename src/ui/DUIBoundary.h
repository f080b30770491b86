#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

// After a drag ends, pushes a UI rectangle back inside its boundary (its parent), with padding.
class DUIBoundary : public engine::Behaviour,
                    public engine::IDragHandler,
                    public engine::IBeginDragHandler,
                    public engine::IEndDragHandler {
public:
    engine::Ref<engine::RectTransform> m_TargetUI;
    engine::Ref<engine::RectTransform> m_BoundaryRect;
    bool m_LimitX = true;
    bool m_LimitY = true;
    float m_PaddingX = 0;
    float m_PaddingY = 0;
    // Apply the limit again 0.1 s after the drag, for a late layout change.
    bool m_DoubleCheck = true;

    void Set();
    static void Set(engine::RectTransform* target, engine::RectTransform* boundary, bool limitX = true,
                    bool limitY = true, float paddingX = 0, float paddingY = 0);

    void OnDrag(engine::PointerEventData&) override {}
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& eventData) override;
};
