#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <type_traits>
#include <vector>

#include "foundation/NumberText.h"

// Tolerant readers for serialised records: a missing, empty or unreadable text gives the caller's
// default. Unlike Common::Parser, "yes" and "no" are not yes/no words here.
class MParser {
public:
    static std::string ParseToString(const std::string& str, const std::string& defaultValue);
    static int ParseToInt(const std::string& str, int defaultValue);
    static std::int64_t ParseToInt64(const std::string& str, std::int64_t defaultValue);
    static float ParseToFloat(const std::string& str, float defaultValue);
    static bool ParseToBool(const std::string& str, bool defaultValue);

    // Empty pieces are kept; an empty text gives the default; a piece that cannot be read becomes 0.
    static std::vector<std::string> ParseToStringArray(const std::string& str, char separator,
                                                       const std::vector<std::string>& defaultValue);
    static std::vector<int> ParseToIntArray(const std::string& str, char separator, const std::vector<int>& defaultValue);
    static std::vector<float> ParseToFloatArray(const std::string& str, char separator,
                                                const std::vector<float>& defaultValue);
    static std::vector<bool> ParseToBoolArray(const std::string& str, char separator,
                                              const std::vector<bool>& defaultValue);

    // Element index of the list; an index at or beyond its end gives the default, a negative one
    // throws std::out_of_range.
    static std::string ArrayItemParseToString(const std::vector<std::string>& serializedList, int index,
                                              const std::string& defaultValue);
    static int ArrayItemParseToInt(const std::vector<std::string>& serializedList, int index, int defaultValue);
    static float ArrayItemParseToFloat(const std::vector<std::string>& serializedList, int index, float defaultValue);
    static bool ArrayItemParseToBool(const std::vector<std::string>& serializedList, int index, bool defaultValue);
    static std::vector<std::string> ArrayItemParseToStringArray(const std::vector<std::string>& serializedList,
                                                                int index, char separator,
                                                                const std::vector<std::string>& defaultValue);
    static std::vector<int> ArrayItemParseToIntArray(const std::vector<std::string>& serializedList, int index,
                                                     char separator, const std::vector<int>& defaultValue);
    static std::vector<float> ArrayItemParseToFloatArray(const std::vector<std::string>& serializedList, int index,
                                                         char separator, const std::vector<float>& defaultValue);
    static std::vector<bool> ArrayItemParseToBoolArray(const std::vector<std::string>& serializedList, int index,
                                                       char separator, const std::vector<bool>& defaultValue);

    // Enumerations have no names at run time: members lists each member's name with its value.
    // An element naming no member (exact case) and no number throws std::invalid_argument.
    template <class T>
        requires std::is_enum_v<T>
    static T ArrayItemParseToEnum(const std::vector<std::string>& serializedList, int index, T defaultValue,
                                  std::span<const std::pair<std::string_view, T>> members) {
        std::string fallback = std::to_string(static_cast<long long>(defaultValue));
        for (const auto& [name, value] : members)
            if (value == defaultValue) fallback = std::string(name);
        std::string text = ArrayItemParseToString(serializedList, index, fallback);
        for (const auto& [name, value] : members)
            if (text == name) return value;
        if (auto number = NumberText::ParseInteger(text)) return static_cast<T>(*number);
        throw std::invalid_argument("MParser: \"" + text + "\" names no member");
    }

private:
    static const std::string* Item(const std::vector<std::string>& serializedList, int index);
};
