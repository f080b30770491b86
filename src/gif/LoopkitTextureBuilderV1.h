#pragma once

#include "gif/LoopkitTextureBuilder.h"

// The alternative builder: every pixel of the canvas is decided afresh from the base frame, the
// image and the background; disposal 2 starts from a transparent canvas.
class LoopkitTextureBuilderV1 : public LoopkitTextureBuilder {
public:
    explicit LoopkitTextureBuilderV1(bool debugLog) : _debugLog(debugLog) {}

    // Composes the canvas a slice of rows per step.
    std::unique_ptr<Composition> BeginSetPixel(const LoopkitDecoder::GifData& gifData,
                                               const LoopkitDecoder::FrameList& frames, int decodeIndex,
                                               const std::vector<int>& disposalMethods, int imageIndex,
                                               const std::vector<std::uint8_t>& decodedData,
                                               const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor,
                                               int transparentIndex) override;

private:
    class SlicedComposition;

    bool _debugLog;
};
