#pragma once

#include <string>

// A small GIF made with Lumora's own writer for the capture demonstrations and tests: width x height,
// frameCount frames at 0.08 s, a colour band sweeping across a gradient so that turns and play
// direction show.
namespace DemoGif {

// Writes the GIF to path (its folder is created); false when the disk refused.
bool Write(const std::string& path, int width = 400, int height = 200, int frameCount = 24);

}  // namespace DemoGif
