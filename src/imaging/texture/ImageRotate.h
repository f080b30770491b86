#pragma once

#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/graphics/Texture2D.h"
#include "imaging/texture/RastelEnum.h"

namespace Rastel {

// Quarter turns by index remapping. A source pixel (x, y) of a w x h picture lands at
// (h - 1 - y, x) turning Left and at (y, w - 1 - x) turning Right.
class ImageRotate {
public:
    // New plain texture, sides swapped for quarter turns; a copy for None. Null for no source.
    static engine::Ref<engine::Texture2D> RotateImage(engine::Texture2D* originTexture, Enum::Rotation rotation);
    static std::vector<engine::Color32> RotateImageToColor32(engine::Texture2D* originTexture,
                                                              Enum::Rotation rotation);
    // The turn of a colour array of width x height; the array as given for None, or when its size
    // is not width x height.
    static std::vector<engine::Color32> Turn(std::span<const engine::Color32> colors, int width, int height,
                                             Enum::Rotation rotation);
    // The same into `turned`, whose memory is reused when it holds enough: a caller turning picture
    // after picture allocates nothing once its buffer has grown.
    static void TurnInto(std::span<const engine::Color32> colors, int width, int height, Enum::Rotation rotation,
                         std::vector<engine::Color32>& turned);

    // The older sequence form: None turns Left here, as it always has. It writes the turned pixels
    // back into the same texture with its size unchanged, so quarter turns only keep their meaning
    // for square textures.
    static engine::Texture2D* RotateImage_IEnumerable(engine::Texture2D* texture, Enum::Rotation rotation);
    static std::vector<engine::Color32> RotateColors_IEnumerable(engine::Texture2D* texture,
                                                                  Enum::Rotation rotation);
};

}  // namespace Rastel
