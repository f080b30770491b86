/*
 * Lays text out in a rectangle whose origin is the lower-left corner with y up. Generate has the
 * markup parsed into styled characters, then works in two passes: the first measures advances and
 * cuts lines, the second places the lines and collects the glyphs to draw. The characters array
 * runs parallel to the styled one, and each line is a range of indices into both. The
 * preferred-size functions run the same layout with limits lifted and read off its total size.
 */
#include "engine/text/TextLayout.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kFit = 0.01f;  // rounding slack when comparing against the rectangle

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace

void TextGenerator::Generate(std::string_view text, const TextSettings& settings, TextLayout& out) {
    Font* font = settings.font ? settings.font : Font::Default();
    const int size = Font::ClampSize(settings.fontSize);
    const FontMetrics metrics = font->GetMetrics(size);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = settings.extents.x;

    RichText::Parse(text, settings.color, settings.richText, out.styled);
    out.glyphs.clear();
    out.lines.clear();
    out.characters.clear();

    // Pass 1: advances, and lines broken at line feeds and, when wrapping, at the rectangle's edge.
    const int count = static_cast<int>(out.styled.size());
    out.characters.resize(count);
    // Tabs borrow the space glyph. The pointers stored later in out.glyphs rely on these
    // references staying valid in the font's cache.
    auto glyphOf = [&](char32_t c) -> const Glyph& { return font->GetGlyph(c == U'\t' ? U' ' : c, size, settings.fontStyle); };
    // Control characters (the line feed aside, which breaks) take no room and draw nothing.
    auto isControl = [](char32_t c) { return (c < 0x20 && c != U'\t') || c == 0x7F; };

    int lineStart = 0;
    float lineWidth = 0;  // advances of the characters lineStart .. i-1
    int breakAt = -1;     // where the line may break, the first character of the next line
    // Ends the line before index end and starts the next one there. Width stops at the last
    // character that is neither space nor control: "ab  " with advances of 8 gives 16. The caller
    // has to reset lineWidth itself.
    auto closeLine = [&](int end) {
        float width = 0, x = 0;
        for (int i = lineStart; i < end; ++i) {
            char32_t c = out.styled[i].character;
            x += out.characters[i].advance;
            if (!IsSpace(c) && !isControl(c)) width = x;
        }
        out.lines.push_back({lineStart, end - lineStart, width, 0, 0, 0, true});
        lineStart = end;
        breakAt = -1;
    };
    for (int i = 0; i < count; ++i) {
        char32_t c = out.styled[i].character;
        float advance = isControl(c) ? 0.0f : glyphOf(c).advance;
        out.characters[i].advance = advance;
        if (c == U'\n') {
            closeLine(i + 1);
            lineWidth = 0;
            continue;
        }
        // The first character of a line always stays, so even a rectangle narrower than one glyph
        // makes progress. Spaces never start a wrap; they hang over the edge.
        if (wrap && i > lineStart && !IsSpace(c) && !isControl(c) && lineWidth + advance > maxWidth + kFit) {
            // A word that does not fit moves down whole; one longer than the line breaks anywhere.
            int end = !BreaksAnywhere(c) && breakAt > lineStart ? breakAt : i;
            closeLine(end);
            lineWidth = 0;
            for (int j = end; j < i; ++j) lineWidth += out.characters[j].advance;
        }
        lineWidth += advance;
        if (IsSpace(c) || BreaksAnywhere(c)) breakAt = i + 1;
    }
    // A closing line break opens an empty last line, where a caret goes.
    if (lineStart < count || out.lines.empty() || out.styled.back().character == U'\n') closeLine(count);

    // Pass 2: vertical placement and truncation.
    const float step = metrics.lineHeight * settings.lineSpacing;
    const int lineCount = static_cast<int>(out.lines.size());
    // Three lines of height 20 at spacing 1.5 have a step of 30 and a total of 80. Lines cut off
    // below still count.
    out.height = metrics.lineHeight + step * static_cast<float>(lineCount - 1);
    int visibleLines = lineCount;
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        visibleLines = 0;
        // A line is kept only if its whole height fits: with those numbers and a rectangle 60 high
        // the lines need 20, 50 and 80, so two are visible.
        while (visibleLines < lineCount && step * visibleLines + metrics.lineHeight <= settings.extents.y + kFit)
            ++visibleLines;
    }
    const float blockHeight = visibleLines > 0 ? metrics.lineHeight + step * (visibleLines - 1) : 0.0f;
    const int anchor = static_cast<int>(settings.alignment);
    // Alignment values run row by row, three to a row: 5 gives column 2 and row 1, which is right
    // and middle.
    const int column = anchor % 3, row = anchor / 3;
    float blockTop = settings.extents.y;
    // Only the visible lines are centred or set at the bottom. A block of 50 in a height of 100
    // starts at 75 when centred.
    if (row == 1) blockTop = (settings.extents.y + blockHeight) / 2;
    else if (row == 2) blockTop = blockHeight;
    // When nothing fits, the hidden lines hang from the upper edge whatever the alignment, so
    // their characters still get defined positions.
    if (visibleLines == 0) blockTop = settings.extents.y;

    out.width = 0;
    for (int l = 0; l < lineCount; ++l) {
        TextLine& line = out.lines[l];
        out.width = std::max(out.width, line.width);
        line.top = blockTop - step * static_cast<float>(l);
        line.height = metrics.lineHeight;
        line.baseline = std::round(line.top - metrics.ascent);
        line.visible = l < visibleLines;
        float x = 0;
        if (column == 1) x = (settings.extents.x - line.width) / 2;
        else if (column == 2) x = settings.extents.x - line.width;
        x = std::round(x);
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
            TextCharacter& tc = out.characters[i];
            // Every character gets a pen position, also spaces and those on hidden lines; only the
            // glyph list leaves them out.
            tc.pen = {x, line.baseline};
            tc.line = l;
            char32_t c = out.styled[i].character;
            if (line.visible && !isControl(c) && !IsSpace(c))
                out.glyphs.push_back({&glyphOf(c), tc.pen, out.styled[i].color});
            x += tc.advance;
        }
    }
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    // The scratch layout is kept per thread, so repeated measuring reuses its storage without a
    // lock.
    thread_local TextLayout layout;
    TextSettings unwrapped = settings;
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
    Generate(text, unwrapped, layout);
    return layout.width;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings) {
    thread_local TextLayout layout;
    // The horizontal mode stays as set, because the height depends on where lines wrap.
    TextSettings unbounded = settings;
    unbounded.verticalOverflow = VerticalWrapMode::Overflow;
    Generate(text, unbounded, layout);
    return layout.height;
}

}  // namespace engine
