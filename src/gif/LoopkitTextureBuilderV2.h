#pragma once

#include <cstdint>

#include "gif/LoopkitTextureBuilder.h"

// The builder in use: starts from the last canvas drawn without fault, restores only the previous
// image's rectangle for disposal 2, and draws the image rectangle.
class LoopkitTextureBuilderV2 : public LoopkitTextureBuilder {
public:
    explicit LoopkitTextureBuilderV2(bool debugLog) : _debugLog(debugLog) {}

    // Composes the copy, the restore and the image rows a slice of rows per step.
    std::unique_ptr<Composition> BeginSetPixel(const LoopkitDecoder::GifData& gifData,
                                               const LoopkitDecoder::FrameList& frames, int decodeIndex,
                                               const std::vector<int>& disposalMethods, int imageIndex,
                                               const std::vector<std::uint8_t>& decodedData,
                                               const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor,
                                               int transparentIndex) override;

    bool TakeCover(const LoopkitDecoder::GifData& gifData, int decodeIndex, const std::vector<int>& disposalMethods,
                   int imageIndex, const std::shared_ptr<const GifTexture::Colors>& cover) override;

private:
    class SlicedComposition;

    [[maybe_unused]] bool _debugLog;
    std::uint16_t lrx = 0, lry = 0, lrw = 0, lrh = 0;
    std::shared_ptr<const GifTexture::Colors> lastImageColors;
};
