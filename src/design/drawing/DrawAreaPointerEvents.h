#pragma once

#include "design/drawing/UIEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace Nimbo::Vellic::Logic {

// Hands the draw area's pointer events to the handlers: entering shows the drawing cursor, a press
// turns input on and marks the press as on the drawing, leaving turns them off again.
class DrawAreaPointerEvents : public engine::Behaviour,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
public:
    engine::Ref<UIEvents> uiEvents;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace Nimbo::Vellic::Logic
