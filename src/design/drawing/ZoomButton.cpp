/*
 * Starts the camera zoom on a press and ends it on pointer-up or disable. m_Held lets only the
 * first Release after a press through, and none when no zoom was found.
 */
#include "design/drawing/ZoomButton.h"

namespace Nimbo::Vellic::Logic {

void ZoomButton::OnPointerDown(engine::PointerEventData&) {
    CameraZoom* target = zoom ? zoom.Get() : engine::Component::FindObjectOfType<CameraZoom>();
    if (!target) return;
    zoom = target;
    m_Held = true;
    target->HoldZoomButton(zoomIn);
}

void ZoomButton::OnPointerUp(engine::PointerEventData&) { Release(); }

void ZoomButton::OnDisable() { Release(); }

void ZoomButton::Release() {
    if (!m_Held) return;
    m_Held = false;
    if (zoom) zoom->ReleaseZoomButton();
}

}  // namespace Nimbo::Vellic::Logic
