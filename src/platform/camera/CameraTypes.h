#pragma once

#include <vector>

namespace platform {

enum class FlashMode { Off = 0, On = 1, Auto = 2 };

struct Resolution {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Resolution&) const = default;
};

struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr bool operator==(const FloatRange&) const = default;
};

// Horizontal and vertical angles of view, in degrees.
struct FieldOfView {
    float horizontal = 0;
    float vertical = 0;
};

// Smallest area first.
void SortBySize(std::vector<Resolution>& resolutions);

// The offered resolution closest to the one asked for; a request beyond every offered size in both
// directions (9999 x 9999, say) gets the largest. An empty list gives (0, 0).
Resolution NearestResolution(const std::vector<Resolution>& offered, Resolution asked);

}  // namespace platform
