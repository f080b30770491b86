#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;

// Finds the graphics of its canvas under a screen point: raycast targets only, inside every mask
// above them, not under a canvas group that blocks no raycasts. Results come topmost first.
class GraphicRaycaster : public Behaviour {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    Canvas* canvas() const;
};

}  // namespace engine
