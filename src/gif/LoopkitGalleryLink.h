#pragma once

// Installs the GIF engine into the in-app gallery (GalleryGifJobs): which jobs run, their save
// progress, and first frames for thumbnails. Called once at start-up.
namespace LoopkitGalleryLink {

void Install();

}  // namespace LoopkitGalleryLink
