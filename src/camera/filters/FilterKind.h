#pragma once

#include <array>
#include <string_view>

// What sets one filter kind apart: its name, its shader, which material floats the table's values
// feed, and the picture it draws with. A kind is a compile-time constant; ShaderCameraFilter does
// the rest, the same for every kind.
struct FilterKind {
    std::string_view name;
    std::string_view shader;
    // Material floats fed by value1 to value5; an empty name is a value the kind does not read.
    std::array<std::string_view, 5> values{};
    // Reads the enabled slots again every frame, so sliders act at once.
    bool live = false;
    // Draws with a picture: the row's textureFileName, or this one when the row names none.
    bool usesPicture = false;
    std::string_view defaultPicture{};
};
