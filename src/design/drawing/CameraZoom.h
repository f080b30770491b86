#pragma once

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace Nimbo::Vellic::Logic {

// Zooms the drawing camera by a two-finger pinch or the mouse wheel over the draw area, or while a
// zoom button is held; the size eases towards its target, which stays within cameraScope.
class CameraZoom : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> drawCamera;
    engine::Vector2 cameraScope{2, 5};
    float speed = 5;
    bool enableWheelZoom = true;
    static inline float currentOrthographicSize = 0;
    static inline float initialOrthographicSize = 0;
    static constexpr float factor = 0.01f;

    void ResetZoom() { currentOrthographicSize = initialOrthographicSize; }
    // While a zoom button is held the camera does not pan; letting go gives panning back to the
    // hand tool.
    void HoldZoomButton(bool zoomIn);
    void ReleaseZoomButton();

protected:
    void Start() override;
    void Update() override;

private:
    float m_PreviousPinch = -1;
    // -1 while the zoom-in button is held, +1 while the zoom-out one is.
    int m_Held = 0;
};

}  // namespace Nimbo::Vellic::Logic
