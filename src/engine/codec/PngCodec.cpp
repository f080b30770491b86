#include "engine/codec/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/codec/DecodeBudget.h"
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

std::uint32_t ReadBigEndian32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

// Bytes of compressed pixel data the file holds: the lengths of its IDAT chunks, as far as they lie
// inside the bytes.
std::uint64_t CompressedPixelBytes(std::span<const std::uint8_t> bytes) {
    std::uint64_t total = 0;
    for (std::size_t at = PngEncoder::kSignature.size(); at + 8 <= bytes.size();) {
        const std::uint64_t length = ReadBigEndian32(&bytes[at]);
        const std::uint64_t inside = std::min<std::uint64_t>(length, bytes.size() - at - 8);
        if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IDAT")) total += inside;
        if (length != inside) break;
        at += 12 + length;
    }
    return total;
}

// Deflate cannot expand a byte to more than about 1032: a file declaring more raw pixel data than its
// compressed data can hold ends early, and is refused before its picture is allocated. The raw size
// comes from the header (IHDR follows the signature; libpng has checked it).
bool PixelDataCanFill(std::span<const std::uint8_t> bytes, const png_image& image) {
    constexpr std::uint64_t kMaxInflateRatio = 1032;
    constexpr std::size_t kDepthAt = 24, kColorTypeAt = 25;
    if (bytes.size() <= kColorTypeAt) return false;
    const std::uint64_t depth = bytes[kDepthAt];
    std::uint64_t channels = 1;
    switch (bytes[kColorTypeAt]) {
        case 2: channels = 3; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: break;
    }
    const std::uint64_t rawBytes = static_cast<std::uint64_t>(image.width) * image.height * channels * depth / 8;
    return rawBytes <= CompressedPixelBytes(bytes) * kMaxInflateRatio + 1024;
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
    if (!PixelDataCanFill(bytes, image)) {
        Debug::LogError("[PngCodec] Cannot decode PNG: its pixel data ends before " + std::to_string(image.width) +
                        "x" + std::to_string(image.height) + " pixels");
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    DecodeBudget budget;
    if (!budget.Take(static_cast<std::int64_t>(image.width) * image.height * 4, "the picture")) {
        Debug::LogError("[PngCodec] Refused PNG of " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " pixels: " + budget.Reason());
        return {};
    }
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
