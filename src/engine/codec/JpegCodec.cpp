#include "engine/codec/JpegCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Debug.h"

namespace engine {
namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

struct BufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

void LogFailure(const char* what, tjhandle handle) {
    Debug::LogError(std::string("[JpegCodec] ") + what + ": " + tjGetErrorStr2(handle));
}

}  // namespace

bool JpegCodec::IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Picture JpegCodec::Decode(std::span<const std::uint8_t> bytes) {
    Handle handle(tjInitDecompress());
    if (!handle) {
        Debug::LogError("[JpegCodec] Cannot start the JPEG decoder");
        return {};
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colorspace) != 0) {
        LogFailure("Cannot read JPEG header", handle.get());
        return {};
    }
    if (!PictureLimits::Fits(width, height) || width <= 0 || height <= 0) {
        Debug::LogError("[JpegCodec] Refused JPEG of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels: beyond the picture limits");
        return {};
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    // Warnings (a truncated stream) count as failures too: a half-grey photo is no photo.
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      reinterpret_cast<unsigned char*>(picture.pixels.data()), width, width * 4, height, TJPF_RGBA,
                      TJFLAG_BOTTOMUP) != 0) {
        LogFailure("Cannot decode JPEG", handle.get());
        return {};
    }
    return picture;
}

std::vector<std::uint8_t> JpegCodec::Encode(const PictureView& picture, int quality) {
    if (!picture.Valid()) {
        Debug::LogError("[JpegCodec] Nothing to encode: empty picture or unsupported channel count");
        return {};
    }
    Handle handle(tjInitCompress());
    if (!handle) {
        Debug::LogError("[JpegCodec] Cannot start the JPEG encoder");
        return {};
    }
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const int format = picture.channels == 4 ? TJPF_RGBX : TJPF_RGB;
    const int result = tjCompress2(handle.get(), picture.data, picture.width, picture.width * picture.channels,
                                   picture.height, format, &output, &size, TJSAMP_420, std::clamp(quality, 1, 100),
                                   TJFLAG_BOTTOMUP);
    std::unique_ptr<unsigned char, BufferDeleter> owned(output);
    if (result != 0) {
        LogFailure("Cannot encode JPEG", handle.get());
        return {};
    }
    return {output, output + size};
}

}  // namespace engine
