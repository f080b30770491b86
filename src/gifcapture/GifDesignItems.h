#pragma once

#include <string>

#include "engine/Vector.h"

// What the last-image thumbnail asks of the design editor, which sits above this layer: adding a
// playing GIF item to the design. The editor hands its implementation to the thumbnail it owns.
// Main thread only.
class GifDesignItems {
public:
    virtual ~GifDesignItems() = default;
    virtual void AddGifToOnScreenItemLayer(const std::string& gifPath, engine::Vector2 position,
                                           engine::Vector3 rotation) = 0;
};
