/*
 * Prints doubles from their exact decimal expansion and reads integers, decimals and booleans back
 * from text. Format cuts the expansion at the wanted decimals, rounds on the digit characters and
 * only then pads, groups and puts the sign back. The parsers trim first, accept the whole text or
 * nothing, and report failure as an empty optional. Nothing is shared between calls.
 */
#include "foundation/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/AsciiCase.h"
#include "foundation/TextCut.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last place of a digit string; returns true when it overflowed into a new digit.
bool Increment(std::string& digits) {
    // The carry runs from the right: "199" becomes "200" and stops at the 1.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    // Reached when no digit stopped the carry: "99" has become "00" and now grows to "100".
    digits.insert(digits.begin(), '1');
    return true;
}

}  // namespace

std::string NumberText::Format(double value, Pattern pattern) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    // The upper bound also keeps the rounding digit, one place past the decimals, inside the 1074
    // places written below.
    int decimals = std::clamp(pattern.maxDecimals, 0, 30);
    int minDecimals = std::clamp(pattern.minDecimals, 0, decimals);

    // Every double has an exact decimal form of at most 1074 fractional digits.
    std::array<char, 1500> buffer;
    // The sign is dropped here so that rounding works on the magnitude. The largest double has 309
    // whole digits, so 309 + 1 + 1074 characters fit the buffer, and the nonzero precision
    // guarantees the point searched for below.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::fixed, 1074);
    std::string_view exact(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    std::size_t point = exact.find('.');
    std::string whole(exact.substr(0, point));
    std::string fraction(exact.substr(point + 1, static_cast<std::size_t>(decimals)));
    // The exact digits decide: a 5 or more in the next place rounds the magnitude up.
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        // Both parts are joined so that a carry can cross the point: 9.96 at one decimal gives
        // "99", then "100", split from the right into "10" and "0".
        std::string all = whole + fraction;
        Increment(all);
        whole = all.substr(0, all.size() - fraction.size());
        fraction = all.substr(all.size() - fraction.size());
    }
    // Tested after rounding, so -0.001 at two decimals prints without a minus.
    bool zero = std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }) &&
                std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });

    // For a whole part of zeros the search returns npos, which min turns into the full length,
    // leaving it empty. With minIntegerDigits 0, 0.5 can then print as ".5".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (static_cast<int>(whole.size()) < pattern.minIntegerDigits)
        whole.insert(0, static_cast<std::size_t>(pattern.minIntegerDigits) - whole.size(), '0');
    // Going from right to left keeps the smaller indexes valid after an insertion: "1234567" gets
    // commas at 4 and then 1, giving "1,234,567".
    if (pattern.grouped)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), 1, ',');
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();

    std::string text = (value < 0 && !zero) ? "-" : "";
    text += whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::optional<std::int64_t> NumberText::ParseInteger(std::string_view text) {
    text = TextCut::Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses a lone sign, a second sign, commas and inner blanks.
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative range reaches one further than the positive. That magnitude is returned as
        // the minimum directly, because its negation would overflow a signed 64-bit integer.
        if (magnitude > limit + 1) return std::nullopt;
        return magnitude == limit + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > limit) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> NumberText::ParseDecimal(std::string_view text) {
    text = TextCut::Trim(text);
    // std::from_chars takes neither a leading plus nor commas, so a copy without them is built.
    std::string clean;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean += '-';
        ++i;
    }
    bool digits = false;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == ','); ++i) {
        if (text[i] == ',') continue;
        clean += text[i];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            clean += text[i];
            digits = true;
        }
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, "." does not. Words such
    // as "inf", which std::from_chars would accept, end here.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        std::size_t start = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) clean += text[i];
        if (i == start) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // An exponent out of range, as in "1e999", gives no value instead of infinity.
    if (error != std::errc() || end != clean.data() + clean.size()) return std::nullopt;
    return value;
}

std::optional<bool> NumberText::ParseBooleanWord(std::string_view text) {
    text = TextCut::Trim(text);
    if (engine::AsciiCase::Equals(text, "true")) return true;
    if (engine::AsciiCase::Equals(text, "false")) return false;
    return std::nullopt;
}
