#pragma once

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace Nimbo::Vellic::Logic {

// Pans the drawing camera while the hand tool is chosen (and, with a mouse, by a right-button drag
// with any tool): the drawing follows the finger, only as far as the zoom leaves room for, and
// glides on a little after the finger lifts.
class CameraDrag : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> drawCamera;
    float speed = 10;
    float releaseFactor = 5;
    // On exactly while the hand tool is chosen and no zoom button is held.
    bool panning = false;

    bool Dragging() const { return m_Dragging; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector2 Clamped(engine::Vector2 position) const;
    // The pointer in the drawing camera's units from the screen's lower-left corner.
    engine::Vector2 PointerInCameraUnits() const;

    engine::Vector2 m_Home;
    engine::Vector2 m_Anchor;
    engine::Vector2 m_AnchorCamera;
    engine::Vector2 m_Target;
    engine::Vector2 m_LastMove;
    bool m_Dragging = false;
    bool m_Gliding = false;
    bool m_ByRightButton = false;
    bool m_WasPinching = false;
};

}  // namespace Nimbo::Vellic::Logic
