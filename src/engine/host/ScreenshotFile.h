#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// Writes a picture of the screen (bottom row first) as an opaque PNG file; logs under the host's
// name and returns false when it cannot.
bool SaveScreenshot(std::vector<Color32> pixels, int width, int height, const std::string& path,
                    std::string_view host);

}  // namespace engine
