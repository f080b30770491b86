/*
 * Decodes the bytes of a RIFF WAVE file into float clip data. Read checks the header, walks the
 * chunks up to the sample data, validates the format fields and only then allocates and converts
 * through Sample. A refused file sets error and yields no clip, not a partial one.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Little-endian whatever the host. The top byte is widened to unsigned first, since shifting it as
// an int could reach the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

float Sample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, sizeof f);
        // NaN and infinity become silence, so they cannot spread through the mix.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0, 255 gives about 0.992.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Extends the 24-bit sign: 0xFFFFFF becomes -1.
            if (v & 0x800000) v -= 0x1000000;
            return v / 8388608.0f;
        }
        default: return static_cast<std::int32_t>(U32(p)) / 2147483648.0f;
    }
}

}  // namespace

std::optional<ClipData> WavReader::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    int format = 0, channels = 0, frequency = 0, bits = 0, blockAlign = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    // Continues only while a whole 8-byte chunk header is left to read.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = U32(chunk + 4);
        const std::size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "broken format chunk";
                return std::nullopt;
            }
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            frequency = static_cast<int>(U32(chunk + 12));
            blockAlign = U16(chunk + 20);
            bits = U16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = U16(chunk + 32);  // extensible: the sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);  // a writer that never patched the size
            // The format chunk has to come first: one after the data is never reached, format
            // stays 0 and the file is refused below.
            break;
        }
        if (size > available) break;
        // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat) {
        error = "unsupported sample format " + std::to_string(format);
        return std::nullopt;
    }
    // 16-bit stereo must have a blockAlign of 4. The match also rules out 0, which is the divisor
    // for the frame count.
    if (channels < 1 || channels > 32 || frequency < 1 || frequency > 384000 ||
        (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) ||
        blockAlign != channels * (bits / 8)) {
        error = "inconsistent format";
        return std::nullopt;
    }
    if (!data) {
        error = "no sample data";
        return std::nullopt;
    }
    if (dataSize > kMaxDataBytes) {
        error = "sample data beyond " + std::to_string(kMaxDataBytes) + " bytes";
        return std::nullopt;
    }
    ClipData clip;
    clip.channels = std::min(channels, 2);
    clip.frequency = frequency;
    // An incomplete last frame is dropped: 10 bytes at 4 per frame give 2 frames.
    const std::size_t frames = dataSize / blockAlign;
    clip.samples.resize(frames * clip.channels);
    const int bytesPerSample = bits / 8;
    // Steps by the file's full frame size, so channels beyond the second are skipped.
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < clip.channels; ++c)
            clip.samples[f * clip.channels + c] = Sample(data + f * blockAlign + c * bytesPerSample, bits, isFloat);
    return clip;
}

}  // namespace engine
