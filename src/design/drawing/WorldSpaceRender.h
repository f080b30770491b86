#pragma once

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RectLayout.h"

namespace Nimbo::Vellic::Logic {

// Draws its object's canvas in the world, with the rectangle and scale its template gave it.
// A screen-space root canvas lays its rectangle over the screen as soon as it is enabled, so the
// rectangle is taken when this component wakes, which is before its canvas does when it goes on
// the object first; at start the canvas switches to the world and gets the rectangle back.
class WorldSpaceRender : public engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;

private:
    bool m_Saved = false;
    engine::RectLayout m_Layout;
    engine::Vector3 m_Scale{1, 1, 1};
};

}  // namespace Nimbo::Vellic::Logic
