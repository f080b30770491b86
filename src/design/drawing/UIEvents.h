#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace Nimbo::Vellic::Logic {

class GameManager;
class History;
class ThicknessSize;
class Tool;
class ToolContent;

// The drawing board's button and draw-area handlers, bound by the board's template. They reach
// the board and the current page's history (the only active one) by scene-wide searches.
class UIEvents : public engine::Behaviour {
public:
    void ToolClickEvent(Tool* tool);
    void ToolContentClickEvent(ToolContent* content);
    void ThicknessSizeEvent(ThicknessSize* thickness);
    void UndoClickEvent();
    void RedoClickEvent();
    void NextButtonClickEvent();
    void PreviousButtonClickEvent();
    void OnPointerEnterDrawArea();
    void OnPointerExitDrawArea();
    void OnDrawAreaClickDown();
    void OnDrawAreaClickUp();
    void EnableGameManager();
    void DisableGameManager();
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentSprite();
    void ResetZoom();
    void PrintClickEvent();
    // The kit's own page-clear question, over an object named "TrashConfirmDialog" whose animator
    // flags "Running", "On" and "Off" show and hide it; drawing input is off while it shows. (The
    // board's trash button asks through the app's dialog instead; these serve a template that
    // carries the kit's dialog.)
    void ShowTrashConfirmDialog();
    void TrashConfirmDialogEvent(engine::Button* button);

private:
    static void SetTrashDialogShown(bool shown);

    static GameManager* Board();
    static History* PageHistory();
};

}  // namespace Nimbo::Vellic::Logic
