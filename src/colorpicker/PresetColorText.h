#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

// The stored form of a preset row: "<key>:<count>" then "|r,g,b,a" per preset, numbers with a
// point in every locale and up to seven significant digits (1E-05 for tiny values).
class PresetColorText {
public:
    PresetColorText() = delete;

    // The settings key: ':' ',' and '|' become '_'.
    static std::string StoredKey(std::string_view prefKey);
    static std::string Format(std::string_view storedKey, std::size_t count, const std::vector<engine::Color>& colors);
    // Every part with exactly four fields gives a colour (unreadable numbers are 0); the count is not used.
    static std::vector<engine::Color> Parse(std::string_view value);
    static std::string Number(float value);
    // 0 when unreadable.
    static float _ParseFloat(std::string_view text);
};
