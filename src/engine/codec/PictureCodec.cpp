/*
 * Picks the PNG or JPEG codec for a picture and connects it to files. Loading reads the whole
 * file, then decodes by signature, so the file's extension plays no part. Saving encodes fully in
 * memory before the target is touched.
 */
#include "engine/codec/PictureCodec.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/JpegCodec.h"
#include "engine/codec/PngCodec.h"

namespace engine {
namespace {

// An empty vector is how the encoders report failure, already logged, so the write is skipped and
// an existing file at the path stays as it was.
bool SaveBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    return !bytes.empty() && FileBytes::WriteAtomically(path, bytes);
}

}  // namespace

PictureFormat PictureCodec::Sniff(std::span<const std::uint8_t> bytes) {
    // The signatures differ in their first byte, 0x89 against 0xFF, so the order of these tests
    // doesn't matter.
    if (PngCodec::IsPng(bytes)) return PictureFormat::Png;
    if (JpegCodec::IsJpeg(bytes)) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

Picture PictureCodec::Decode(std::span<const std::uint8_t> bytes) {
    switch (Sniff(bytes)) {
        case PictureFormat::Png: return PngCodec::Decode(bytes);
        case PictureFormat::Jpeg: return JpegCodec::Decode(bytes);
        case PictureFormat::Unknown: break;
    }
    // Reached only for an unknown signature; both known formats have returned above.
    Debug::LogError("[PictureCodec] Not a PNG or JPEG picture (" + std::to_string(bytes.size()) + " bytes)");
    return {};
}

Picture PictureCodec::Load(const std::filesystem::path& path) {
    auto bytes = FileBytes::Read(path);
    if (!bytes) return {};
    return Decode(*bytes);
}

bool PictureCodec::SavePng(const std::filesystem::path& path, const PictureView& picture) {
    return SaveBytes(path, PngCodec::Encode(picture));
}

bool PictureCodec::SaveJpeg(const std::filesystem::path& path, const PictureView& picture, int quality) {
    return SaveBytes(path, JpegCodec::Encode(picture, quality));
}

}  // namespace engine
