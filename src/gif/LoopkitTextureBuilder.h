#pragma once

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "gif/GifTexture.h"
#include "gif/LoopkitDecoder.h"

// Composes the canvas of one decoded image from the frames before it, their disposal values, the
// image's colour indices, its colour table and its transparency. One builder serves one decode,
// in frame order, on the decoding thread; it makes no texture.
class LoopkitTextureBuilder {
public:
    virtual ~LoopkitTextureBuilder() = default;

    // disposalMethods holds the values of the frames built so far with this frame's at decodeIndex.
    virtual std::shared_ptr<const GifTexture::Colors> SetPixel(
        const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames, int decodeIndex,
        const std::vector<int>& disposalMethods, int imageIndex, const std::vector<std::uint8_t>& decodedData,
        const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex) = 0;

    static std::unique_ptr<LoopkitTextureBuilder> Create(LoopkitDecoder::TextureBuilderVersion version, bool debugLog);

    // The picture row of data row dataRow of an interlaced image of the given height: passes of
    // rows 0, 8, 16...; 4, 12...; 2, 6, 10...; 1, 3, 5....
    static int InterlacedRow(int dataRow, int height);
};
