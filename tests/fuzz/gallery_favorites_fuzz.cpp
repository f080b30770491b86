/*
 * Fuzzes the favourites parser, whose paths must survive being written and reread.
 */
#include "fuzz/FuzzTarget.h"
#include "fuzz/GalleryInputs.h"

LUMORA_FUZZ_TARGET(fuzzinput::ReadFavorites)
