#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "fuzz/GalleryInputs.h"

// Every stored row name and favourites file the gallery's fuzz targets kept must still be read cleanly.
TEST(GalleryFuzzCorpus, EveryRowLabelIsComposedCleanly) {
    corpus::Replay(corpus::Folder("media", "gallery_row_label"), fuzzinput::ComposeRowLabel, 5);
}

TEST(GalleryFuzzCorpus, EveryFavouritesFileIsReadCleanly) {
    corpus::Replay(corpus::Folder("media", "gallery_favorites"), fuzzinput::ReadFavorites, 5);
}
