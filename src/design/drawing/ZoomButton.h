#pragma once

#include "design/drawing/CameraZoom.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace Nimbo::Vellic::Logic {

// A zoom-in or zoom-out button of the board: the drawing camera zooms for as long as it is held.
class ZoomButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<CameraZoom> zoom;
    bool zoomIn = true;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    // A button that goes while held lets go of the zoom.
    void OnDisable() override;

private:
    void Release();

    bool m_Held = false;
};

}  // namespace Nimbo::Vellic::Logic
