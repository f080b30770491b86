/*
 * Turns the drawing board's button and pointer events into calls on the board, the page history
 * and the zoom, or into changes of GameManager's static input flags. Targets are searched for
 * again at each event, so no reference is held across scenes, and calls on a missing one are
 * skipped. The flags work together: a press on the draw area keeps DisableGameManager from
 * switching input off.
 */
#include "design/drawing/UIEvents.h"

#include "design/drawing/CameraZoom.h"
#include "design/drawing/GameManager.h"
#include "design/drawing/History.h"
#include "design/drawing/WebPrint.h"
#include "engine/Debug.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"

namespace Nimbo::Vellic::Logic {

namespace {

constexpr const char* kTrashConfirmDialog = "TrashConfirmDialog";

}  // namespace

GameManager* UIEvents::Board() { return engine::Component::FindObjectOfType<GameManager>(); }

History* UIEvents::PageHistory() { return engine::Component::FindObjectOfType<History>(); }

void UIEvents::ToolClickEvent(Tool* tool) {
    if (GameManager* board = Board()) board->SelectTool(tool);
}

void UIEvents::ToolContentClickEvent(ToolContent* content) {
    if (!content) return;
    if (GameManager* board = Board()) board->SelectToolContent(content);
}

void UIEvents::ThicknessSizeEvent(ThicknessSize* thickness) {
    GameManager* board = Board();
    // Thickness belongs to line tools. With a fill, stamp or hand tool chosen, the click leaves
    // the current thickness as it was.
    if (!board || !thickness || !board->currentTool || board->currentTool->feature != Tool::ToolFeature::Line) return;
    board->currentThickness = thickness;
    board->ChangeThicknessSizeColor();
}

void UIEvents::UndoClickEvent() {
    if (History* history = PageHistory()) history->UnDo();
}

void UIEvents::RedoClickEvent() {
    GameManager::interactable = false;
    if (History* history = PageHistory()) history->Redo();
}

void UIEvents::NextButtonClickEvent() {
    if (GameManager* board = Board()) board->NextShape();
}

void UIEvents::PreviousButtonClickEvent() {
    if (GameManager* board = Board()) board->PreviousShape();
}

void UIEvents::OnPointerEnterDrawArea() { GameManager::pointerInDrawArea = true; }

void UIEvents::OnPointerExitDrawArea() { GameManager::pointerInDrawArea = false; }

void UIEvents::OnDrawAreaClickDown() { GameManager::clickDownOnDrawArea = true; }

void UIEvents::OnDrawAreaClickUp() { GameManager::clickDownOnDrawArea = false; }

void UIEvents::EnableGameManager() { GameManager::interactable = true; }

void UIEvents::DisableGameManager() {
    // While the pointer is down on the draw area the request is dropped, not postponed, so a press
    // in progress keeps its input.
    if (!GameManager::clickDownOnDrawArea) GameManager::interactable = false;
}

void UIEvents::ChangeCursorToArrow() {
    if (GameManager* board = Board()) board->ChangeCursorToArrow();
}

void UIEvents::ChangeCursorToCurrentSprite() {
    if (GameManager* board = Board()) board->ChangeCursorToCurrentSprite();
}

void UIEvents::ResetZoom() {
    if (auto* zoom = engine::Component::FindObjectOfType<CameraZoom>()) zoom->ResetZoom();
}

void UIEvents::PrintClickEvent() { WebPrint::PrintScreen(); }

void UIEvents::SetTrashDialogShown(bool shown) {
    engine::GameObject* dialog = engine::GameObject::Find(kTrashConfirmDialog);
    auto* animator = dialog ? dialog->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    animator->SetBool("Running", shown);
    // Off and On are written as opposites, so a call from here never leaves both set.
    animator->SetBool("Off", !shown);
    animator->SetBool("On", shown);
}

void UIEvents::ShowTrashConfirmDialog() {
    DisableGameManager();
    SetTrashDialogShown(true);
}

void UIEvents::TrashConfirmDialogEvent(engine::Button* button) {
    if (!button) return;
    if (button->Name() == "YesButton") {
        engine::Debug::Log("Trash Confirm Dialog : Yes button clicked");
        if (GameManager* board = Board()) board->CleanCurrentShapeScreen();
    } else if (button->Name() == "NoButton") {
        engine::Debug::Log("Trash Confirm Dialog : No button clicked");
    } else {
        // A button with another name is no answer: the dialog stays up and the input flag is not
        // touched.
        return;
    }
    // Both answers come through here, so drawing input returns whether or not the page was
    // cleared, and after the clearing.
    SetTrashDialogShown(false);
    EnableGameManager();
}

}  // namespace Nimbo::Vellic::Logic
