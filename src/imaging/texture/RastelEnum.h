#pragma once

#include <cstdint>

namespace Rastel {

// Enumerations shared by the image toolbox.
class Enum {
public:
    enum class ImageFormat : std::int32_t { JPG = 0, PNG = 1 };
    enum class ImageFormatFiltering : std::int32_t { JPG = 0, PNG = 1, JPG_AND_PNG = 2 };
    // Directions as seen on screen: Left is a quarter turn counter-clockwise.
    enum class Rotation : std::int32_t { None = 0, Left = 1, Right = 2, HalfCircle = 3 };
};

}  // namespace Rastel
