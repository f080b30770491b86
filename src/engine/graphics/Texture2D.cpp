/*
 * Reads, writes, resizes, captures and encodes the pixels of a CPU texture. Block calls in both
 * colour types meet in ReadBlock and WriteBlock, which check the bounds before touching a pixel.
 * Writers finish with EnforceFormat over the rows they changed, so what is read back already fits
 * the format. Pixel writes and ReadPixels leave the version alone, and Apply raises it;
 * Reinitialize and LoadImage raise it through the base class.
 */
#include "engine/graphics/Texture2D.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Debug.h"
#include "engine/codec/JpegCodec.h"
#include "engine/codec/PictureCodec.h"
#include "engine/codec/PngCodec.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sampling.h"

namespace engine {
namespace {

constexpr const char* kComponent = "Texture2D";

// Lets ReadBlock serve both colour types: the branch is chosen at compile time, so Color32 passes
// through without conversion.
template <class C>
C FromPixel(Color32 pixel) {
    if constexpr (std::is_same_v<C, Color>) {
        return pixel.ToColor();
    } else {
        return pixel;
    }
}

Color32 ToPixel(Color color) { return Color32::FromColor(color); }

std::string Describe(int x, int y, int width, int height) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", " +
           std::to_string(height) + ")";
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear) : m_Format(format) {
    // SetSize inside may refuse the size, which leaves a constructed texture of 0x0 without
    // pixels.
    Reinitialize(width, height, format, mipChain);
}

Color Texture2D::GetPixel(int x, int y) const {
    // A texture without pixels has no valid index to wrap to, so this must come before the row
    // lookup.
    if (!HasPixels()) return Color::clear();
    const TextureWrapMode wrap = wrapMode();
    return Row(WrapIndex(y, height(), wrap))[WrapIndex(x, width(), wrap)].ToColor();
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    Row(y)[x] = ToPixel(color);
    // Works on the whole row, not just this pixel; for the 32-bit formats it returns at once.
    EnforceFormat(y, y + 1);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    TextureView view = View();
    // The view is a local copy, so forcing the filter here leaves the texture's own setting as it
    // was.
    view.filter = FilterMode::Bilinear;
    return Sample(view, {u, v});
}

// The far edge may touch the texture's: at width 8, a block at x = 6 may be 2 wide but not 3.
// Blocks of zero size pass. The operation name only labels the logged error.
bool Texture2D::BlockInside(int x, int y, int blockWidth, int blockHeight, const char* operation) const {
    if (x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && x + blockWidth <= width() &&
        y + blockHeight <= height()) {
        return true;
    }
    Debug::LogError(std::string("[Texture2D] ") + operation + ": block " + Describe(x, y, blockWidth, blockHeight) +
                    " is outside the " + std::to_string(width()) + "x" + std::to_string(height()) + " texture");
    return false;
}

template <class C>
std::vector<C> Texture2D::ReadBlock(int x, int y, int blockWidth, int blockHeight) const {
    if (!BlockInside(x, y, blockWidth, blockHeight, "GetPixels")) return {};
    std::vector<C> colors;
    colors.reserve(static_cast<std::size_t>(blockWidth) * blockHeight);
    for (int row = y; row < y + blockHeight; ++row) {
        for (Color32 pixel : Row(row).subspan(x, blockWidth)) colors.push_back(FromPixel<C>(pixel));
    }
    return colors;
}

// Both checks come before the first write, so a refused call leaves every pixel as it was.
template <class C>
void Texture2D::WriteBlock(int x, int y, int blockWidth, int blockHeight, std::span<const C> colors) {
    if (!BlockInside(x, y, blockWidth, blockHeight, "SetPixels")) return;
    const std::size_t expected = static_cast<std::size_t>(blockWidth) * blockHeight;
    if (colors.size() != expected) {
        Debug::LogError("[Texture2D] SetPixels: " + std::to_string(colors.size()) + " colours given for a block of " +
                        std::to_string(expected) + " pixels");
        return;
    }
    const C* source = colors.data();
    if constexpr (std::is_same_v<C, Color32>) {
        // Whole rows are one run of memory: a played GIF frame lands here 25 times a second.
        if (x == 0 && blockWidth == width()) {
            std::copy_n(source, expected, Row(y).data());
        } else {
            for (int row = y; row < y + blockHeight; ++row, source += blockWidth)
                std::copy_n(source, blockWidth, Row(row).data() + x);
        }
    } else {
        // Colours of type Color need converting one by one; source runs on across rows because the
        // input is packed to the block's width, not the texture's.
        for (int row = y; row < y + blockHeight; ++row) {
            std::span<Color32> target = Row(row).subspan(x, blockWidth);
            for (Color32& pixel : target) pixel = ToPixel(*source++);
        }
    }
    EnforceFormat(y, y + blockHeight);
}

std::vector<Color> Texture2D::GetPixels() const { return ReadBlock<Color>(0, 0, width(), height()); }
// Copies the whole buffer directly, so a texture without pixels gives an empty vector.
std::vector<Color32> Texture2D::GetPixels32() const { return {Pixels().begin(), Pixels().end()}; }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    return ReadBlock<Color>(x, y, blockWidth, blockHeight);
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
    return ReadBlock<Color32>(x, y, blockWidth, blockHeight);
}

void Texture2D::SetPixels(std::span<const Color> colors) { WriteBlock(0, 0, width(), height(), colors); }
void Texture2D::SetPixels32(std::span<const Color32> colors) { WriteBlock(0, 0, width(), height(), colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    WriteBlock(x, y, blockWidth, blockHeight, colors);
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors) {
    WriteBlock(x, y, blockWidth, blockHeight, colors);
}

// Rows run from rowBegin up to but not including rowEnd. Running it twice gives the same result as
// once, so Apply may repeat what the writers already did.
void Texture2D::EnforceFormat(int rowBegin, int rowEnd) {
    if (m_Format != TextureFormat::RGB24 && m_Format != TextureFormat::Alpha8) return;
    const std::size_t begin = static_cast<std::size_t>(rowBegin) * width();
    const std::size_t count = static_cast<std::size_t>(rowEnd - rowBegin) * width();
    std::span<Color32> pixels = Pixels().subspan(begin, count);
    if (m_Format == TextureFormat::RGB24) {
        // Whole words, so the loop runs on wide registers.
        auto* bytes = reinterpret_cast<unsigned char*>(pixels.data());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            std::uint32_t word;
            std::memcpy(&word, bytes + i * 4, 4);
            // Alpha is the fourth byte in memory, which is the top byte of a little-endian word.
            // The OR sets it to 255 and leaves the colour bytes alone.
            word |= 0xFF000000u;
            std::memcpy(bytes + i * 4, &word, 4);
        }
    } else {
        for (Color32& pixel : pixels) pixel = {255, 255, 255, pixel.a};
    }
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    // Covers all rows because code writing through Pixels() or Row() bypasses the setters. It
    // comes before the version rises, so the new version stands for pixels that already fit the
    // format.
    EnforceFormat(0, height());
    MarkChanged();
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, m_Format, true); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool hasMipMap) {
    // Must be set before EnforceFormat below, which reads m_Format to decide what to rewrite.
    m_Format = format;
    if (!SetSize(width, height, kComponent)) return false;
    AllocatePixels();
    // The cleared pixels are adapted too: a new RGB24 texture is opaque black, and a new Alpha8
    // one is white with alpha 0.
    EnforceFormat(0, height);
    return true;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps) {
    RenderTexture* target = RenderTexture::active();
    if (!target) target = Graphics::ScreenTarget();
    if (!target) {
        Debug::LogWarning("[Texture2D] ReadPixels: no render target is active and no screen target is set");
        return;
    }
    // Gives a render texture the chance to create its storage before its size and rows are used.
    if (!target->EnsurePixels()) return;
    // The casts drop fractions towards zero, so 10.9 reads from pixel 10.
    int sourceX = static_cast<int>(source.x), sourceY = static_cast<int>(source.y);
    const int requestedWidth = static_cast<int>(source.width), requestedHeight = static_cast<int>(source.height);
    int readWidth = requestedWidth, readHeight = requestedHeight;
    // Clip against both textures, moving the destination with the source's lower-left corner.
    auto clipLow = [](int& from, int& to, int& length) {
        // One shift serves both sides, so each pixel keeps its partner. With from = -3, to = 1 and
        // length 10 the shift is 3, giving from = 0, to = 4 and length 7.
        const int shift = std::max({0, -from, -to});
        from += shift;
        to += shift;
        length -= shift;
    };
    clipLow(sourceX, destX, readWidth);
    clipLow(sourceY, destY, readHeight);
    // Needs the positions already moved by clipLow. Reading 20 pixels from x = 90 of a target 100
    // wide leaves 10, or fewer if the texture ends sooner.
    readWidth = std::min({readWidth, target->width() - sourceX, width() - destX});
    readHeight = std::min({readHeight, target->height() - sourceY, height() - destY});
    if (readWidth != requestedWidth || readHeight != requestedHeight) {
        Debug::LogWarning("[Texture2D] ReadPixels: rectangle " +
                          Describe(static_cast<int>(source.x), static_cast<int>(source.y), requestedWidth,
                                   requestedHeight) +
                          " reaches outside the render target or the texture; only the part inside was read");
    }
    // The length is zero or negative when the rectangles do not overlap; it must not reach
    // subspan, which would take it as a huge unsigned count.
    if (readWidth <= 0 || readHeight <= 0) return;
    for (int row = 0; row < readHeight; ++row) {
        std::span<const Color32> from = std::as_const(*target).Row(sourceY + row).subspan(sourceX, readWidth);
        // Both sides keep the bottom row first, so rows are copied without flipping.
        std::memcpy(Row(destY + row).subspan(destX, readWidth).data(), from.data(), from.size_bytes());
    }
    // Copied alpha or colour may not suit this texture's format, so just the rows written are
    // adapted.
    EnforceFormat(destY, destY + readHeight);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
    // Decoding into a separate picture first is what keeps the old pixels and format intact on
    // failure.
    Picture picture = PictureCodec::Decode(data);
    if (picture.Empty()) return false;
    m_Format = TextureFormat::RGBA32;
    // Moves the decoded buffer in without copying and raises the version, so no Apply is needed.
    TakePixels(picture.width, picture.height, std::move(picture.pixels));
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return PngCodec::Encode(PictureView::Of(Pixels(), width(), height()));
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return JpegCodec::Encode(PictureView::Of(Pixels(), width(), height()), quality);
}

}  // namespace engine
