#pragma once

// What the colour picker's fuzz targets do with one input; the corpus tests replay the same calls.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "colorpicker/ColorSampleName.h"
#include "colorpicker/PresetColorText.h"
#include "colorpicker/TintPicker.h"
#include "foundation/Common.h"

namespace fuzzinput {

inline std::string PickerText(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A stored preset row; what it reads must survive being stored again.
inline void ReadPresetText(std::span<const std::uint8_t> bytes) {
    const auto colors = PresetColorText::Parse(PickerText(bytes));
    const auto again = PresetColorText::Parse(PresetColorText::Format("K", colors.size(), colors));
    if (again.size() != colors.size()) std::abort();
}

// Typed or stored hex colours through both readers; whatever the panel reads writes back as hex.
inline void ReadHexText(std::span<const std::uint8_t> bytes) {
    const std::string text = PickerText(bytes);
    engine::Vector4 rgba;
    if (TintPicker::_HexToVector4(text, rgba)) {
        const engine::Color32 c(static_cast<std::uint8_t>(rgba.x), static_cast<std::uint8_t>(rgba.y),
                                static_cast<std::uint8_t>(rgba.z), static_cast<std::uint8_t>(rgba.w));
        engine::Vector4 back;
        if (!TintPicker::_HexToVector4(TintPicker::_ColorToHex(c), back) || back != rgba) std::abort();
    }
    Common::HexToVector4(text);
    Common::HexToColor(text);
}

// A file name listed in the sample folder; a name read as a sample's names that same colour.
inline void ReadSampleName(std::span<const std::uint8_t> bytes) {
    const std::string name = PickerText(bytes);
    const auto reading = ColorSampleName::Read(name);
    if (!reading) return;
    const std::string hex = TintPicker::_ColorToHex(reading->color).substr(1);
    if (name.find("_" + hex + reading->extension) == std::string::npos) std::abort();
}

}  // namespace fuzzinput
