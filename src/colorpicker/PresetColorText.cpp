/*
 * Writes a preset row as delimited text and reads it back. Parse keeps the parts that split into
 * four fields, so the leading key and count drop out by themselves, provided StoredKey has
 * replaced the delimiters in the key.
 */
#include "colorpicker/PresetColorText.h"

#include <charconv>
#include <cmath>

#include "foundation/TextCut.h"

std::string PresetColorText::StoredKey(std::string_view prefKey) {
    std::string key(prefKey);
    for (char& c : key)
        if (c == ':' || c == ',' || c == '|') c = '_';
    return key;
}

std::string PresetColorText::Number(float value) {
    // to_chars ignores the process's locale; the exponent is written in capitals, as %G does.
    char buffer[32];
    // Seven significant digits at most: 0.5 stays 0.5 and a third becomes 0.3333333.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// One opaque red preset under the key row gives row:1|1,0,0,1.
std::string PresetColorText::Format(std::string_view storedKey, std::size_t count, const std::vector<engine::Color>& colors) {
    std::string text(storedKey);
    text += ":" + std::to_string(count);
    for (const engine::Color& c : colors)
        text += "|" + Number(c.r) + "," + Number(c.g) + "," + Number(c.b) + "," + Number(c.a);
    return text;
}

float PresetColorText::_ParseFloat(std::string_view text) {
    text = TextCut::Trim(text);
    // from_chars accepts no leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, overflow, infinities and NaN count as unreadable, so 0.5x gives 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

std::vector<engine::Color> PresetColorText::Parse(std::string_view value) {
    std::vector<engine::Color> colors;
    const std::vector<std::string> parts = TextCut::Split(value, "|");
    if (parts.size() < 2) return colors;
    for (const std::string& part : parts) {
        const std::vector<std::string> fields = TextCut::Split(part, ",");
        if (fields.size() != 4) continue;
        // Values are not clamped here, so a stored 2 comes back as 2.
        colors.push_back({_ParseFloat(fields[0]), _ParseFloat(fields[1]), _ParseFloat(fields[2]), _ParseFloat(fields[3])});
    }
    return colors;
}
