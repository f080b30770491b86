/*
 * Composes each canvas from the one before it, which the builder keeps in lastImageColors together
 * with the rectangle of the last image drawn. A composition either runs three passes (copy,
 * restore, draw) or, when given a layer, merges all three row by row into that layer. Both ways
 * end in Finish, which stores the new canvas and rectangle for the next frame, while Fault ends
 * the canvas without storing them. Because the passes read the builder's rectangle between steps,
 * one composition has to be done before the next begins or a cover is taken.
 */
#include "gif/LoopkitTextureBuilderV2.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "engine/Debug.h"

bool LoopkitTextureBuilderV2::TakeCover(const LoopkitDecoder::GifData& gifData, int decodeIndex,
                                        const std::vector<int>& disposalMethods, int imageIndex,
                                        const std::shared_ptr<const GifTexture::Colors>& cover) {
    // Restoring an earlier frame can fail on colours already dropped; SetPixel reports that.
    if (decodeIndex > 1 && disposalMethods[decodeIndex - 1] == 3) return false;
    // Leaves the builder as Finish would: the next frame starts from the cover and, after disposal
    // 2, restores this image's rectangle.
    const auto& image = gifData.m_imageBlockList[imageIndex];
    lrx = static_cast<std::uint16_t>(image.m_imageLeftPosition);
    lry = static_cast<std::uint16_t>(image.m_imageTopPosition);
    lrw = static_cast<std::uint16_t>(image.m_imageWidth);
    lrh = static_cast<std::uint16_t>(image.m_imageHeight);
    lastImageColors = cover;
    return true;
}

// One canvas in three passes over rows, each resumable between steps: the copy of the canvas it
// starts from, the restore of the previous image's rectangle, and the image's rows.
class LoopkitTextureBuilderV2::SlicedComposition : public LoopkitTextureBuilder::Composition {
public:
    // Settles the starting canvas before any step runs. W and H are declared ahead of m_Layer
    // because the size passed to TakeLayer is computed from them during initialisation.
    SlicedComposition(LoopkitTextureBuilderV2& builder, const LoopkitDecoder::GifData& gifData,
                      const LoopkitDecoder::FrameList& frames, int decodeIndex, const std::vector<int>& disposalMethods,
                      int imageIndex, const std::vector<std::uint8_t>& decodedData,
                      const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex)
        : m_Builder(builder),
          m_Image(gifData.m_imageBlockList[imageIndex]),
          m_DecodedData(decodedData),
          W(gifData.m_logicalScreenWidth),
          H(gifData.m_logicalScreenHeight),
          m_PreviousDisposal(decodeIndex < 1 ? 2 : disposalMethods[decodeIndex - 1]),
          m_TransparentIndex(transparentIndex),
          m_Fill(transparentIndex >= 0 ? engine::Color32(0, 0, 0, 0) : bgColor),
          m_TableSize(colorTable ? static_cast<int>(colorTable->size()) : 0),
          m_HasTable(colorTable != nullptr),
          m_Layer(builder.TakeLayer(static_cast<std::size_t>(W) * H)) {
        // Looks for the newest frame before the previous one whose disposal is 0 or 1. With
        // disposals 0, 2, 3 and decodeIndex 3, frame 1 is skipped and frame 0 restored; if none is
        // found, the canvas starts blank.
        if (m_PreviousDisposal == 3 && decodeIndex > 1) {
            int restore = -1;
            for (int k = decodeIndex - 2; k >= 0; --k) {
                if (disposalMethods[k] == 0 || disposalMethods[k] == 1) {
                    restore = k;
                    break;
                }
            }
            if (restore >= 0) {
                auto colors = frames[restore]->GetColors();
                if (!colors) {
                    // Fault sets m_Done, so the first Step returns true at once and Take gives a
                    // blank canvas. The builder's canvas and rectangle stay as they were.
                    Fault("the colours of frame " + std::to_string(restore) + " are gone");
                    return;
                }
                // Replaced now and not in Finish, so if a later row of this image faults, the next
                // frame starts from the restored canvas.
                m_Builder.lastImageColors = std::move(colors);
            } else {
                m_Builder.lastImageColors.reset();
            }
        }
        const std::size_t size = static_cast<std::size_t>(W) * H;
        // A canvas of another size cannot be copied row for row; m_From then stays null, which
        // means a blank start.
        if (m_Builder.lastImageColors && m_Builder.lastImageColors->size() == size) m_From = m_Builder.lastImageColors;
        // A layer is merged in one pass over rows; else a canvas is reserved, not filled, so that the
        // copy pass writes each row once.
        if (m_Layer) {
            m_Canvas = std::move(m_Layer);
            m_Layered = true;
        } else {
            m_Canvas = std::make_shared<GifTexture::Colors>();
            m_Canvas->reserve(size);
        }
        if (colorTable) m_Lut = OpaqueColors(*colorTable);
        const int w = m_Image.m_imageWidth;
        // Only whole rows are drawn: width 10, height 5 and 37 indices give 3 rows, and the rest
        // of the rectangle keeps the canvas beneath. A width of 0 must not reach the division.
        m_Rows = w > 0 ? std::min<int>(m_Image.m_imageHeight, static_cast<int>(decodedData.size() / w)) : 0;
        // Clips at the right edge: an image of width 20 at left 90 on a canvas of 100 draws 10
        // columns, and one starting beyond the edge draws none.
        m_Columns = std::max(0, std::min(w, W - m_Image.m_imageLeftPosition));
    }

    bool Step(std::size_t pixels) override {
        if (m_Done) return true;
        if (m_Layered) return MergeStep(StepRows(pixels, W));
        const std::size_t size = static_cast<std::size_t>(W) * H;
        const std::size_t width = static_cast<std::size_t>(std::max(1, W));
        // The step's budget in canvas rows, shared by the passes.
        std::size_t rows = StepRows(pixels, W);
        // The canvas's own size records the progress of the copy. With 50 rows and a budget of 20,
        // the steps copy 20, 20 and 10, and the third has 10 rows left for the passes below. Those
        // passes write through data(), so they must wait until the canvas has its full size.
        if (m_Canvas->size() < size) {
            const std::size_t left = (size - m_Canvas->size()) / width;
            const std::size_t taken = std::min(rows, left);
            const std::size_t end = m_Canvas->size() + taken * width;
            if (m_From) {
                m_Canvas->insert(m_Canvas->end(), m_From->begin() + static_cast<std::ptrdiff_t>(m_Canvas->size()),
                                 m_From->begin() + static_cast<std::ptrdiff_t>(end));
            } else {
                m_Canvas->resize(end);
            }
            if (m_Canvas->size() < size) return false;
            m_From.reset();
            rows -= taken;
        }
        engine::Color32* pixelsOut = m_Canvas->data();
        // Frame 0 also counts as disposal 2, but a new builder's rectangle has height 0, so
        // nothing is restored.
        if (m_PreviousDisposal == 2 && m_RestoreRow < m_Builder.lrh) {
            const int xStart = std::min<int>(m_Builder.lrx, W);
            // Never less than xStart, so a rectangle lying wholly past the right edge gives an
            // empty range.
            const int xEnd = std::max(xStart, std::min<int>(m_Builder.lrx + m_Builder.lrw, W));
            for (; m_RestoreRow < m_Builder.lrh; ++m_RestoreRow) {
                if (rows == 0) return false;
                --rows;
                const int row = H - 1 - m_Builder.lry - m_RestoreRow;
                // Later rows lie lower still, so the pass ends here. With H 100, lry 95 and lrh
                // 10, rows 4 to 0 are restored and the sixth is -1. Setting m_RestoreRow to the
                // height keeps a resumed step from entering the pass again.
                if (row < 0) {
                    m_RestoreRow = m_Builder.lrh;
                    break;
                }
                engine::Color32* line = pixelsOut + static_cast<std::size_t>(row) * W;
                std::fill(line + xStart, line + xEnd, m_Fill);
            }
        }
        const int L = m_Image.m_imageLeftPosition;
        const int T = m_Image.m_imageTopPosition;
        const int w = m_Image.m_imageWidth;
        const int h = m_Image.m_imageHeight;
        // Image rows are counted as canvas rows: no wider than the canvas is drawn of them.
        for (; m_DataRow < m_Rows; ++m_DataRow) {
            if (rows == 0) return false;
            --rows;
            // The passes are laid over the full image height, even when data rows are missing: at
            // height 8, three data rows land on picture rows 0, 4 and 2.
            const int y = m_Image.m_interlaceFlag ? InterlacedRow(m_DataRow, h) : m_DataRow;
            // An interlaced image can get here early. With H 10, T 6 and height 8, data row 1
            // already maps to picture row 4, so only one row is drawn before the fault.
            if (T + y >= H) return Fault("row " + std::to_string(T + y) + " is below the canvas");
            if (m_Columns == 0) continue;
            const std::uint8_t* src = m_DecodedData.data() + static_cast<std::size_t>(m_DataRow) * w;
            engine::Color32* dst = pixelsOut + static_cast<std::size_t>(H - 1 - (T + y)) * W + L;
            // One test of the whole row lets PutRow look colours up without checking each index.
            // Without a table, only a row that is transparent throughout passes.
            if (RowFits(src, m_Columns, m_TableSize, m_TransparentIndex)) {
                PutRow(src, dst, m_Columns, m_Lut.data(), m_TransparentIndex);
                continue;
            }
            // The row holds an index outside the table: the pixels up to it are drawn, then the fault.
            for (int x = 0; x < m_Columns; ++x) {
                const int v = src[x];
                // Comes before the range test, so a transparent index may lie outside the table.
                if (v == m_TransparentIndex) continue;
                if (v >= m_TableSize) {
                    return Fault(m_HasTable ? "colour index " + std::to_string(v) + " outside the colour table of " +
                                                  std::to_string(m_TableSize)
                                            : std::string("no colour table"));
                }
                dst[x] = m_Lut[v];
            }
        }
        return Finish();
    }

    // After Finish the builder still shares the canvas, so handing it out does not take away the
    // next frame's start.
    std::shared_ptr<const GifTexture::Colors> Take() override { return std::move(m_Canvas); }

private:
    bool Finish() {
        // The rectangle may be overwritten only now, because the restore of the previous image
        // reads it up to the last row.
        m_Builder.lrx = static_cast<std::uint16_t>(m_Image.m_imageLeftPosition);
        m_Builder.lry = static_cast<std::uint16_t>(m_Image.m_imageTopPosition);
        m_Builder.lrw = static_cast<std::uint16_t>(m_Image.m_imageWidth);
        m_Builder.lrh = static_cast<std::uint16_t>(m_Image.m_imageHeight);
        m_Builder.lastImageColors = m_Canvas;
        m_Done = true;
        return true;
    }

    // The canvas the passes make, row by row over the layer: each pixel is the layer's where the
    // image draws it, else the canvas it starts from with the previous image's rectangle restored.
    bool MergeStep(std::size_t rows) {
        engine::Color32* const canvas = m_Canvas->data();
        const engine::Color32* const from = m_From ? m_From->data() : nullptr;
        const int L = m_Image.m_imageLeftPosition;
        const int T = m_Image.m_imageTopPosition;
        const int imageEnd = T + m_Image.m_imageHeight;
        const int xs = std::min<int>(m_Builder.lrx, W);
        const int xe = std::max(xs, std::min<int>(m_Builder.lrx + m_Builder.lrw, W));
        // An end of 0 matches no row, which switches the restore off for other disposal values.
        const int restoreEnd = m_PreviousDisposal == 2 ? m_Builder.lry + m_Builder.lrh : 0;
        if (m_Base.size() < static_cast<std::size_t>(W)) m_Base.resize(static_cast<std::size_t>(W));
        for (; m_MergeRow < H; ++m_MergeRow) {
            if (rows == 0) return false;
            --rows;
            const int y = H - 1 - m_MergeRow;
            const std::size_t at = static_cast<std::size_t>(m_MergeRow) * W;
            engine::Color32* const dst = canvas + at;
            const engine::Color32* base = from ? from + at : nullptr;
            if (y >= m_Builder.lry && y < restoreEnd && xe > xs) {
                // The restore goes into a scratch row because the starting canvas is shared and
                // read-only. The row is rebuilt each time, so a resumed step needs nothing from
                // it.
                if (base) {
                    std::copy(base, base + W, m_Base.begin());
                } else {
                    std::fill(m_Base.begin(), m_Base.end(), engine::Color32{});
                }
                std::fill(m_Base.begin() + xs, m_Base.begin() + xe, m_Fill);
                base = m_Base.data();
            }
            const bool drawn = y >= T && y < imageEnd && m_Columns > 0;
            // An undrawn row sets both bounds to W, so the first copy or fill covers it whole and
            // the second is empty. With W 100, L 20 and 30 columns, the base fills 0 to 19 and 50
            // to 99, and the layer is merged from 20 to 49.
            const int left = drawn ? L : W;
            const int right = drawn ? L + m_Columns : W;
            if (base) {
                std::copy(base, base + left, dst);
                std::copy(base + right, base + W, dst + right);
                if (drawn) MergeRow(dst + L, base + L, m_Columns);
            } else {
                // The layer's transparent pixels are already the blank canvas's colour.
                std::fill(dst, dst + left, engine::Color32{});
                std::fill(dst + right, dst + W, engine::Color32{});
            }
        }
        m_From.reset();
        return Finish();
    }

    // The layer's pixels where opaque, else the base's, four pixels at a time.
    static void MergeRow(engine::Color32* layer, const engine::Color32* base, int count) {
        using Pixels = std::uint32_t __attribute__((vector_size(16)));
        // Taken from a colour's own bytes, so the mask finds the alpha whatever the byte order.
        constexpr std::uint32_t kAlpha = std::bit_cast<std::uint32_t>(engine::Color32{0, 0, 0, 255});
        int x = 0;
        for (; x + 4 <= count; x += 4) {
            Pixels top, under;
            // Copied through memcpy because a row may start at an address not aligned to 16 bytes.
            std::memcpy(&top, layer + x, sizeof top);
            std::memcpy(&under, base + x, sizeof under);
            // The comparison sets all bits of a lane whose alpha is not 0, so the next line picks
            // whole pixels and blends nothing.
            const Pixels opaque = (top & kAlpha) != 0;
            top = (top & opaque) | (under & ~opaque);
            std::memcpy(layer + x, &top, sizeof top);
        }
        // The last count % 4 pixels: of 10, two rounds above take 8 and this loop takes 2.
        for (; x < count; ++x)
            if ((std::bit_cast<std::uint32_t>(layer[x]) & kAlpha) == 0) layer[x] = base[x];
    }

    // A faulty image ends its canvas as drawn so far (blank where nothing was), and the builder
    // keeps composing from the last good one.
    bool Fault(const std::string& description) {
        engine::Debug::LogWarning("[LoopkitTextureBuilderV2] SetPixel error: " + description);
        // The constructor can fault before a canvas exists. The resize then makes a blank one,
        // completes a partial one, or leaves a full one as drawn.
        if (!m_Canvas) m_Canvas = std::make_shared<GifTexture::Colors>();
        m_Canvas->resize(static_cast<std::size_t>(W) * H);
        m_Done = true;
        return true;
    }

    LoopkitTextureBuilderV2& m_Builder;
    const LoopkitDecoder::ImageBlock& m_Image;
    const std::vector<std::uint8_t>& m_DecodedData;
    const int W;
    const int H;
    const int m_PreviousDisposal;
    const int m_TransparentIndex;
    const engine::Color32 m_Fill;
    const int m_TableSize;
    const bool m_HasTable;
    std::shared_ptr<GifTexture::Colors> m_Layer;
    // Kept apart from m_Layer, which is empty once the constructor has moved it into m_Canvas.
    bool m_Layered = false;
    int m_MergeRow = 0;
    // A row of the canvas merged under the layer where the previous image's rectangle is restored.
    std::vector<engine::Color32> m_Base;
    std::array<engine::Color32, 256> m_Lut{};
    std::shared_ptr<const GifTexture::Colors> m_From;
    std::shared_ptr<GifTexture::Colors> m_Canvas;
    int m_Rows = 0;
    int m_Columns = 0;
    int m_RestoreRow = 0;
    int m_DataRow = 0;
    bool m_Done = false;
};

std::unique_ptr<LoopkitTextureBuilder::Composition> LoopkitTextureBuilderV2::BeginSetPixel(
    const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames, int decodeIndex,
    const std::vector<int>& disposalMethods, int imageIndex, const std::vector<std::uint8_t>& decodedData,
    const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex) {
    // The composition holds a reference to this builder and writes its state, so the builder must
    // outlive it.
    return std::make_unique<SlicedComposition>(*this, gifData, frames, decodeIndex, disposalMethods, imageIndex,
                                               decodedData, colorTable, bgColor, transparentIndex);
}
