#include "gif/LoopkitTextureBuilder.h"

#include "gif/LoopkitTextureBuilderV1.h"
#include "gif/LoopkitTextureBuilderV2.h"

std::unique_ptr<LoopkitTextureBuilder> LoopkitTextureBuilder::Create(LoopkitDecoder::TextureBuilderVersion version,
                                                                     bool debugLog) {
    if (version == LoopkitDecoder::TextureBuilderVersion::V1) return std::make_unique<LoopkitTextureBuilderV1>(debugLog);
    return std::make_unique<LoopkitTextureBuilderV2>(debugLog);
}

int LoopkitTextureBuilder::InterlacedRow(int dataRow, int height) {
    const int pass1 = (height + 7) / 8;
    const int pass2 = (height + 3) / 8;
    const int pass3 = (height + 1) / 4;
    if (dataRow < pass1) return dataRow * 8;
    dataRow -= pass1;
    if (dataRow < pass2) return 4 + dataRow * 8;
    dataRow -= pass2;
    if (dataRow < pass3) return 2 + dataRow * 4;
    dataRow -= pass3;
    return 1 + dataRow * 2;
}
