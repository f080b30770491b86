#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine {

// Commands of one renderer or canvas with the keys a camera sorts them by: sorting layer, then
// order in the layer, then far before near.
struct SortedDraw {
    int sortingLayer = 0;
    int sortingOrder = 0;
    float distance = 0;
    DrawList commands;
};

}  // namespace engine
