#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers to text and back, always with '.' as the decimal point and ',' as the group separator,
// whatever the process locale. Rounding works on the exact binary value and takes halves away from zero.
class NumberText {
public:
    // The shape of a custom numeric pattern: "#.00" is {0, false, 2, 2}, "#.##" is {0, false, 0, 2},
    // "#,###0" is {1, true, 0, 0}, the fixed format "F1" is {1, false, 1, 1}.
    struct Pattern {
        int minIntegerDigits = 1;  // 0: no digit before the point when the whole part is zero
        bool grouped = false;
        int minDecimals = 0;
        int maxDecimals = 0;
    };
    static std::string Format(double value, Pattern pattern);
    static std::string Fixed(double value, int decimals) { return Format(value, {1, false, decimals, decimals}); }

    // A decimal integer with optional blanks around it and one leading sign.
    static std::optional<std::int64_t> ParseInteger(std::string_view text);
    // A decimal number: blanks around, leading sign, ',' group separators in the whole part,
    // fraction and exponent. Infinities and not-a-number are not numbers here.
    static std::optional<double> ParseDecimal(std::string_view text);
    // "true" or "false" in any letter case, blanks around allowed.
    static std::optional<bool> ParseBooleanWord(std::string_view text);
};
