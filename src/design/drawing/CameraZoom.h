#pragma once

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace Nimbo::Vellic::Logic {

// Zooms the drawing camera by a two-finger pinch or the mouse wheel over the draw area; the size
// eases towards its target, which stays within cameraScope.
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

protected:
    void Start() override;
    void Update() override;

private:
    float m_PreviousPinch = -1;
};

}  // namespace Nimbo::Vellic::Logic
