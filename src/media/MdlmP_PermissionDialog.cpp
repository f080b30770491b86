/*
 * Shows a one-off message dialog on a game object of its own, which is destroyed once a button is
 * pressed or the dialog is hidden.
 */
#include "media/MdlmP_PermissionDialog.h"

#include "engine/core/GameObject.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"

MdlmP_PermissionDialog* MdlmP_PermissionDialog::Create() {
    return engine::New<engine::GameObject>("MdlmP_PermissionDialog")->AddComponent<MdlmP_PermissionDialog>();
}

void MdlmP_PermissionDialog::ShowDialog(const std::string& message, std::function<void(bool)> callback,
                                        bool showBtn_NO) {
    DTopCanvas* top = DTopCanvas::Instance();
    DDialog* dialog = DDialog::Create(top ? top->transform() : nullptr);
    // Kept so that HideDialog can close the dialog.
    m_Dialog = dialog;
    dialog->Setup("", message);
    engine::Ref<MdlmP_PermissionDialog> self(this);
    // The callback runs first and may itself remove this object, hence the Ref test before
    // destroying it.
    auto answer = [self, callback](bool ok) {
        if (callback) callback(ok);
        if (self) engine::Object::Destroy(self->gameObject());
    };
    dialog->AddButton("OK", DButton::Action([answer](DButton*) { answer(true); }));
    if (showBtn_NO) dialog->AddButton("NO", DButton::Action([answer](DButton*) { answer(false); }));
    dialog->Show();
}

// Hiding answers nobody: the callback given to ShowDialog is not called.
void MdlmP_PermissionDialog::HideDialog() {
    if (m_Dialog) m_Dialog->Close();
    engine::Object::Destroy(gameObject());
}
