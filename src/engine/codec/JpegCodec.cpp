/*
 * Turns JPEG bytes into bottom-up RGBA pictures and back through TurboJPEG. Decoding goes from
 * cheap checks to costly ones: the header gives the size, the limits and a memory budget judge it,
 * suspiciously small streams get a trial pass, and only then is the full picture allocated. One
 * decompressor handle serves the header, the trial and the final pass, and carries the error text
 * between them. Encoding is a single call whose output buffer belongs to TurboJPEG and is copied
 * out.
 */
#include "engine/codec/JpegCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/codec/DecodeBudget.h"

namespace engine {
namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

// The compressor's output comes from TurboJPEG's own allocator, so it has to go back through
// tjFree rather than delete or free.
struct BufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// The message is read from the handle, so call this before the handle is destroyed or used for
// another operation.
void LogFailure(const char* what, tjhandle handle) {
    Debug::LogError(std::string("[JpegCodec] ") + what + ": " + tjGetErrorStr2(handle));
}

// Walks the marker segments from just after the two-byte start marker until a frame header or the
// scan data settles the answer. Bytes that don't line up as markers count as not progressive; the
// decoder itself judges such a stream later.
bool IsProgressive(std::span<const std::uint8_t> bytes) {
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        if (bytes[at] != 0xFF) return false;
        const std::uint8_t marker = bytes[at + 1];
        // These are the progressive frame headers: Huffman or arithmetic coded, plain or
        // differential.
        if (marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE) return true;
        // Start of scan: entropy-coded data follows, and the frame header has to come before it,
        // so there is nothing left to find.
        if (marker == 0xDA) return false;
        // The big-endian length counts its own two bytes but not the marker's. A length of 16
        // moves on by 18. Even a length of zero advances by two, so the loop ends.
        at += 2 + (static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    return false;
}

// A file much smaller than its picture may end early; it is decoded at an eighth of its size first,
// which reads the whole stream into a buffer of a sixty-fourth, so that a cut file is refused before
// the full picture is allocated. Real photos carry far more than a few bytes per 8x8 block.
bool StreamIsWhole(tjhandle handle, std::span<const std::uint8_t> bytes, int width, int height) {
    constexpr std::int64_t kBytesPerBlockOfWholeFiles = 4;
    const std::int64_t blocks = static_cast<std::int64_t>(width) * height / 64;
    // A 4000x3000 picture has 187500 blocks, so a file of 750000 bytes or more skips the trial
    // pass.
    if (static_cast<std::int64_t>(bytes.size()) >= blocks * kBytesPerBlockOfWholeFiles) return true;
    // TJSCALED rounds up, as the decoder does: a width of 1001 gives 126, not 125.
    const int smallWidth = TJSCALED(width, (tjscalingfactor{1, 8}));
    const int smallHeight = TJSCALED(height, (tjscalingfactor{1, 8}));
    std::vector<unsigned char> small(static_cast<std::size_t>(smallWidth) * smallHeight * 4);
    // TurboJPEG returns nonzero for warnings as well as errors, which is how an early end shows up
    // here. The error text stays in the handle for the caller to log.
    return tjDecompress2(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), small.data(), smallWidth,
                         smallWidth * 4, smallHeight, TJPF_RGBA, 0) == 0;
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
    // Fits accepts a zero side, so empty sizes are turned away separately. Passing this check also
    // keeps the byte counts computed below small enough for their types.
    if (!PictureLimits::Fits(width, height) || width <= 0 || height <= 0) {
        Debug::LogError("[JpegCodec] Refused JPEG of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels: beyond the picture limits");
        return {};
    }
    // A progressive file keeps every coefficient of the picture while it decodes: two bytes per sample.
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    DecodeBudget budget;
    // Three samples a pixel is the count without chroma subsampling. A progressive 4000x3000 file
    // asks for 72000000 bytes of coefficients and then 48000000 for the picture, both from the
    // same budget; a baseline file asks only for the latter.
    if ((IsProgressive(bytes) && !budget.Take(pixels * 2 * 3, "the coefficients")) ||
        !budget.Take(pixels * 4, "the picture")) {
        Debug::LogError("[JpegCodec] Refused JPEG of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels: " + budget.Reason());
        return {};
    }
    if (!StreamIsWhole(handle.get(), bytes, width, height)) {
        LogFailure("Cannot decode JPEG", handle.get());
        return {};
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    // The decoder writes straight into this storage with a pitch of width * 4, which relies on
    // Color32 being four bytes in RGBA order.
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
    // RGBX makes the compressor step over the fourth byte, since JPEG has no alpha.
    const int format = picture.channels == 4 ? TJPF_RGBX : TJPF_RGB;
    // A null output with no size tells TurboJPEG to allocate the buffer itself. The pitch assumes
    // rows without padding, and the bottom-up flag matches the engine's row order.
    const int result = tjCompress2(handle.get(), picture.data, picture.width, picture.width * picture.channels,
                                   picture.height, format, &output, &size, TJSAMP_420, std::clamp(quality, 1, 100),
                                   TJFLAG_BOTTOMUP);
    // Ownership is taken before the result is checked, so a buffer left by a failed call is freed
    // too. On success the returned vector is filled before this owner releases the memory.
    std::unique_ptr<unsigned char, BufferDeleter> owned(output);
    if (result != 0) {
        LogFailure("Cannot encode JPEG", handle.get());
        return {};
    }
    return {output, output + size};
}

}  // namespace engine
