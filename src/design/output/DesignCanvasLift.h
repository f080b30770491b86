#pragma once

#include "engine/Quaternion.h"
#include "engine/Vector.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

// A canvas inside another canvas is drawn as part of that one, whatever its own render mode, so a
// camera cannot draw it alone. For the time a camera must, the canvas is lifted out to a root of
// the screen and afterwards put back under its parent, at its place among the siblings, with its
// placement as it was. A root canvas is left where it is. Main thread only.
class DesignCanvasLift {
public:
    // Lifts canvas out when it is nested; nothing when one is lifted already.
    void Lift(engine::Canvas* canvas);
    // Puts the lifted canvas back. When its parent has gone meanwhile, the canvas goes too.
    void Return();
    // The canvas while it is lifted out, else none: it no longer goes with its old parent.
    engine::Canvas* lifted() const { return m_Canvas.Get(); }

private:
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Transform> m_Parent;
    int m_Sibling = 0;
    engine::RectLayout m_Layout;
    engine::Vector3 m_LocalPosition;
    engine::Quaternion m_LocalRotation;
    engine::Vector3 m_LocalScale;
};
