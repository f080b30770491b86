#pragma once

#include "app/camera/CameraScreen.h"
#include "app/library/GifLibraryScreen.h"

// The lobby screen, built in code: the screen canvas with the title and the lobby's buttons, a top
// canvas for dialogs, the start cover (released by the labels alone), the exit dialog on the exit
// button and the back key counting toward quitting.
namespace LobbyScreen {

inline constexpr const char* kSceneName = "Lobby";
// Screens the lobby's buttons open.
inline constexpr const char* kCameraSceneName = CameraScreen::kSceneName;
inline constexpr const char* kQRSceneName = "QR";
inline constexpr const char* kGifSceneName = GifLibraryScreen::kSceneName;

void Register();
// The lobby's objects in the active scene.
void Build();

}  // namespace LobbyScreen
