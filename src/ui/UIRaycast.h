#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/ui/EventData.h"

// Every UI element under a screen point, topmost first, through the current event system; the
// draggable, grid and hover code share it. No event system means no hits.
class UIRaycast {
public:
    UIRaycast() = delete;
    static void At(engine::Vector2 screenPoint, engine::PointerEventData& cursor, std::vector<engine::RaycastResult>& hits);
};
