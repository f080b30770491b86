/*
 * Watches the back key each frame and quits either at the first press or at the third in a quick
 * series, depending on m_QuitAppByBackPressCount. Both routes end in QuitApp, which quits directly
 * or asks first. While its question is open, further presses are ignored.
 */
#include "app/exit/DUIBackPressQuitApp.h"

#include "engine/Application.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "foundation/Locale.h"
#include "foundation/UnifyInputUtil.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"

namespace {

// The hint after the second press: width and lift in top-canvas units.
constexpr int kHintWidth = 600;
constexpr int kHintRaise = 200;

}  // namespace

void DUIBackPressQuitApp::Update() {
    t = engine::Time::time();
    if (!hasConfirmDialog && Drov::Util::UnifyInputUtil::GetKeyDown(engine::KeyCode::Escape)) {
        if (m_QuitAppByBackPressCount) CountPress();
        else QuitApp();
    }
    // Runs after the press is handled, so a series whose window has passed is cleared and the next
    // press starts again from one.
    if (_BackPressCount > 0 && _NextPressToQuitTime < t) _BackPressCount = 0;
}

void DUIBackPressQuitApp::CountPress() {
    // A press at or after the deadline doesn't extend the series.
    if (_BackPressCount != 0 && t >= _NextPressToQuitTime) return;
    _BackPressCount += 1;
    _NextPressToQuitTime = t + _BackPressInterval;
    if (_BackPressCount >= 3) {
        QuitApp();
    } else if (_BackPressCount == 2) {
        // The interval added above cancels out, leaving the deadline at t + kSecondPressWindow, as
        // long as the hint is shown.
        _NextPressToQuitTime += kSecondPressWindow - _BackPressInterval;
        if (DTopCanvas* top = DTopCanvas::Instance())
            DBubbleMessage::ShowBubble(Locale::t("LABEL_159"), top->transform(), kSecondPressWindow, kHintWidth,
                                       kHintRaise, true);
    }
}

void DUIBackPressQuitApp::QuitApp() {
    if (!m_ShowConfirmDialog) {
        engine::Application::Quit();
        return;
    }
    if (hasConfirmDialog) return;
    DTopCanvas* top = DTopCanvas::Instance();
    DDialog* dialog = DDialog::Create(top ? top->transform() : nullptr);
    if (!dialog) return;
    // Set only once the dialog exists; otherwise a failed creation would leave the back key
    // ignored. Both buttons clear it again.
    hasConfirmDialog = true;
    dialog->Setup(Locale::t("LABEL_160") + " ?", "", engine::TextAnchor::UpperCenter);
    engine::Ref<DUIBackPressQuitApp> self(this);
    dialog->AddButton(Locale::t("LABEL_Yes"), [self](DButton*) {
        if (!self) return;
        self->hasConfirmDialog = false;
        engine::Application::Quit();
    });
    dialog->AddButton(Locale::t("LABEL_No"), [self](DButton*) {
        if (self) self->hasConfirmDialog = false;
    });
    dialog->Show();
}
