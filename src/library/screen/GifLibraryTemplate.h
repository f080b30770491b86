#pragma once

// The two layouts of the GIF library, built in code at 1080 x 1920 and registered under
// "Prefabs/GifLibrary_Prefab" (the full screen) and "Prefabs/GifToolbar_Prefab" (the toolbar over
// the camera screen, whose cells can be dragged into a design).
namespace GifLibraryTemplate {

void Register();

}  // namespace GifLibraryTemplate
