/*
 * Chooses between a notice and the exit dialog, depending on what is already open, and carries out
 * the chosen button's action at once or after a delay. Button callbacks reach the menu through a
 * Ref, so a dialog that outlives its screen does nothing when pressed.
 */
#include "app/exit/DExitMenu.h"

#include "engine/Application.h"
#include "engine/core/SceneManager.h"
#include "foundation/Locale.h"
#include "ui/DBlockLayer.h"
#include "ui/DBlockLayerComponent.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"

namespace {

engine::Transform* TopCanvas() {
    DTopCanvas* top = DTopCanvas::Instance();
    return top ? top->transform() : nullptr;
}

}  // namespace

void DExitMenu::ShowExitMenu(bool warningToClearCanvas) {
    // This test comes before the exit dialog is created, so repeated calls can't stack exit
    // dialogs on top of each other.
    if (DDialogManager::HasDialogGO()) {
        if (DDialogManager::HasDialogOfType<DBlockLayer>() || DDialogManager::HasDialogOfType<DBlockLayerComponent>())
            return;
        DDialog* notice = DDialog::Create(TopCanvas());
        if (!notice) return;
        notice->Setup("", Locale::t("LABEL_30"), engine::TextAnchor::UpperCenter);
        notice->AddButton(Locale::t("LABEL_Back"));
        notice->Show();
        return;
    }
    std::string message = Locale::t("LABEL_6");
    if (warningToClearCanvas) message += "\n\n(" + Locale::t("LABEL_156") + ")";
    DDialog* dialog = DDialog::Create(TopCanvas());
    if (!dialog) return;
    dialog->Setup(Locale::t("LABEL_5"), message);
    engine::Ref<DExitMenu> self(this);
    if (m_QuitAppButton)
        dialog->AddButton(Locale::t("LABEL_Quit"), [self](DButton*) {
            if (self) self->QuitApp();
        });
    // The button needs both the switch and a scene name, because GoToNextScene would do nothing
    // without a name.
    if (m_LoadSceneButton && !m_ExitToSceneName.empty())
        dialog->AddButton(Locale::t("LABEL_145"), [self](DButton*) {
            if (self) self->GoToNextScene();
        });
    dialog->AddButton(Locale::t("LABEL_Cancel"));
    dialog->Show();
}

void DExitMenu::GoToNextScene() {
    if (m_ExitToSceneName.empty()) return;
    // The name is copied now, so changing the field during the delay doesn't redirect a load that
    // is already pending.
    const std::string scene = m_ExitToSceneName;
    if (m_LoadSceneDelay <= 0) {
        engine::SceneManager::LoadScene(scene);
        return;
    }
    Invoke("GoToNextScene", [scene] { engine::SceneManager::LoadScene(scene); }, m_LoadSceneDelay);
}

void DExitMenu::QuitApp() {
    // A delay of zero or less quits within this call instead of scheduling it.
    if (m_QuitAppDelay <= 0) {
        engine::Application::Quit();
        return;
    }
    Invoke("QuitApp", [] { engine::Application::Quit(); }, m_QuitAppDelay);
}
