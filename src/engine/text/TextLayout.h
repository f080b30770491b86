#pragma once

#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextTypes.h"

namespace engine {

// How a text is laid out in its rectangle. Sizes are in pixels of the target it will be drawn into.
struct TextSettings {
    Font* font = nullptr;  // null: Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;  // multiplies the distance between baselines
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 extents;  // the rectangle's width and height
    Color color = Color::black();
};

// A glyph placed at its pen position on the baseline, relative to the rectangle's lower-left
// corner (y up).
struct PlacedGlyph {
    const Glyph* glyph;
    Vector2 pen;
    Color color;
};

struct TextLine {
    int firstCharacter;  // index into TextLayout::characters
    int characterCount;  // including a closing line break
    float width;         // without trailing spaces
    float top;           // upper edge, relative to the rectangle's lower-left corner
    float baseline;
    float height;
    bool visible;        // false for lines cut off by a truncating rectangle
};

// Where each character of the text (markup removed) went; for carets and hit tests.
struct TextCharacter {
    Vector2 pen;  // pen position before the character, on its line's baseline
    float advance;
    int line;
};

// The result of laying out one text. Keep one per text element: Generate reuses its storage.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only
    std::vector<TextLine> lines;
    std::vector<TextCharacter> characters;
    std::vector<StyledCharacter> styled;  // scratch of the last Generate
    float width = 0;   // widest line
    float height = 0;  // all lines, visible or not
};

class TextGenerator {
public:
    static void Generate(std::string_view text, const TextSettings& settings, TextLayout& out);

    // Width of the widest line when nothing wraps.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    // Height of all lines, wrapped at the settings' width when wrapping is on.
    static float PreferredHeight(std::string_view text, const TextSettings& settings);
};

}  // namespace engine
