/*
 * Empties hits and moves the caller's cursor to the point even when no event system is current.
 */
#include "ui/UIRaycast.h"

#include "engine/ui/EventSystem.h"

void UIRaycast::At(engine::Vector2 screenPoint, engine::PointerEventData& cursor,
                   std::vector<engine::RaycastResult>& hits) {
    hits.clear();
    cursor.position = screenPoint;
    if (engine::EventSystem* system = engine::EventSystem::current()) system->RaycastAll(cursor, hits);
}
