/*
 * Hands raw bytes to the picture decoder, the WAV reader and the rich-text parser and ignores
 * their results, so a run fails only when a call crashes or lets an exception out.
 */
#pragma once

// What the engine's fuzz targets do with one input; the corpus tests replay the same calls.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/codec/PictureCodec.h"
#include "engine/text/RichText.h"

namespace fuzzinput {

inline void DecodePicture(std::span<const std::uint8_t> bytes) { engine::PictureCodec::Decode(bytes); }

inline void ReadWav(std::span<const std::uint8_t> bytes) {
    std::string error;
    engine::WavReader::Read(bytes, error);
}

inline void ParseRichText(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<engine::StyledCharacter> characters;
    // Both flag values run on each input, and the second call receives the vector as the first
    // left it.
    engine::RichText::Parse(text, engine::Color(1, 1, 1, 1), true, characters);
    engine::RichText::Parse(text, engine::Color(1, 1, 1, 1), false, characters);
    engine::RichText::StripTags(text);
    engine::RichText::ParseColor(text);
}

}  // namespace fuzzinput
