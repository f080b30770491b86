#pragma once

#include <functional>

#include "engine/Color.h"

// The colour picker as the chroma-key add-on sees it: its chosen colour and a change callback. The
// picker lives above the camera layer and implements this; it owns the add-on's panel, so it
// outlives the add-on. Main thread only.
class TintSource {
public:
    virtual ~TintSource() = default;
    virtual engine::Color CurrentColor() const = 0;
    // The callback runs after every change of the chosen colour, with the new colour.
    virtual void AddOnColorChangeCallback(std::function<void(engine::Color)> callback) = 0;
};
