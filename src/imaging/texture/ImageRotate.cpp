#include "imaging/texture/ImageRotate.h"

#include <algorithm>

#include <emmintrin.h>

#include "imaging/texture/TextureKinds.h"

namespace Rastel {

namespace {

using engine::Color32;

// Quarter turns write the turned picture row by row; a turned row is a column of the source.
// Left: turned (i, k) = source (i, h - 1 - k). Right: turned (i, k) = source (w - 1 - i, k).
// The turned picture is h wide and w high.
Color32 SourceOfTurned(const Color32* source, std::size_t w, std::size_t h, bool left, std::size_t i, std::size_t k) {
    return left ? source[(h - 1 - k) * w + i] : source[k * w + (w - 1 - i)];
}

// Turned rows [i0, i1), columns [k0, k1), one pixel at a time: the edges the 4x4 blocks leave.
void TurnRect(const Color32* source, Color32* turned, std::size_t w, std::size_t h, bool left, std::size_t i0,
              std::size_t i1, std::size_t k0, std::size_t k1) {
    for (std::size_t i = i0; i < i1; ++i)
        for (std::size_t k = k0; k < k1; ++k) turned[i * h + k] = SourceOfTurned(source, w, h, left, i, k);
}

// 4x4 blocks: four source rows of four pixels each are transposed in registers, so every load
// and store moves four pixels and the source is walked a cache line at a time.
void TurnQuarter(const Color32* source, Color32* turned, std::size_t w, std::size_t h, bool left) {
    static_assert(sizeof(Color32) == 4);
    const std::size_t blockRows = w / 4 * 4, blockColumns = h / 4 * 4;
    for (std::size_t i0 = 0; i0 < blockRows; i0 += 4) {
        // The source columns of turned rows i0..i0+3, as one 16-byte run per source row.
        const std::size_t column = left ? i0 : w - 4 - i0;
        for (std::size_t k0 = 0; k0 < blockColumns; k0 += 4) {
            __m128i rows[4];
            for (std::size_t j = 0; j < 4; ++j) {
                const std::size_t row = left ? h - 1 - k0 - j : k0 + j;
                rows[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + row * w + column));
            }
            const __m128i low01 = _mm_unpacklo_epi32(rows[0], rows[1]), low23 = _mm_unpacklo_epi32(rows[2], rows[3]);
            const __m128i high01 = _mm_unpackhi_epi32(rows[0], rows[1]), high23 = _mm_unpackhi_epi32(rows[2], rows[3]);
            // columns[m]: source column `column + m` down the four rows.
            const __m128i columns[4] = {_mm_unpacklo_epi64(low01, low23), _mm_unpackhi_epi64(low01, low23),
                                        _mm_unpacklo_epi64(high01, high23), _mm_unpackhi_epi64(high01, high23)};
            for (std::size_t m = 0; m < 4; ++m) {
                const std::size_t i = left ? i0 + m : i0 + 3 - m;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(turned + i * h + k0), columns[m]);
            }
        }
    }
    TurnRect(source, turned, w, h, left, 0, blockRows, blockColumns, h);
    TurnRect(source, turned, w, h, left, blockRows, w, 0, h);
}

}  // namespace

std::vector<engine::Color32> ImageRotate::Turn(std::span<const engine::Color32> colors, int width, int height,
                                               Enum::Rotation rotation) {
    std::vector<engine::Color32> turned;
    TurnInto(colors, width, height, rotation, turned);
    return turned;
}

void ImageRotate::TurnInto(std::span<const engine::Color32> colors, int width, int height, Enum::Rotation rotation,
                           std::vector<engine::Color32>& turned) {
    turned.resize(colors.size());
    const bool sized =
        width > 0 && height > 0 && colors.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    switch (sized ? rotation : Enum::Rotation::None) {
        case Enum::Rotation::Left:
        case Enum::Rotation::Right:
            TurnQuarter(colors.data(), turned.data(), w, h, rotation == Enum::Rotation::Left);
            break;
        case Enum::Rotation::HalfCircle:
            std::reverse_copy(colors.begin(), colors.end(), turned.begin());
            break;
        default:
            std::copy(colors.begin(), colors.end(), turned.begin());
            break;
    }
}

std::vector<engine::Color32> ImageRotate::RotateImageToColor32(engine::Texture2D* originTexture,
                                                               Enum::Rotation rotation) {
    if (!originTexture) return {};
    return Turn(originTexture->Pixels(), originTexture->width(), originTexture->height(), rotation);
}

engine::Ref<engine::Texture2D> ImageRotate::RotateImage(engine::Texture2D* originTexture, Enum::Rotation rotation) {
    if (!originTexture) return nullptr;
    int width = originTexture->width();
    int height = originTexture->height();
    if (rotation == Enum::Rotation::Left || rotation == Enum::Rotation::Right) std::swap(width, height);
    engine::Ref<engine::Texture2D> result = TextureKinds::Plain(width, height);
    result->SetPixels32(RotateImageToColor32(originTexture, rotation));
    result->Apply();
    return result;
}

std::vector<engine::Color32> ImageRotate::RotateColors_IEnumerable(engine::Texture2D* texture,
                                                                   Enum::Rotation rotation) {
    if (!texture) return {};
    if (rotation == Enum::Rotation::HalfCircle) return Turn(texture->Pixels(), texture->width(), texture->height(), rotation);
    const Enum::Rotation turn = rotation == Enum::Rotation::Right ? Enum::Rotation::Right : Enum::Rotation::Left;
    return Turn(texture->Pixels(), texture->width(), texture->height(), turn);
}

engine::Texture2D* ImageRotate::RotateImage_IEnumerable(engine::Texture2D* texture, Enum::Rotation rotation) {
    if (!texture) return nullptr;
    texture->SetPixels32(RotateColors_IEnumerable(texture, rotation));
    texture->Apply();
    return texture;
}

}  // namespace Rastel
