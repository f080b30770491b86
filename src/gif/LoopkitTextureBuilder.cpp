/*
 * Turns an image's decoded colour indices into pixels the size of the GIF's screen. SetPixel runs
 * a builder's composition from start to end in one call. ComposeLayer instead draws one image
 * alone, without the frames before it, and ComposeCover allows that only where the image hides the
 * whole screen. Both return null when they cannot give a complete layer, so a caller has to check.
 * Rows are stored bottom first, while GIF rows count from the top.
 */
#include "gif/LoopkitTextureBuilder.h"

#include <algorithm>
#include <array>
#include <limits>

#include "gif/LoopkitTextureBuilderV1.h"
#include "gif/LoopkitTextureBuilderV2.h"

// Every version other than V1 gets the V2 builder.
std::unique_ptr<LoopkitTextureBuilder> LoopkitTextureBuilder::Create(LoopkitDecoder::TextureBuilderVersion version,
                                                                     bool debugLog) {
    if (version == LoopkitDecoder::TextureBuilderVersion::V1) return std::make_unique<LoopkitTextureBuilderV1>(debugLog);
    return std::make_unique<LoopkitTextureBuilderV2>(debugLog);
}

std::shared_ptr<const GifTexture::Colors> LoopkitTextureBuilder::SetPixel(
    const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames, int decodeIndex,
    const std::vector<int>& disposalMethods, int imageIndex, const std::vector<std::uint8_t>& decodedData,
    const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex) {
    const auto composition = BeginSetPixel(gifData, frames, decodeIndex, disposalMethods, imageIndex, decodedData,
                                           colorTable, bgColor, transparentIndex);
    // The largest possible budget asks for the whole image in a single step, which has to come
    // before Take.
    composition->Step(std::numeric_limits<std::size_t>::max());
    return composition->Take();
}

std::size_t LoopkitTextureBuilder::StepRows(std::size_t pixels, int width) {
    // At least one row, so a budget smaller than a row still makes progress: at width 320, 1000
    // pixels give 3 rows and 100 give 1. A width below 1 counts as 1, which keeps the division
    // valid.
    return std::max<std::size_t>(1, pixels / static_cast<std::size_t>(std::max(1, width)));
}

std::array<engine::Color32, 256> LoopkitTextureBuilder::OpaqueColors(const LoopkitDecoder::ColorTable& table) {
    std::array<engine::Color32, 256> colors{};
    // A shorter table leaves the remaining entries at their initial value; entries past 256 are
    // ignored, as a byte index cannot reach them.
    for (std::size_t i = 0; i < std::min<std::size_t>(table.size(), colors.size()); ++i)
        colors[i] = {table[i][0], table[i][1], table[i][2], 255};
    return colors;
}

std::shared_ptr<GifTexture::Colors> LoopkitTextureBuilder::TakeLayer(std::size_t pixels) {
    // The member is emptied even when the size does not match, so a layer is handed out once at
    // most and one of another size is let go.
    auto layer = std::move(m_Layer);
    if (layer && layer->size() != pixels) layer.reset();
    return layer;
}

// Maps a row's place in the data to its row in the image, over four passes: every 8th row from 0,
// every 8th from 4, every 4th from 2, then the odd rows. With height 10 the first three passes
// hold 2, 1 and 2 rows, so data row 4 is image row 6 and data row 5 is image row 1.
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

// Whether every index of the row that is not the transparent one lies in the colour table; a
// branch-free pass over the row, so the common case needs no test per pixel.
bool LoopkitTextureBuilder::RowFits(const std::uint8_t* src, int count, int tableSize, int transparentIndex) {
    if (tableSize >= 256) return true;
    // No byte equals 256, so without a transparent index no pixel is excused.
    const int transparent = transparentIndex >= 0 ? transparentIndex : 256;
    int outside = 0;
    for (int x = 0; x < count; ++x) outside |= (src[x] >= tableSize) & (src[x] != transparent);
    return outside == 0;
}

// Draws a row whose indices all fit: a straight table look-up, or, with a transparent index, a
// select that keeps the canvas pixel.
void LoopkitTextureBuilder::PutRow(const std::uint8_t* src, engine::Color32* dst, int count,
                                   const engine::Color32* lut, int transparentIndex) {
    if (transparentIndex < 0) {
        // The look-up is unchecked, hence the need for RowFits first.
        for (int x = 0; x < count; ++x) dst[x] = lut[src[x]];
        return;
    }
    for (int x = 0; x < count; ++x) {
        const engine::Color32 kept = dst[x];
        dst[x] = src[x] == transparentIndex ? kept : lut[src[x]];
    }
}

// A cover is the layer of an opaque image the size of the screen.
std::shared_ptr<GifTexture::Colors> LoopkitTextureBuilder::ComposeCover(const LoopkitDecoder::GifData& gifData,
                                                                         int imageIndex,
                                                                         const std::vector<std::uint8_t>& decodedData) {
    const auto& image = gifData.m_imageBlockList[imageIndex];
    // A transparent index rules the image out even if no pixel uses it, since the pixels are not
    // searched here.
    if (LoopkitDecoder::GetTransparentIndex(LoopkitDecoder::GetGraphicCtrlExt(gifData, imageIndex)) >= 0 ||
        image.m_imageLeftPosition != 0 || image.m_imageTopPosition != 0 ||
        image.m_imageWidth != gifData.m_logicalScreenWidth || image.m_imageHeight != gifData.m_logicalScreenHeight)
        return nullptr;
    return ComposeLayer(gifData, imageIndex, decodedData);
}

std::shared_ptr<GifTexture::Colors> LoopkitTextureBuilder::ComposeLayer(const LoopkitDecoder::GifData& gifData,
                                                                         int imageIndex,
                                                                         const std::vector<std::uint8_t>& decodedData) {
    const int W = gifData.m_logicalScreenWidth;
    const int H = gifData.m_logicalScreenHeight;
    const auto& image = gifData.m_imageBlockList[imageIndex];
    const int transparentIndex =
        LoopkitDecoder::GetTransparentIndex(LoopkitDecoder::GetGraphicCtrlExt(gifData, imageIndex));
    // GetColorTable takes it, but no background is painted into the layer.
    engine::Color32 bgColor;
    const auto* colorTable = LoopkitDecoder::GetColorTable(gifData, image, transparentIndex, bgColor, false);
    const int L = image.m_imageLeftPosition, T = image.m_imageTopPosition;
    const int w = image.m_imageWidth, h = image.m_imageHeight;
    // An image reaching below the screen is refused, whereas one reaching past the right edge is
    // clipped further down.
    if (!colorTable || W < 1 || H < 1 || T + h > H || decodedData.size() != static_cast<std::size_t>(w) * h)
        return nullptr;
    const int tableSize = static_cast<int>(colorTable->size());
    std::array<engine::Color32, 256> lut = OpaqueColors(*colorTable);
    // RowFits lets the transparent index through even beyond the table's end; the 256 entries keep
    // that look-up in range.
    if (transparentIndex >= 0 && transparentIndex < 256) lut[transparentIndex] = {0, 0, 0, 0};
    // With a screen 100 wide, an image 30 wide at 80 draws 20 columns; its data rows still advance
    // by 30.
    const int columns = std::max(0, std::min(w, W - L));
    auto layer = std::make_shared<GifTexture::Colors>(static_cast<std::size_t>(W) * H);
    for (int dataRow = 0; dataRow < h && columns > 0; ++dataRow) {
        const int y = image.m_interlaceFlag ? InterlacedRow(dataRow, h) : dataRow;
        const std::uint8_t* src = decodedData.data() + static_cast<std::size_t>(dataRow) * w;
        // One bad index in the visible columns gives up the whole layer; clipped columns are not
        // tested.
        if (!RowFits(src, columns, tableSize, transparentIndex)) return nullptr;
        // Passing -1 makes transparent pixels write their cleared entry instead of keeping what is
        // there. The row is flipped: on a screen 100 high, image row 0 at top 10 goes to row 89.
        PutRow(src, layer->data() + static_cast<std::size_t>(H - 1 - (T + y)) * W + L, columns, lut.data(), -1);
    }
    return layer;
}
