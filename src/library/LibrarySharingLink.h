#pragma once

// Installs the GIF library's sharing into the layers below it: the preview panel's upload and
// share (GifSharing), the viewer's share bar (GifShareBar) and the gallery's share-info drop
// (GalleryShareInfo); registers the share bar's template. Called once at start-up.
namespace LibrarySharingLink {

void Install();

}  // namespace LibrarySharingLink
