#include "gif/LoopkitTextureBuilderV1.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"

std::vector<std::uint8_t> LoopkitTextureBuilderV1::SortInterlace(const std::vector<std::uint8_t>& decodedData, int width) {
    if (width <= 0) return decodedData;
    const int height = static_cast<int>(decodedData.size() / width);
    std::vector<std::uint8_t> sorted(decodedData.size());
    for (int dataRow = 0; dataRow < height; ++dataRow) {
        const int row = InterlacedRow(dataRow, height);
        std::copy_n(decodedData.begin() + static_cast<std::ptrdiff_t>(dataRow) * width, width,
                    sorted.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    return sorted;
}

std::shared_ptr<const GifTexture::Colors> LoopkitTextureBuilderV1::SetPixel(
    const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames, int decodeIndex,
    const std::vector<int>& disposalMethods, int imageIndex, const std::vector<std::uint8_t>& decodedData,
    const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex) {
    const int W = gifData.m_logicalScreenWidth;
    const int H = gifData.m_logicalScreenHeight;
    const auto& image = gifData.m_imageBlockList[imageIndex];
    const int L = image.m_imageLeftPosition;
    const int T = image.m_imageTopPosition;
    const int w = image.m_imageWidth;
    const int h = image.m_imageHeight;
    const std::vector<std::uint8_t> data = image.m_interlaceFlag ? SortInterlace(decodedData, w) : decodedData;
    const int d = decodeIndex;
    const int p = d < 1 ? 2 : disposalMethods[d - 1];

    int baseIndex = -1;
    bool filledPixels = false;
    if (p == 1 || (p == 0 && d > 0)) {
        baseIndex = d - 1;
    } else if (p == 2) {
        filledPixels = true;
    } else if (p == 3 && d >= 2) {
        for (int k = d - 2; k >= 0; --k) {
            if (disposalMethods[k] == 0 || disposalMethods[k] == 1) {
                baseIndex = k;
                break;
            }
        }
    }
    std::shared_ptr<const GifTexture::Colors> base = baseIndex >= 0 ? frames[baseIndex]->GetColors() : nullptr;
    bool useBeforeTex = false;
    std::shared_ptr<GifTexture::Colors> canvas;
    if (base && base->size() == static_cast<std::size_t>(W) * H) {
        canvas = std::make_shared<GifTexture::Colors>(*base);
        useBeforeTex = true;
        filledPixels = true;
    } else {
        canvas = std::make_shared<GifTexture::Colors>(static_cast<std::size_t>(W) * H);
    }

    if (_debugLog) {
        engine::Debug::Log("[LoopkitTextureBuilderV1]  lastDisposalMethod: " + std::to_string(p) + " W: " + std::to_string(w) +
                           " H: " + std::to_string(h) + " T: " + std::to_string(T) + " L: " + std::to_string(L) +
                           " Logic W: " + std::to_string(W) + " Logic H: " + std::to_string(H) +
                           " | DecoddeData: " + std::to_string(data.size()));
    }

    const int t = transparentIndex;
    const int tableSize = colorTable ? static_cast<int>(colorTable->size()) : 0;
    const engine::Color32 outsideFill = t < 0 ? bgColor : engine::Color32(0, 0, 0, 0);
    // Indices of image columns beyond the canvas's right edge are consumed without drawing.
    const int skipped = w - std::max(0, std::min(L + w, W) - L);
    std::size_t next = 0;
    for (int canvasRow = H - 1; canvasRow >= 0; --canvasRow) {
        const int y = H - 1 - canvasRow;
        const bool imageRow = y >= T && y < T + h;
        engine::Color32* row = canvas->data() + static_cast<std::size_t>(canvasRow) * W;
        for (int x = 0; x < W; ++x) {
            engine::Color32& px = row[x];
            if (!imageRow || x < L || x >= L + w) {
                if (!useBeforeTex && !filledPixels) px = outsideFill;
                continue;
            }
            if (next < data.size()) {
                const int v = data[next++];
                if (v < tableSize) {
                    if (t >= 0 && v == t && filledPixels && useBeforeTex) continue;
                    const auto& e = (*colorTable)[v];
                    px = {e[0], e[1], e[2], static_cast<std::uint8_t>(v == t ? 0 : 255)};
                } else if (!filledPixels) {
                    px = bgColor;
                }
            } else if (!filledPixels) {
                px = {0, 0, 0, 255};
            }
        }
        if (imageRow) next += skipped;
    }
    return canvas;
}
