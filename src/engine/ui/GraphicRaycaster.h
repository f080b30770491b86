#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;

// Finds the graphics of its canvas under a screen point: raycast targets only, inside every mask
// above them, not under a canvas group that blocks no raycasts. Results come topmost first.
class GraphicRaycaster : public Behaviour {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    Canvas* canvas() const;

private:
    // Reused by every raycast.
    std::vector<Canvas*> m_Sorting;
    std::vector<RaycastResult> m_Found;
    std::vector<CanvasItem> m_Items;
};

}  // namespace engine
