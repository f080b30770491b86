#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace Nimbo::Vellic::Logic {

// The magnifier: its own camera follows the cursor so that the picture it draws (the board's
// CursorZoomOutput) shows the drawing under the finger while a stroke is drawn.
class CursorZoomCamera : public engine::Behaviour {
public:
    float speed = 10;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> m_Cursor;
    engine::Ref<engine::Camera> m_Magnifier;
    engine::Vector3 m_Offset;
    bool m_Shown = false;
};

}  // namespace Nimbo::Vellic::Logic
