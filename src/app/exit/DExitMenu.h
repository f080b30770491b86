#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// A screen's exit dialog: quit the app, optionally go to another screen, or cancel. While another
// dialog or panel is open it only shows a notice (nothing at all over a touch-blocking mask).
// Dialogs go under the top canvas; pending loads and quits die with the screen.
class DExitMenu : public engine::Behaviour {
public:
    std::string m_ExitToSceneName;
    float m_LoadSceneDelay = 0.5f;
    float m_QuitAppDelay = 0.5f;
    bool m_LoadSceneButton = false;
    bool m_QuitAppButton = true;

    void ShowExitMenu(bool warningToClearCanvas = false);
    // Loads m_ExitToSceneName after m_LoadSceneDelay.
    void GoToNextScene();
    // Quits after m_QuitAppDelay.
    void QuitApp();
};
