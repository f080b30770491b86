#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

class DDialog;

// The gallery plugin's own permission dialog: a message with OK and, when asked, NO. A button
// calls back true (OK) or false (NO) and the dialog goes. Shown under the top canvas.
class MdlmP_PermissionDialog : public engine::Behaviour {
public:
    static MdlmP_PermissionDialog* Create();
    void ShowDialog(const std::string& message, std::function<void(bool)> callback, bool showBtn_NO = true);
    void HideDialog();

private:
    engine::Ref<DDialog> m_Dialog;
};
