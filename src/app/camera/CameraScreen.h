#pragma once

// The camera screen, built in code: the manager with the touch router, exit dialog, back key,
// themes and permission handler; the main canvas with the camera controls, menus, masks, toasts
// and the photo preview's edit bar; a top canvas for dialogs; the start cover. The camera rig
// joins when the manager starts.
namespace CameraScreen {

inline constexpr const char* kSceneName = "Camera";
// Where the exit dialog's second button leads.
inline constexpr const char* kLobbySceneName = "Lobby";

void Register();
// The screen's objects in the active scene.
void Build();

}  // namespace CameraScreen
