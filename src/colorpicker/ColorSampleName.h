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

    // What a screen shows of a chosen sample: from "/ColorSample_" on, less ".jpg" and the prefix,
    // "#" and the text after the first "_" (a PNG keeps its ".png"); its colour is that of the first
    // eight hex digits. A path without "/ColorSample_" shows its file name, colour 0.
    struct Shown {
        std::string hex;
        engine::Color32 color{0, 0, 0, 0};
    };
    static Shown ShownForPath(std::string_view path);
};
