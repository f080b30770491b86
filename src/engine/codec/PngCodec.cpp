#include "engine/codec/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/Debug.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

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

struct Writer {
    std::vector<std::uint8_t> bytes;
    std::string error;
};

void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* writer = static_cast<Writer*>(png_get_io_ptr(png));
    writer->bytes.insert(writer->bytes.end(), data, data + size);
}

void Flush(png_structp) {}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    static_cast<Writer*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The writing library reports errors by longjmp, so this frame holds nothing with a destructor.
bool WritePng(const PictureView& picture, Writer& writer) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, OnError, OnWarning);
    if (!png) {
        writer.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (writer.error.empty()) writer.error = "out of memory";
        return false;
    }
    png_set_write_fn(png, &writer, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 picture.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // Saving runs while the user waits: the Up filter with run-length deflate is about as fast as
    // no compression effort at all on photos, and still smaller than a fast deflate of raw rows.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(picture.width) * picture.channels;
    for (int y = picture.height - 1; y >= 0; --y) {
        png_write_row(png, picture.data + static_cast<std::size_t>(y) * stride);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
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
    if (!picture.Valid()) {
        Debug::LogError("[PngCodec] Nothing to encode: empty picture or unsupported channel count");
        return {};
    }
    Writer writer;
    writer.bytes.reserve(picture.ByteCount() / 2);
    if (!WritePng(picture, writer)) {
        Debug::LogError("[PngCodec] Cannot encode PNG: " + writer.error);
        return {};
    }
    return std::move(writer.bytes);
}

}  // namespace engine
