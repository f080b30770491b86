#pragma once

#include "engine/core/Behaviour.h"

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

private:
    static GameManager* Board();
    static History* PageHistory();
};

}  // namespace Nimbo::Vellic::Logic
