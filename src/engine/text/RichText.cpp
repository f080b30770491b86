/*
 * Splits UTF-8 text into characters with a colour each, taking colour tags out on the way. Parse
 * walks the text once; at each '<' it tries an opening tag, then a closing one, and otherwise
 * takes the '<' as an ordinary character. A small stack of colours follows the nesting. StripTags
 * runs the same parser, so its characters line up one to one with those Parse yields.
 */
#include "engine/text/RichText.h"

#include <array>
#include <string>

#include "engine/AsciiCase.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The array size must equal the number of entries, since a larger one would leave entries with an
// empty name. A name longer than "lightblue" also needs a larger kLongestValue, or its quoted form
// would not be recognised.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffff}, {"black", 0x000000}, {"blue", 0x0000ff}, {"brown", 0xa52a2a},
    {"cyan", 0x00ffff}, {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080}, {"lightblue", 0xadd8e6}, {"lime", 0x00ff00}, {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000}, {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000}, {"silver", 0xc0c0c0}, {"teal", 0x008080},
    {"white", 0xffffff}, {"yellow", 0xffff00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = AsciiCase::ToLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
// The longest value a colour tag can hold: "#RRGGBBAA" or "lightblue" in quotes. The closing '>' is
// looked for no further, so text full of unclosed tags still parses in linear time.
constexpr std::size_t kLongestValue = 11;

// pos must not lie past the end of text, because substr throws there.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
    return AsciiCase::StartsWith(text.substr(pos), prefix);
}

// A well-formed opening tag at pos: its colour and the index just past it.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text, std::size_t pos) {
    if (!StartsWithNoCase(text, pos, kOpen)) return std::nullopt;
    const std::size_t valueStart = pos + kOpen.size();
    // The window is one longer than the longest value, to leave room for the '>' itself. For
    // "<color=red>" at 0 the value starts at 7, the length is 3, and the index returned is 11.
    const std::size_t length = text.substr(valueStart, kLongestValue + 1).find('>');
    if (length == std::string_view::npos) return std::nullopt;
    std::string_view value = text.substr(valueStart, length);
    // Quotes are removed only as a matching pair; with mixed quotes the value keeps them, matches
    // no colour, and the tag stays as text.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    auto color = RichText::ParseColor(value);
    if (!color) return std::nullopt;
    return std::make_pair(*color, valueStart + length + 1);
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        std::uint8_t channels[4] = {0, 0, 0, 255};
        // Each round reads the two digits after index i, so i = 0, 2, 4 fill red, green and blue,
        // and i = 6 fills alpha only in the nine-character form. "#ff8000" becomes 255, 128, 0
        // with alpha left at 255.
        for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
            int hi = HexDigit(value[i + 1]), lo = HexDigit(value[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return Color32(channels[0], channels[1], channels[2], channels[3]).ToColor();
    }
    for (const auto& named : kNamedColors) {
        // The casts keep the low eight bits of each shift: orange, 0xffa500, splits into 255, 165
        // and 0.
        if (AsciiCase::Equals(value, named.name))
            return Color32(static_cast<std::uint8_t>(named.rgb >> 16), static_cast<std::uint8_t>(named.rgb >> 8),
                           static_cast<std::uint8_t>(named.rgb), 255)
                .ToColor();
    }
    return std::nullopt;
}

void RichText::Parse(std::string_view text, Color baseColor, bool markup, std::vector<StyledCharacter>& out) {
    out.clear();
    // Nesting is rarely deeper than a couple of levels; a small fixed stack keeps parsing
    // allocation-free, and deeper tags still parse, colouring with the innermost kept level.
    constexpr int kMaxDepth = 16;
    Color stack[kMaxDepth];
    int depth = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (markup && text[pos] == '<') {
            if (auto tag = OpeningTag(text, pos)) {
                // depth goes on counting past the stack's end, so that closing tags still pair up.
                // A 17th level stores no colour and is drawn with that of the 16th.
                if (depth < kMaxDepth) stack[depth] = tag->first;
                ++depth;
                pos = tag->second;
                continue;
            }
            // At depth 0 a closing tag has nothing to close and falls through to be kept as text.
            if (depth > 0 && StartsWithNoCase(text, pos, kClose)) {
                --depth;
                pos += kClose.size();
                continue;
            }
        }
        Color color = depth == 0 ? baseColor : stack[std::min(depth, kMaxDepth) - 1];
        out.push_back({Utf8::Next(text, pos), color});
    }
}

std::u32string RichText::StripTags(std::string_view text) {
    std::vector<StyledCharacter> characters;
    // The base colour does not matter here, as only the characters are kept.
    Parse(text, Color::white(), true, characters);
    std::u32string result;
    result.reserve(characters.size());
    for (const auto& c : characters) result.push_back(c.character);
    return result;
}

}  // namespace engine
