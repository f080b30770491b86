/*
 * Turns pictures by passing pixels and direction to the image toolbox; the Frame form also sets
 * the frame's dimensions itself.
 */
#include "gif/ImageRotator.h"

#include "imaging/texture/ImageRotate.h"

std::vector<engine::Color32> ImageRotator::RotateImageToColor32(engine::Texture2D* originTexture, Rotation rotation) {
    return Rastel::ImageRotate::RotateImageToColor32(originTexture, rotation);
}

void ImageRotator::TurnInto(std::span<const engine::Color32> colors, int width, int height, Rotation rotation,
                            Frame& frame) {
    // Only quarter turns swap the sides: 360 x 200 turned Left becomes 200 wide and 360 tall,
    // while other rotations keep 360 x 200.
    const bool quarterTurn = rotation == Rotation::Left || rotation == Rotation::Right;
    frame.Width = quarterTurn ? height : width;
    frame.Height = quarterTurn ? width : height;
    Rastel::ImageRotate::TurnInto(colors, width, height, rotation, frame.Data);
}

engine::Ref<engine::Texture2D> ImageRotator::RotateImage(engine::Texture2D* originTexture, Rotation rotation) {
    return Rastel::ImageRotate::RotateImage(originTexture, rotation);
}
