#include "engine/codec/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/Debug.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// libpng's simplified API keeps its error state inside the image, so no longjmp crosses our frames.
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
    return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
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
    if (!picture.data || picture.width <= 0 || picture.height <= 0 || (picture.channels != 3 && picture.channels != 4)) {
        Debug::LogError("[PngCodec] Nothing to encode: empty picture or unsupported channel count");
        return {};
    }
    ImageGuard guard;
    png_image& image = guard.image;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = picture.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Saving runs while the user waits; the faster filters cost a few percent in file size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    const png_int_32 stride = -static_cast<png_int_32>(picture.width * picture.channels);

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.data, stride, nullptr)) {
        LogFailure("Cannot encode PNG", image);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace engine
