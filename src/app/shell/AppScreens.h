#pragma once

// The app shell's screens and templates: the lobby scene and the settings panel's template.
// Called once at start-up, after the UI toolkit's templates.
namespace AppScreens {

void Register();

}  // namespace AppScreens
