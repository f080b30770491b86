#pragma once

// The scene "GifLibrary": the full-screen GIF library over the web service named by the settings
// (or the environment's LUMORA_GIF_* values), with its quit button; without them it says that
// the service is not set up.
namespace GifLibraryScene {

constexpr const char* kSceneName = "GifLibrary";

void Register();

}  // namespace GifLibraryScene
