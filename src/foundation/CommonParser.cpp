/*
 * Reads numbers and yes/no words from text and returns the caller's default when the text cannot
 * be read. NumberText does the number parsing; the int and float versions add a range check before
 * narrowing.
 */
#include <limits>

#include "foundation/Common.h"
#include "foundation/NumberText.h"

int Common::Parser::ToInt(const std::string& str, int defaultValue) {
    auto value = NumberText::ParseInteger(str);
    // "2147483648" is one above the largest int, so it yields the default instead of wrapping to a
    // negative number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*value);
}

std::int64_t Common::Parser::ToLong(const std::string& str, std::int64_t defaultValue) {
    return NumberText::ParseInteger(str).value_or(defaultValue);
}

float Common::Parser::ToFloat(const std::string& str, float defaultValue) {
    auto value = NumberText::ParseDecimal(str);
    // A value such as 10 to the 39th fits a double but not a float, and yields the default.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return defaultValue;
    return static_cast<float>(*value);
}

double Common::Parser::ToDouble(const std::string& str, double defaultValue) {
    return NumberText::ParseDecimal(str).value_or(defaultValue);
}

bool Common::Parser::ToBool(const std::string& str, bool defaultValue) {
    if (str.empty()) return defaultValue;
    if (str == "1") return true;
    if (str == "0") return false;
    std::string lower = str;
    // Only ASCII letters are lowered, independent of the locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "true" || lower == "yes") return true;
    if (lower == "false" || lower == "no") return false;
    return NumberText::ParseBooleanWord(lower).value_or(defaultValue);
}
