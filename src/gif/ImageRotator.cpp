#include "gif/ImageRotator.h"

#include "imaging/texture/ImageRotate.h"

std::vector<engine::Color32> ImageRotator::RotateImageToColor32(engine::Texture2D* originTexture, Rotation rotation) {
    return Rastel::ImageRotate::RotateImageToColor32(originTexture, rotation);
}

engine::Ref<engine::Texture2D> ImageRotator::RotateImage(engine::Texture2D* originTexture, Rotation rotation) {
    return Rastel::ImageRotate::RotateImage(originTexture, rotation);
}
