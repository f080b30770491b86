#pragma once

// What the camera screen's fuzz target does with one input; the corpus test replays the same calls.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "colorpicker/ColorSampleName.h"
#include "colorpicker/TintPicker.h"
#include "media/gallery/GifFileLabel.h"

namespace fuzzinput {

// A listed path as the camera screen's galleries name it: the colour-sample dialog's hex text and
// colour, and the GIF gallery's shown name and its unfinished mark.
inline void ReadShownNames(std::span<const std::uint8_t> bytes) {
    const std::string path(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    const ColorSampleName::Shown sample = ColorSampleName::ShownForPath(path);
    if (path.find("/ColorSample_") == std::string::npos) {
        // Not a sample's path: the file name, which ends the path.
        if (!path.ends_with(sample.hex)) std::abort();
    } else if (sample.hex.empty() || sample.hex.front() != '#') {
        std::abort();
    }
    // A well-made JPG sample's name, in a folder free of sample names, shows its own colour.
    const auto reading = ColorSampleName::Read(path);
    const std::size_t marker = path.find("/ColorSample_");
    if (reading && reading->extension == ".jpg" && marker != std::string::npos && marker == path.find_last_of("/\\") &&
        (sample.hex != TintPicker::_ColorToHex(reading->color) || sample.color != reading->color))
        std::abort();

    const std::string shown = GifFileLabel::Shown(path);
    if (!path.ends_with(shown)) std::abort();
    if (GifFileLabel::IsUnfinished(path) != (shown.find("_Temp") != std::string::npos)) std::abort();
}

}  // namespace fuzzinput
