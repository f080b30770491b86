#pragma once

// The GIF-library screen, built in code: the manager with its exit dialog and back key on the root
// object, the GIF service, a start cover that leaves by its countdown, and a top canvas for dialogs.
namespace GifLibraryScreen {

inline constexpr const char* kSceneName = "GifLibrary";
inline constexpr const char* kLobbySceneName = "Lobby";
// Seconds the start cover stays; nothing else releases it on this screen.
inline constexpr float kCoverCountdown = 3;

void Register();
// The screen's objects in the active scene.
void Build();

}  // namespace GifLibraryScreen
