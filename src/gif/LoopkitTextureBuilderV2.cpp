#include "gif/LoopkitTextureBuilderV2.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/Debug.h"

bool LoopkitTextureBuilderV2::TakeCover(const LoopkitDecoder::GifData& gifData, int decodeIndex,
                                        const std::vector<int>& disposalMethods, int imageIndex,
                                        const std::shared_ptr<const GifTexture::Colors>& cover) {
    // Restoring an earlier frame can fail on colours already dropped; SetPixel reports that.
    if (decodeIndex > 1 && disposalMethods[decodeIndex - 1] == 3) return false;
    const auto& image = gifData.m_imageBlockList[imageIndex];
    lrx = static_cast<std::uint16_t>(image.m_imageLeftPosition);
    lry = static_cast<std::uint16_t>(image.m_imageTopPosition);
    lrw = static_cast<std::uint16_t>(image.m_imageWidth);
    lrh = static_cast<std::uint16_t>(image.m_imageHeight);
    lastImageColors = cover;
    return true;
}

std::shared_ptr<const GifTexture::Colors> LoopkitTextureBuilderV2::SetPixel(
    const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames, int decodeIndex,
    const std::vector<int>& disposalMethods, int imageIndex, const std::vector<std::uint8_t>& decodedData,
    const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex) {
    const int W = gifData.m_logicalScreenWidth;
    const int H = gifData.m_logicalScreenHeight;
    const int d = decodeIndex;
    const int previousDisposal = d < 1 ? 2 : disposalMethods[d - 1];

    std::shared_ptr<GifTexture::Colors> canvas;
    auto fault = [&](const std::string& description) {
        engine::Debug::LogWarning("[LoopkitTextureBuilderV2] SetPixel error: " + description);
        if (!canvas) canvas = std::make_shared<GifTexture::Colors>(static_cast<std::size_t>(W) * H);
        return canvas;
    };

    if (previousDisposal == 3 && d > 1) {
        int restore = -1;
        for (int k = d - 2; k >= 0; --k) {
            if (disposalMethods[k] == 0 || disposalMethods[k] == 1) {
                restore = k;
                break;
            }
        }
        if (restore >= 0) {
            auto colors = frames[restore]->GetColors();
            if (!colors) return fault("the colours of frame " + std::to_string(restore) + " are gone");
            lastImageColors = std::move(colors);
        } else {
            lastImageColors.reset();
        }
    }
    if (lastImageColors && lastImageColors->size() == static_cast<std::size_t>(W) * H) {
        // A byte copy: the vector's own copy goes colour by colour.
        canvas = std::make_shared<GifTexture::Colors>(lastImageColors->size());
        if (!canvas->empty())
            std::memcpy(canvas->data(), lastImageColors->data(), canvas->size() * sizeof(engine::Color32));
    } else {
        canvas = std::make_shared<GifTexture::Colors>(static_cast<std::size_t>(W) * H);
    }
    engine::Color32* pixels = canvas->data();

    if (previousDisposal == 2) {
        const engine::Color32 fill = transparentIndex >= 0 ? engine::Color32(0, 0, 0, 0) : bgColor;
        const int xStart = std::min<int>(lrx, W);
        const int xEnd = std::max(xStart, std::min<int>(lrx + lrw, W));
        for (int r = 0; r < lrh; ++r) {
            const int row = H - 1 - lry - r;
            if (row < 0) break;
            engine::Color32* line = pixels + static_cast<std::size_t>(row) * W;
            std::fill(line + xStart, line + xEnd, fill);
        }
    }

    const auto& image = gifData.m_imageBlockList[imageIndex];
    const int L = image.m_imageLeftPosition;
    const int T = image.m_imageTopPosition;
    const int w = image.m_imageWidth;
    const int h = image.m_imageHeight;
    const int tableSize = colorTable ? static_cast<int>(colorTable->size()) : 0;
    std::array<engine::Color32, 256> lut{};
    for (int i = 0; i < std::min(tableSize, 256); ++i) {
        const auto& e = (*colorTable)[i];
        lut[i] = {e[0], e[1], e[2], 255};
    }
    const int rows = w > 0 ? std::min<int>(h, static_cast<int>(decodedData.size() / w)) : 0;
    const int columns = std::max(0, std::min(w, W - L));
    for (int dataRow = 0; dataRow < rows; ++dataRow) {
        const int y = image.m_interlaceFlag ? InterlacedRow(dataRow, h) : dataRow;
        if (T + y >= H) return fault("row " + std::to_string(T + y) + " is below the canvas");
        if (columns == 0) continue;
        const std::uint8_t* src = decodedData.data() + static_cast<std::size_t>(dataRow) * w;
        engine::Color32* dst = pixels + static_cast<std::size_t>(H - 1 - (T + y)) * W + L;
        if (RowFits(src, columns, tableSize, transparentIndex)) {
            PutRow(src, dst, columns, lut.data(), transparentIndex);
            continue;
        }
        // The row holds an index outside the table: the pixels up to it are drawn, then the fault.
        for (int x = 0; x < columns; ++x) {
            const int v = src[x];
            if (v == transparentIndex) continue;
            if (v >= tableSize) {
                return fault(colorTable ? "colour index " + std::to_string(v) + " outside the colour table of " +
                                              std::to_string(tableSize)
                                        : std::string("no colour table"));
            }
            dst[x] = lut[v];
        }
    }
    lrx = static_cast<std::uint16_t>(L);
    lry = static_cast<std::uint16_t>(T);
    lrw = static_cast<std::uint16_t>(w);
    lrh = static_cast<std::uint16_t>(h);
    lastImageColors = canvas;
    return canvas;
}
