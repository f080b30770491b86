#pragma once

#include <cstdint>
#include <span>

#include "engine/Color.h"
#include "engine/graphics/Texture2D.h"

// Reading a colour sample back from the screen: the square is copied into the sample texture with
// its alpha made opaque (a 24-bit sample) and its channels summed in the same pass, so the mean
// costs no second walk over the pixels; bands of rows go to the engine's threads. Sums are whole
// numbers, so the mean is exact and the same however the rows were shared out.
class SampleReadBack {
public:
    SampleReadBack() = delete;

    struct Sums {
        std::uint64_t r = 0, g = 0, b = 0;
        std::uint64_t count = 0;
        // The mean colour, alpha 1; black for no pixels.
        engine::Color Mean() const;
    };

    // Copies the texture's size of the active render target (or the screen target) from the square
    // with that lower-left corner, which must lie inside it, and marks the texture changed.
    // Nothing is read (and the sums are empty) without a target or for a square reaching outside.
    static Sums ReadSquare(engine::Texture2D& into, int left, int bottom);
    static Sums Sum(std::span<const engine::Color32> pixels);
};
