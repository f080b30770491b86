#include "design/drawing/DrawAreaPointerEvents.h"

namespace Nimbo::Vellic::Logic {

void DrawAreaPointerEvents::OnPointerEnter(engine::PointerEventData&) {
    if (!uiEvents) return;
    uiEvents->OnPointerEnterDrawArea();
    uiEvents->EnableGameManager();
    uiEvents->ChangeCursorToCurrentSprite();
}

void DrawAreaPointerEvents::OnPointerExit(engine::PointerEventData&) {
    if (!uiEvents) return;
    uiEvents->OnPointerExitDrawArea();
    uiEvents->DisableGameManager();
    uiEvents->ChangeCursorToArrow();
}

void DrawAreaPointerEvents::OnPointerDown(engine::PointerEventData&) {
    if (!uiEvents) return;
    uiEvents->OnDrawAreaClickDown();
    uiEvents->EnableGameManager();
}

void DrawAreaPointerEvents::OnPointerUp(engine::PointerEventData&) {
    if (uiEvents) uiEvents->OnDrawAreaClickUp();
}

}  // namespace Nimbo::Vellic::Logic
