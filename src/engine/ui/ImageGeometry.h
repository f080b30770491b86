#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {

// How an image element lays its picture over its rectangle. Values as the app's templates store them.
enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// Everything the geometry of one image needs, in the element's local units.
struct ImageShape {
    Rect rect;                      // the element's rectangle
    Rect uv{0, 0, 1, 1};            // the sprite's window in its texture
    Vector4 border;                 // slice borders in local units: left, bottom, right, top
    Vector4 uvBorder;               // the same borders as fractions of the texture
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool fillCenter = true;
    Color color = Color::white();
};

// Appends the image's polygons to the command, positions in local units. Tiled images are drawn
// as sliced ones.
void BuildImageGeometry(const ImageShape& shape, DrawCommand& command);

}  // namespace engine
