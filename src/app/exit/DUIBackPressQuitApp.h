#pragma once

#include "engine/core/Behaviour.h"

// Watches the back key (Escape) every frame and quits the app: at the first press, or in counting
// mode at the third press in quick succession (the second within 1 s of the first shows a hint
// and gives 5 s for the third); optionally after a confirm dialog, during which presses are ignored.
class DUIBackPressQuitApp : public engine::Behaviour {
public:
    bool m_ShowConfirmDialog = false;
    bool m_QuitAppByBackPressCount = false;
    float _BackPressInterval = 1;
    float _NextPressToQuitTime = 0;
    int _BackPressCount = 0;
    float t = 0;
    bool hasConfirmDialog = false;

    // How long the hint after the second press stays, which is also the window for the third.
    static constexpr float kSecondPressWindow = 5;

    void QuitApp();

protected:
    void Update() override;

private:
    void CountPress();
};
