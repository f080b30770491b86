#include "design/drawing/DrawAreaPointerEvents.h"

#include "design/drawing/GameManager.h"

namespace Nimbo::Vellic::Logic {

// Only a press turns input on: a pointer that merely hovers (a mouse, or the mouse position a lifted
// finger leaves behind) must not let the next press elsewhere, on a tool button, start a stroke.
void DrawAreaPointerEvents::OnPointerEnter(engine::PointerEventData&) {
    if (!uiEvents) return;
    uiEvents->OnPointerEnterDrawArea();
    uiEvents->ChangeCursorToCurrentSprite();
}

void DrawAreaPointerEvents::OnPointerExit(engine::PointerEventData&) {
    if (!uiEvents) return;
    uiEvents->OnPointerExitDrawArea();
    // A lifted finger leaves the area in the frame it lifts; the board must still see that release
    // to finish its stroke, and turns its input off itself when it does.
    if (!GameManager::PointerReleased()) uiEvents->DisableGameManager();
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
