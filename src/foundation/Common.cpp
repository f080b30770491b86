/*
 * Converts colours between channel numbers, hexadecimal text and rich-text tags, and formats
 * floats as text. The ColorText overloads with integers lead to the one taking a Color, which
 * writes the tag with the alpha included. Parsing goes through HexToVector4, whose 0..255 channels
 * HexToColor scales to 0..1. Nothing here keeps state.
 */
#include "foundation/Common.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/NumberText.h"

namespace {

// Gives -1 for a character that is no hexadecimal digit, which callers must test before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string HexBytes(std::initializer_list<std::uint8_t> bytes) {
    std::string text = "#";
    for (std::uint8_t byte : bytes) {
        // Two digits and the terminator; values below 16 get a leading zero, so 10 becomes "0a".
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

}  // namespace

std::string Common::ColorText(const std::string& text, int r, int g, int b) { return ColorText(text, r, g, b, 255); }

std::string Common::ColorText(const std::string& text, int r, int g, int b, int a) {
    return ColorText(text, engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f));
}

std::string Common::ColorText(const std::string& text, engine::Color color) {
    return "<color=" + ColorToHex(engine::Color32::FromColor(color)) + ">" + text + "</color>";
}

std::string Common::ColorToHex(engine::Color32 color) { return HexBytes({color.r, color.g, color.b, color.a}); }

std::string Common::ColorToHexWithOutAlpha(engine::Color32 color) { return HexBytes({color.r, color.g, color.b}); }

// "#ff8000" gives (255, 128, 0, 255): alpha is read only from nine characters on and is otherwise
// opaque. The length check comes before any channel is read, so the indexes stay inside the text.
engine::Vector4 Common::HexToVector4(const std::string& hex) {
    if (hex.empty() || hex[0] != '#' || hex.size() < 7) return {};
    auto channel = [&](std::size_t at) {
        int high = HexDigit(hex[at]), low = HexDigit(hex[at + 1]);
        // One bad digit makes the channel -1, and a single such channel rejects the whole colour.
        return high < 0 || low < 0 ? -1 : high * 16 + low;
    };
    int r = channel(1), g = channel(3), b = channel(5);
    int a = hex.size() >= 9 ? channel(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return {};
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

// Unreadable text becomes transparent black, the same result as a valid "#00000000".
engine::Color Common::HexToColor(const std::string& hex) {
    engine::Vector4 v = HexToVector4(hex);
    return {v.x / 255.0f, v.y / 255.0f, v.z / 255.0f, v.w / 255.0f};
}

engine::Color Common::GetCommonColor(CommonColorEnum colorEnum) {
    auto rgb = [](int r, int g, int b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    switch (colorEnum) {
        case CommonColorEnum::Black: return rgb(0, 0, 0);
        case CommonColorEnum::Red: return rgb(255, 0, 0);
        case CommonColorEnum::Yellow: return rgb(255, 255, 0);
        case CommonColorEnum::Blue: return rgb(0, 0, 255);
        case CommonColorEnum::Green: return rgb(0, 255, 0);
        case CommonColorEnum::LightYellow: return rgb(255, 230, 130);
        case CommonColorEnum::GoldYellow: return rgb(255, 220, 60);
        case CommonColorEnum::DarkerRed: return rgb(200, 0, 0);
        case CommonColorEnum::InputField:
        case CommonColorEnum::Suggest: return rgb(170, 200, 255);
        case CommonColorEnum::Warning: return rgb(255, 128, 64);
        case CommonColorEnum::White:
        // Values outside the enumeration also come out white.
        default: return rgb(255, 255, 255);
    }
}

std::string Common::NumToFloatString(float val, const std::string& format) {
    if (!format.empty() && (format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
        int decimals = 2;
        if (format.size() > 1) {
            auto parsed = NumberText::ParseInteger(std::string_view(format).substr(1));
            // Only a count from 0 to 30 without blanks replaces the default of 2: "N0" gives no
            // decimals, while "F31" falls back to 2.
            if (parsed && *parsed >= 0 && *parsed <= 30 && format.find(' ') == std::string::npos)
                decimals = static_cast<int>(*parsed);
        }
        bool grouped = format[0] == 'N' || format[0] == 'n';
        return NumberText::Format(val, {1, grouped, decimals, decimals});
    }
    // Any other format: the shortest text that reads back as the same float.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, val);
    // std::to_chars writes no terminator, so the end of the text comes from the returned pointer.
    return std::string(text, result.ptr);
}

std::string Common::FloatToStringFormat(float val, int decimalPlaces) {
    // Out-of-range counts are pulled in: 12 becomes 10 and -3 becomes 0.
    int decimals = std::min(decimalPlaces, 10);
    if (decimals < 0) decimals = 0;
    return NumberText::Format(val, {0, false, decimals, decimals});
}

// Returns the exponent, not a power, and does not round it: 8 gives 3 and 10 gives about 3.32.
// Zero gives minus infinity and a negative number gives NaN.
float Common::GetPowerOfTwoFor(float f) { return std::log2(f); }
