#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/Glyph.h"
#include "engine/text/TextTypes.h"

namespace engine {

struct FontFace;

// A chain of font families: each character comes from the first family that has it, so Latin text
// takes DejaVu Sans and Chinese falls through to WenQuanYi Micro Hei in the default font. Glyphs
// are rasterised once per character, size and style and kept for the life of the process.
// Fonts are never destroyed; the pointers Get and Default return stay valid.
class Font {
public:
    static constexpr int kMaxFontSize = 512;  // bigger sizes are clamped: one glyph stays below 1 MB

    // "DejaVu Sans", then "WenQuanYi Micro Hei".
    static Font* Default();
    // The font for this chain of families, made on first use.
    static Font* Get(const std::vector<std::string>& families);

    const std::vector<std::string>& Families() const { return m_Families; }

    // The glyph for a character. Characters no family has give the first family's missing-glyph
    // box with found == false. Thread-safe; the reference stays valid.
    const Glyph& GetGlyph(char32_t character, int pixelSize, FontStyle style);
    // Line metrics of the first family, the one every line is laid out with.
    FontMetrics GetMetrics(int pixelSize);
    // True when some family of the chain has the character.
    bool HasCharacter(char32_t character);

    static int ClampSize(int pixelSize);

private:
    explicit Font(std::vector<std::string> families);
    const std::vector<const FontFace*>& Faces(FontStyle style);
    void Rasterise(const FontFace& face, unsigned glyphIndex, int pixelSize, Glyph& out);

    std::vector<std::string> m_Families;
    std::vector<const FontFace*> m_Faces[4];  // per style, in family order; empty until first use
    bool m_FacesLoaded[4] = {};
    std::unordered_map<unsigned long long, Glyph> m_Glyphs;
};

}  // namespace engine
