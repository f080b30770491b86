#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/codec/Picture.h"

namespace engine {

enum class PictureFormat { Unknown = 0, Png = 1, Jpeg = 2 };

// PNG or JPEG chosen by the bytes' signature, in memory and in files.
class PictureCodec {
public:
    static PictureFormat Sniff(std::span<const std::uint8_t> bytes);
    // Empty, with a logged error, for anything that is not a whole PNG or JPEG within the limits.
    static Picture Decode(std::span<const std::uint8_t> bytes);
    static Picture Load(const std::filesystem::path& path);
    // Encoded and written through a temporary name; false (and a logged error) on any failure.
    static bool SavePng(const std::filesystem::path& path, const PictureView& picture);
    static bool SaveJpeg(const std::filesystem::path& path, const PictureView& picture, int quality);
};

}  // namespace engine
