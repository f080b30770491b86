#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"

// Enrols the canvas on its object with the canvas layer handler: at once if a handler exists,
// and on its first frame in any case, making the handler if needed.
class DCanvasComponent : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> m_Canvas;

protected:
    void Awake() override;
    void Start() override;
};
