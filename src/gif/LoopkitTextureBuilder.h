#pragma once

#include <array>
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

    // SetPixel in slices: each Step composes about the given number of pixels and says whether
    // the canvas is done, which Take then hands out. The arguments must outlive the composition.
    class Composition {
    public:
        virtual ~Composition() = default;
        virtual bool Step(std::size_t pixels) = 0;
        virtual std::shared_ptr<const GifTexture::Colors> Take() = 0;
    };
    // disposalMethods holds the values of the frames built so far with this frame's at decodeIndex.
    virtual std::unique_ptr<Composition> BeginSetPixel(
        const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames, int decodeIndex,
        const std::vector<int>& disposalMethods, int imageIndex, const std::vector<std::uint8_t>& decodedData,
        const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex) = 0;
    // The whole canvas in one step.
    std::shared_ptr<const GifTexture::Colors> SetPixel(
        const LoopkitDecoder::GifData& gifData, const LoopkitDecoder::FrameList& frames, int decodeIndex,
        const std::vector<int>& disposalMethods, int imageIndex, const std::vector<std::uint8_t>& decodedData,
        const LoopkitDecoder::ColorTable* colorTable, engine::Color32 bgColor, int transparentIndex);

    // A cover is the canvas of an image that paints every pixel of the screen with colours of its
    // table (no transparent pixel, no index outside the table): it owes nothing to the frames before
    // it, so it can be made on any thread as soon as the image's indices are decoded. Null for any
    // other image.
    static std::shared_ptr<GifTexture::Colors> ComposeCover(const LoopkitDecoder::GifData& gifData, int imageIndex,
                                                            const std::vector<std::uint8_t>& decodedData);
    // Takes a cover made for the frame at decodeIndex in place of SetPixel, where the builder would
    // draw that same canvas; false leaves the frame to SetPixel.
    virtual bool TakeCover(const LoopkitDecoder::GifData& gifData, int decodeIndex,
                           const std::vector<int>& disposalMethods, int imageIndex,
                           const std::shared_ptr<const GifTexture::Colors>& cover) {
        return false;
    }
    static std::unique_ptr<LoopkitTextureBuilder> Create(LoopkitDecoder::TextureBuilderVersion version, bool debugLog);

    // A layer is a canvas-sized buffer holding an image's colours inside its rectangle, with alpha 0
    // where the image is transparent (its table's colours are opaque); the rest is left for the
    // composition to write. Like a cover it can be made on any thread once the indices are decoded,
    // and it leaves the composing thread only a merge with the canvas before it; the buffer is also
    // mapped by then, which the system otherwise does page by page as the canvas is first written.
    // Null where SetPixel would report a fault (an index outside the table, a row below the canvas).
    static std::shared_ptr<GifTexture::Colors> ComposeLayer(const LoopkitDecoder::GifData& gifData, int imageIndex,
                                                            const std::vector<std::uint8_t>& decodedData);
    // Hands the next composition the layer of its image, which becomes its canvas; a builder that
    // cannot merge layers composes as if none were given.
    void GiveLayer(std::shared_ptr<GifTexture::Colors> layer) { m_Layer = std::move(layer); }

    // The picture row of data row dataRow of an interlaced image of the given height: passes of
    // rows 0, 8, 16...; 4, 12...; 2, 6, 10...; 1, 3, 5....
    static int InterlacedRow(int dataRow, int height);

protected:
    // A step's budget of pixels in canvas rows of the given width: at least one row a step.
    static std::size_t StepRows(std::size_t pixels, int width);
    // Whether every index of the row other than the transparent one (-1: none) lies in the table.
    static bool RowFits(const std::uint8_t* src, int count, int tableSize, int transparentIndex);
    // Draws a row whose indices all fit; the transparent index (-1: none) keeps the canvas pixel.
    static void PutRow(const std::uint8_t* src, engine::Color32* dst, int count, const engine::Color32* lut,
                       int transparentIndex);
    // The table's colours, opaque, by index; black and clear past its end.
    static std::array<engine::Color32, 256> OpaqueColors(const LoopkitDecoder::ColorTable& table);
    // The layer given by GiveLayer when it holds the given number of pixels, else null; the builder
    // holds none afterwards.
    std::shared_ptr<GifTexture::Colors> TakeLayer(std::size_t pixels);

private:
    std::shared_ptr<GifTexture::Colors> m_Layer;
};
