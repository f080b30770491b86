#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds small WAV files in memory for the audio tests.
namespace wavtest {

inline void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void Tag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// format 1 (PCM) or 3 (float); samples already encoded as little-endian bytes.
inline std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    Tag(out, "RIFF");
    Put(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()), 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, format, 2);
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * bits / 8, 4);
    Put(out, channels * bits / 8, 2);
    Put(out, bits, 2);
    Tag(out, "data");
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A 16-bit mono clip holding one value for the given number of frames.
inline std::vector<std::uint8_t> Constant16(float value, int frames, int rate = 48000) {
    std::vector<std::uint8_t> data;
    const auto sample = static_cast<std::int16_t>(value * 32767.0f);
    for (int i = 0; i < frames; ++i) Put(data, static_cast<std::uint16_t>(sample), 2);
    return Wav(1, 1, rate, 16, data);
}

}  // namespace wavtest
