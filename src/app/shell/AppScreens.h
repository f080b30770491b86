#pragma once

// The app shell's screens and the templates they make: the lobby, camera and GIF-library scenes,
// the settings panel, the camera rig, the camera screen's colour picker and the design editor's
// parts; and the GIF thumbnail's way into the in-app gallery.
// Called once at start-up, after the UI toolkit's templates.
namespace AppScreens {

void Register();

}  // namespace AppScreens
