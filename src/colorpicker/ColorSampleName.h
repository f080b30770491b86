#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "foundation/DateTime.h"

// Names of colour-sample files: "ColorSample_" + local time as yyyyMMddHHmmss + "_" + the
// sample's mean colour as rrggbbaa + ".jpg" or ".png", kept in the folder "ColorSamples" of the
// private data folder. The screens that list samples read the colour back from the name.
class ColorSampleName {
public:
    ColorSampleName() = delete;

    static constexpr const char* kFolder = "ColorSamples";
    static constexpr const char* kPrefix = "ColorSample_";

    struct Reading {
        std::string stamp;     // the 14 digits of the time
        engine::Color32 color;  // the mean colour
        std::string extension;  // ".jpg" or ".png"
    };

    // The name without its extension.
    static std::string Stem(const DateTime& localTime, engine::Color32 mean);
    // The local time the writers stamp with: FilePathName's clock when a test set one.
    static DateTime Now();
    // Reads a file name (a path's folders are ignored); nothing when it is not a sample's name.
    static std::optional<Reading> Read(std::string_view fileName);
};
