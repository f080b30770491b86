#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/ClipData.h"

namespace engine {

// Reads RIFF WAVE files: PCM of 8, 16, 24 or 32 bits and 32-bit float, any channel count (beyond
// two, only the first two are kept). Files are outside input: every chunk is bounds-checked and
// sample data over kMaxDataBytes is refused before anything is allocated.
class WavReader {
public:
    static constexpr std::size_t kMaxDataBytes = 64u << 20;

    // The samples, or nothing with the reason in error.
    static std::optional<ClipData> Read(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
