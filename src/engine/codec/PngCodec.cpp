#include "engine/codec/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/codec/PngEncoder.h"

namespace engine {
namespace {

// Reading goes through libpng's simplified API, which keeps its error state inside the image, so no
// longjmp crosses our frames.
struct ImageGuard {
    png_image image{};
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
};

void LogFailure(const char* what, const png_image& image) {
    Debug::LogError(std::string("[PngCodec] ") + what + ": " + image.message);
}

}  // namespace

bool PngCodec::IsPng(std::span<const std::uint8_t> bytes) {
    const auto& signature = PngEncoder::kSignature;
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

Picture PngCodec::Decode(std::span<const std::uint8_t> bytes) {
    ImageGuard guard;
    png_image& image = guard.image;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        LogFailure("Cannot read PNG header", image);
        return {};
    }
    if (!PictureLimits::Fits(image.width, image.height) || image.width == 0 || image.height == 0) {
        Debug::LogError("[PngCodec] Refused PNG of " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " pixels: beyond the picture limits");
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // A negative stride makes libpng fill the rows from the bottom up, the engine's order.
    const png_int_32 stride = -static_cast<png_int_32>(picture.width * 4);
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), stride, nullptr)) {
        LogFailure("Cannot decode PNG", image);
        return {};
    }
    return picture;
}

std::vector<std::uint8_t> PngCodec::Encode(const PictureView& picture) {
    if (!picture.Valid()) {
        Debug::LogError("[PngCodec] Nothing to encode: empty picture or unsupported channel count");
        return {};
    }
    if (!PictureLimits::Fits(picture.width, picture.height)) {
        Debug::LogError("[PngCodec] Cannot encode PNG: " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + " pixels is beyond the picture limits");
        return {};
    }
    std::string error;
    std::vector<std::uint8_t> bytes = PngEncoder::Encode(picture, error);
    if (bytes.empty()) Debug::LogError("[PngCodec] Cannot encode PNG: " + error);
    return bytes;
}

}  // namespace engine
