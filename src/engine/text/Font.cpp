/*
 * Turns characters into cached glyph bitmaps and supplies line metrics for a chain of font
 * families. A request clamps the size, takes the font library's mutex, looks in the glyph cache,
 * and on a miss walks the faces of the style in family order until one has the character. That
 * mutex also guards the face lists, the glyph cache and the size set on each FreeType face, so the
 * private helpers count on their caller holding it.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "engine/text/FontFaceData.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

// Packs the three parts into separate bit ranges: code points need 21 bits, and a clamped size of
// at most 512 stays far below bit 40. 'A' (65) at size 14 in a style of value 0 gives 14 * 2^21 +
// 65 = 29360193. Clamp the size first, so that equal results share one entry.
unsigned long long GlyphKey(char32_t character, int pixelSize, FontStyle style) {
    return static_cast<unsigned long long>(character) | (static_cast<unsigned long long>(pixelSize) << 21) |
           (static_cast<unsigned long long>(style) << 40);
}

// Several FontFace variants can share one FontFaceData, so the size has to be checked before each
// load. The remembered size changes only after FreeType accepts the new one.
bool SetSize(FontFaceData& data, int pixelSize) {
    if (data.pixelSize == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(data.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    data.pixelSize = pixelSize;
    return true;
}

}  // namespace

Font* Font::Default() {
    static Font* font = Get({"DejaVu Sans", "WenQuanYi Micro Hei"});
    return font;
}

Font* Font::Get(const std::vector<std::string>& families) {
    static std::mutex mutex;
    static std::map<std::vector<std::string>, std::unique_ptr<Font>> fonts;
    std::lock_guard lock(mutex);
    // The key is the ordered list, so the same families in another order make another font.
    auto& slot = fonts[families];
    if (!slot) slot.reset(new Font(families));
    return slot.get();
}

Font::Font(std::vector<std::string> families) : m_Families(std::move(families)) {}

int Font::ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, kMaxFontSize); }

const std::vector<const FontFace*>& Font::Faces(FontStyle style) {
    const int s = static_cast<int>(style) & 3;
    // A separate flag is needed because an empty list is a valid result: families that were not
    // found are not looked up again. FindFace locks the mutex the caller already holds, which
    // works because it is recursive.
    if (!m_FacesLoaded[s]) {
        m_FacesLoaded[s] = true;
        for (const auto& family : m_Families)
            if (const FontFace* face = FontLibrary::Instance().FindFace(family, style)) m_Faces[s].push_back(face);
    }
    return m_Faces[s];
}

bool Font::HasCharacter(char32_t character) {
    std::lock_guard lock(FontLibrary::Instance().Mutex());
    for (const FontFace* face : Faces(FontStyle::Normal))
        if (FT_Get_Char_Index(face->data->face, character) != 0) return true;
    return false;
}

FontMetrics Font::GetMetrics(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    std::lock_guard lock(FontLibrary::Instance().Mutex());
    const auto& faces = Faces(FontStyle::Normal);
    FontMetrics metrics;
    if (faces.empty()) {
        metrics.ascent = pixelSize * 0.8f;
        metrics.descent = pixelSize * 0.2f;
        metrics.lineHeight = static_cast<float>(pixelSize);
        return metrics;
    }
    FT_Face face = faces.front()->data->face;
    // These fields are in font design units, so no size has to be set on the face. With 1000 units
    // per em at size 20, an ascender of 800 gives 16 and a descender of -200 gives 4.
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(face->units_per_EM);
    metrics.ascent = face->ascender * scale;
    metrics.descent = -face->descender * scale;
    metrics.lineHeight = face->height * scale;
    return metrics;
}

const Glyph& Font::GetGlyph(char32_t character, int pixelSize, FontStyle style) {
    pixelSize = ClampSize(pixelSize);
    std::lock_guard lock(FontLibrary::Instance().Mutex());
    const auto key = GlyphKey(character, pixelSize, style);
    if (auto it = m_Glyphs.find(key); it != m_Glyphs.end()) return it->second;

    // The entry is made before rasterising, so a glyph that fails to load stays cached as an empty
    // one and is not tried again. References into an unordered_map survive rehashing, which lets
    // callers keep them.
    Glyph& glyph = m_Glyphs[key];
    const auto& faces = Faces(style);
    for (const FontFace* face : faces) {
        if (unsigned index = FT_Get_Char_Index(face->data->face, character); index != 0) {
            Rasterise(*face, index, pixelSize, glyph);
            glyph.found = true;
            return glyph;
        }
    }
    if (!faces.empty()) Rasterise(*faces.front(), 0, pixelSize, glyph);
    return glyph;
}

void Font::Rasterise(const FontFace& face, unsigned glyphIndex, int pixelSize, Glyph& out) {
    FontFaceData& data = *face.data;
    if (!SetSize(data, pixelSize)) return;
    if (FT_Load_Glyph(data.face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return;
    FT_GlyphSlot slot = data.face->glyph;
    // Both syntheses reshape the outline, so they must come before rendering; FT_LOAD_NO_BITMAP
    // keeps embedded bitmaps from taking the outline's place.
    if (face.syntheticItalic) FT_GlyphSlot_Oblique(slot);
    if (face.syntheticBold) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;

    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType advances count 1/64 pixels, so 576 means 9. Nothing is written to out before this
    // point, so a failure above leaves the glyph blank.
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.left = slot->bitmap_left;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    // With bitmap_top 10 and 13 rows the bottom is -3, three pixels below the baseline.
    out.bottom = slot->bitmap_top - out.height;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int row = 0; row < out.height; ++row) {
        // FreeType's rows run top down (a negative pitch means bottom up); ours run bottom up.
        const unsigned char* src = bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                                     : bitmap.buffer + (out.height - 1 - row) * -bitmap.pitch;
        std::copy(src, src + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(out.height - 1 - row) * out.width);
    }
}

}  // namespace engine
