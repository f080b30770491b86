#pragma once

// The scene "Gallery": the in-app gallery window over the data folder's GIFs, with buttons to
// open it again or to open the colour samples once it is closed.
namespace GalleryScene {

constexpr const char* kSceneName = "Gallery";

void Register();
// Opens a named gallery the way the camera screen does: set up, options, then shown.
void OpenGifGallery();
void OpenColorSamples();

}  // namespace GalleryScene
