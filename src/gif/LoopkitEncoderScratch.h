#pragma once

#include <cstdint>
#include <vector>

// The memory a GIF encoder works in while it writes a frame. An encoder has one of its own, freed
// when it finishes; a thread that encodes picture after picture lends one instead, which keeps its
// memory from picture to picture, so that once it has grown a picture needs no new memory. It holds
// no state a frame reads: every frame writes what it then reads.
struct LoopkitEncoderScratch {
    // The frame's colours as bytes, three a pixel, top row first; with transparency, one alpha a pixel.
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> pixelsAlpha;
    std::vector<std::uint8_t> indexedPixels;
    std::vector<std::uint8_t> colorTab;
    // The quantiser's answers by colour: colour plus one as the tag (0 matches nothing), and the index.
    std::vector<std::uint32_t> cachedRgb;
    std::vector<std::uint8_t> cachedIndex;
};
