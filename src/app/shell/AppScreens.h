#pragma once

// The app shell's screens and the templates they make: the lobby and camera scenes, the settings
// panel, the camera rig and the design editor's parts.
// Called once at start-up, after the UI toolkit's templates.
namespace AppScreens {

void Register();

}  // namespace AppScreens
