#pragma once

#include <vector>

#include "engine/Color.h"

// One picture handed to the GIF writer. Rows run as textures are read back: the first row of Data
// is the bottom row of the picture.
struct Frame {
    int Width = 0;
    int Height = 0;
    std::vector<engine::Color32> Data;
};
