/*
 * Opens and closes the drawing board by switching objects on and off instead of making and
 * destroying them. Opening goes through GetDrawGameManager, which loads the board once and wires
 * its buttons, so later openings reuse it. Showing or hiding the drawing area also passes the same
 * state to the canvas camera switch, if there is one. Board and area are switched separately,
 * because the area may stay visible after the board has closed.
 */
#include "design/DrawToolWrapper.h"

#include "camera/LenscoreCanvasCameraSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/Drov/PrefabLoader.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DDialog.h"

using Nimbo::Vellic::Logic::GameManager;

bool DrawToolWrapper::DrawToolEnabled() const { return m_DrawGameManager && m_DrawGameManager->gameObject()->activeSelf(); }

bool DrawToolWrapper::DrawAreaEnabled() const { return m_DrawArea && m_DrawArea->gameObject()->activeSelf(); }

GameManager* DrawToolWrapper::GetDrawGameManager() {
    // Once the board exists, the loading and wiring below are skipped, so its buttons do not
    // collect a second set of listeners.
    if (m_DrawGameManager) return m_DrawGameManager.Get();
    GameManager* board = ResourcesManager::PrefabLoader::Load<GameManager>(ResourcesManager::PrefabLoader::ID::DrawToolManager_Prefab);
    if (!board) return nullptr;
    m_DrawGameManager = board;
    board->transform()->SetParent(transform(), false);
    board->transform()->localScale({1, 1, 1});
    board->transform()->localEulerAngles({0, 0, 0});
    board->drawingArea = m_DrawArea ? m_DrawArea->transform() : nullptr;
    board->drawCamera = m_DrawCamera;
    // The listeners hold a Ref and test it, so a click that arrives after the wrapper is gone does
    // nothing.
    engine::Ref<DrawToolWrapper> self(this);
    if (board->m_TrashButton)
        board->m_TrashButton->onClick().AddListener([self] {
            if (self) self->ShowClearQuestion();
        });
    if (board->m_ExitButton)
        board->m_ExitButton->onClick().AddListener([self] {
            if (self) self->DisableDrawing(false);
        });
    Drov::PrefabLoader::SetRectTransformOffsetZero(board->gameObject());
    // Set here as well as in Start, since the board can be requested before Start has run.
    s_Instance = this;
    return board;
}

void DrawToolWrapper::ShowClearQuestion() {
    if (!m_DrawGameManager) return;
    // The board's own object is not a UI object; its buttons live on its canvas, and so does the question.
    auto* canvas = m_DrawGameManager->gameObject()->GetComponentInChildren<engine::Canvas>();
    DDialog* dialog = DDialog::Create(canvas ? canvas->transform() : m_DrawGameManager->transform());
    if (!dialog) return;
    dialog->Setup("", Locale::t("LABEL_27"), engine::TextAnchor::UpperCenter);
    // The answer comes later, so the board is held by a Ref and tested again when Yes is pressed.
    engine::Ref<GameManager> board = m_DrawGameManager;
    dialog->AddButton(Locale::t("LABEL_Yes"), [board](DButton*) {
        if (board) board->CleanCurrentShapeScreen();
    });
    dialog->AddButton(Locale::t("LABEL_No"));
    dialog->Show();
}

void DrawToolWrapper::Start() {
    s_Instance = this;
    GetDrawGameManager();
    if (m_AutoShow) EnableDrawing();
    else DisableDrawing(true);
}

void DrawToolWrapper::EnableDrawing() {
    // When the board cannot be loaded, the area is still enabled and shown.
    if (GameManager* board = GetDrawGameManager()) board->gameObject()->SetActive(true);
    if (m_DrawArea) m_DrawArea->enabled(true);
    ShowDrawArea();
}

// With hideArea false only the area's image component is turned off, so the drawings under it stay
// visible; with true the whole area object goes inactive and takes them along.
void DrawToolWrapper::DisableDrawing(bool hideArea) {
    // Reads the field directly, so closing never loads a board just to hide it.
    if (m_DrawGameManager) m_DrawGameManager->gameObject()->SetActive(false);
    if (m_DrawArea) m_DrawArea->enabled(false);
    if (hideArea) HideDrawArea();
}

void DrawToolWrapper::ToggleDrawTool() {
    if (DrawToolEnabled()) DisableDrawing(false);
    else EnableDrawing();
}

void DrawToolWrapper::ShowDrawArea() {
    if (m_DrawArea) m_DrawArea->gameObject()->SetActive(true);
    if (LenscoreCanvasCameraSwitch* cameraSwitch = LenscoreCanvasCameraSwitch::Instance()) cameraSwitch->TrySwitch(true);
}

void DrawToolWrapper::HideDrawArea() {
    if (m_DrawArea) m_DrawArea->gameObject()->SetActive(false);
    if (LenscoreCanvasCameraSwitch* cameraSwitch = LenscoreCanvasCameraSwitch::Instance()) cameraSwitch->TrySwitch(false);
}
