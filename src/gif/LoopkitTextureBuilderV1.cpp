/*
 * Builds one frame's canvas by choosing, from the disposal value of the frame before, which
 * earlier canvas to start from, and then writing the canvas rows in order. The constructor makes
 * the choices: the base, whether blank pixels count as filled, and the map of interlaced rows.
 * Step then composes as many rows as its budget allows and resumes where it stopped; Take hands
 * the canvas out once Step has returned true. No canvas is carried over in the builder, so the
 * base is read from the frame list.
 */
#include "gif/LoopkitTextureBuilderV1.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"

// One pass over the canvas rows, resumable between steps: each row starts as the base frame's
// row (or blank) and takes the image's pixels where the image lies on it.
class LoopkitTextureBuilderV1::SlicedComposition : public LoopkitTextureBuilder::Composition {
public:
    SlicedComposition(bool debugLog, const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames,
                      int decodeIndex, const std::vector<int>& disposalMethods, int imageIndex,
                      const std::vector<std::uint8_t>& decodedData, const LoopkitDecoder::ColorTable* colorTable,
                      engine::Color32 bgColor, int transparentIndex)
        : m_Image(gifData.m_imageBlockList[imageIndex]),
          m_Data(decodedData),
          m_ColorTable(colorTable),
          W(gifData.m_logicalScreenWidth),
          H(gifData.m_logicalScreenHeight),
          m_BgColor(bgColor),
          m_TransparentIndex(transparentIndex),
          m_TableSize(colorTable ? static_cast<int>(colorTable->size()) : 0) {
        // The value that counts is the previous frame's; frame 0 has none and is treated as 2, a
        // blank start. With disposals 1, 3, 3 and decodeIndex 3, p is 3, and the search below
        // skips frame 1 and settles on frame 0.
        const int d = decodeIndex;
        const int p = d < 1 ? 2 : disposalMethods[d - 1];
        int baseIndex = -1;
        if (p == 1 || (p == 0 && d > 0)) {
            baseIndex = d - 1;
        } else if (p == 2) {
            // The blank canvas counts as filled, so a missing index or one outside the table
            // leaves its pixel alone instead of painting it black or in the background colour.
            m_FilledPixels = true;
        } else if (p == 3 && d >= 2) {
            for (int k = d - 2; k >= 0; --k) {
                if (disposalMethods[k] == 0 || disposalMethods[k] == 1) {
                    baseIndex = k;
                    break;
                }
            }
        }
        const std::size_t size = static_cast<std::size_t>(std::max(0, W)) * std::max(0, H);
        if (baseIndex >= 0) {
            auto base = frames[baseIndex]->GetColors();
            // ComposeRow copies whole rows from the base without a bounds check, so the size has
            // to match exactly. When it does not, m_FilledPixels stays false and the rows start
            // from OutsideFill.
            if (base && base->size() == size) {
                m_Base = std::move(base);
                m_FilledPixels = true;
            }
        }
        const int w = m_Image.m_imageWidth;
        // The picture row each data row of an interlaced image lands on, inverted: the passes are
        // laid over the whole data rows there are, as a full sort of the indices would lay them.
        if (m_Image.m_interlaceFlag && w > 0) {
            // An incomplete last row is not counted. With 8 whole rows, data rows 0 to 7 land on
            // picture rows 0, 4, 2, 6, 1, 3, 5, 7, so m_DataRowOf[4] is 1.
            const int rows = static_cast<int>(m_Data.size() / w);
            m_DataRowOf.resize(static_cast<std::size_t>(rows));
            for (int dataRow = 0; dataRow < rows; ++dataRow) m_DataRowOf[InterlacedRow(dataRow, rows)] = dataRow;
        }
        if (debugLog) {
            engine::Debug::Log("[LoopkitTextureBuilderV1]  lastDisposalMethod: " + std::to_string(p) + " W: " +
                               std::to_string(w) + " H: " + std::to_string(m_Image.m_imageHeight) + " T: " +
                               std::to_string(m_Image.m_imageTopPosition) + " L: " +
                               std::to_string(m_Image.m_imageLeftPosition) + " Logic W: " + std::to_string(W) +
                               " Logic H: " + std::to_string(H) + " | DecoddeData: " + std::to_string(m_Data.size()));
        }
        // Reserved, not filled: each row is written once.
        m_Canvas = std::make_shared<GifTexture::Colors>();
        m_Canvas->reserve(size);
    }

    bool Step(std::size_t pixels) override {
        if (m_Done) return true;
        std::size_t rows = StepRows(pixels, W);
        for (; m_CanvasRow < H && W > 0; ++m_CanvasRow) {
            // Tested only while a row is still to do, so a budget that runs out on the last row
            // still reports done. With 10 rows and 5 a step, the second step returns true.
            if (rows == 0) return false;
            --rows;
            ComposeRow(m_CanvasRow);
        }
        m_Done = true;
        return true;
    }

    // Moves the canvas out, so a second call returns null.
    std::shared_ptr<const GifTexture::Colors> Take() override { return std::move(m_Canvas); }

private:
    // The index at column x of picture row r of the image, -1 past the end of the decoded data.
    int IndexAt(int r, int x) const {
        const std::size_t w = m_Image.m_imageWidth;
        const std::size_t at = static_cast<std::size_t>(r) * w + x;
        // With width 10 and 25 interlaced indices there are 2 whole rows: in picture row 2, column
        // 3 (position 23) gives 0, while column 5 (position 25) gives -1.
        if (at >= m_Data.size()) return -1;
        if (!m_Image.m_interlaceFlag) return m_Data[at];
        // Picture rows beyond the whole data rows hold the tail of the sort's zeroed buffer.
        if (static_cast<std::size_t>(r) >= m_DataRowOf.size()) return 0;
        return m_Data[static_cast<std::size_t>(m_DataRowOf[r]) * w + x];
    }

    void ComposeRow(int canvasRow) {
        // The canvas must hold exactly the rows before this one, because both branches append at
        // its end; rows therefore have to be composed in ascending order.
        const std::size_t start = static_cast<std::size_t>(canvasRow) * W;
        if (m_Base) {
            m_Canvas->insert(m_Canvas->end(), m_Base->begin() + static_cast<std::ptrdiff_t>(start),
                             m_Base->begin() + static_cast<std::ptrdiff_t>(start + W));
        } else {
            m_Canvas->resize(start + W, m_FilledPixels ? engine::Color32() : OutsideFill());
        }
        // Canvas rows run from the bottom of the picture up, image positions from the top down:
        // with H 100, canvas row 0 is picture row 99.
        const int y = H - 1 - canvasRow;
        const int L = m_Image.m_imageLeftPosition;
        const int T = m_Image.m_imageTopPosition;
        if (y < T || y >= T + m_Image.m_imageHeight) return;
        const int t = m_TransparentIndex;
        engine::Color32* row = m_Canvas->data() + start;
        for (int x = L; x < std::min(L + m_Image.m_imageWidth, W); ++x) {
            engine::Color32& px = row[x];
            const int v = IndexAt(y - T, x - L);
            if (v < 0) {
                if (!m_FilledPixels) px = {0, 0, 0, 255};
            } else if (v < m_TableSize) {
                // Only a base has a pixel to show through. Without one, the transparent index is
                // written below with its table colour and alpha 0.
                if (t >= 0 && v == t && m_Base) continue;
                const auto& e = (*m_ColorTable)[v];
                px = {e[0], e[1], e[2], static_cast<std::uint8_t>(v == t ? 0 : 255)};
            } else if (!m_FilledPixels) {
                px = m_BgColor;
            }
        }
    }

    engine::Color32 OutsideFill() const { return m_TransparentIndex < 0 ? m_BgColor : engine::Color32(0, 0, 0, 0); }

    const LoopkitDecoder::ImageBlock& m_Image;
    const std::vector<std::uint8_t>& m_Data;
    const LoopkitDecoder::ColorTable* m_ColorTable;
    const int W;
    const int H;
    const engine::Color32 m_BgColor;
    const int m_TransparentIndex;
    // Zero without a table, so that no index passes the range test and the null table is not read.
    const int m_TableSize;
    bool m_FilledPixels = false;
    std::shared_ptr<const GifTexture::Colors> m_Base;
    std::vector<int> m_DataRowOf;
    std::shared_ptr<GifTexture::Colors> m_Canvas;
    int m_CanvasRow = 0;
    bool m_Done = false;
};

std::unique_ptr<LoopkitTextureBuilder::Composition> LoopkitTextureBuilderV1::BeginSetPixel(
    const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames, int decodeIndex,
    const std::vector<int>& disposalMethods, int imageIndex, const std::vector<std::uint8_t>& decodedData,
    const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex) {
    return std::make_unique<SlicedComposition>(_debugLog, gifData, frames, decodeIndex, disposalMethods, imageIndex,
                                               decodedData, colorTable, bgColor, transparentIndex);
}
