#pragma once

#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/graphics/Texture2D.h"
#include "gif/Frame.h"
#include "imaging/texture/RastelEnum.h"

// Quarter turns of GIF frames and thumbnails. The turns are the image toolbox's: the same
// directions, values and index rules.
class ImageRotator {
public:
    using Rotation = Rastel::Enum::Rotation;

    // The texture's pixels turned (bottom row first); for Left and Right the result is height wide
    // and width tall. None gives the pixels as they are.
    static std::vector<engine::Color32> RotateImageToColor32(engine::Texture2D* originTexture, Rotation rotation);
    // Colours of a width x height picture turned into frame, sides swapped for Left and Right; the
    // frame's memory is reused when it holds enough.
    static void TurnInto(std::span<const engine::Color32> colors, int width, int height, Rotation rotation,
                         Frame& frame);
    // A new texture holding the turned pixels, sides swapped for Left and Right; the source stays.
    static engine::Ref<engine::Texture2D> RotateImage(engine::Texture2D* originTexture, Rotation rotation);
};
