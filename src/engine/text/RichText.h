#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// One visible character of a text with its colour after markup.
struct StyledCharacter {
    char32_t character;
    Color color;
};

// Colour markup: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> up to </color>, nested; an
// unclosed tag colours to the end. Anything that is not a well-formed colour tag stays as text.
class RichText {
public:
    // Appends the characters of text to out (cleared first); with markup off every byte is text.
    static void Parse(std::string_view text, Color baseColor, bool markup, std::vector<StyledCharacter>& out);
    // The text without its colour tags, as the characters Parse yields.
    static std::u32string StripTags(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or one of the colour names tags accept.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
