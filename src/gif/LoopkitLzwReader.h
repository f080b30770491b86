#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The second LZW decoder of GIF image data, resumable: Step decodes a bounded number of pixels, so
// that a frame-stepped decode can spread a large image over several display frames. Pixels the data
// does not reach stay 0. The data must outlive the reader.
class LoopkitLzwReader {
public:
    // The pixels go into `buffer` (a vector of an earlier image may be handed in to be used again):
    // the data overwrites it, so only what the data does not reach is zeroed.
    LoopkitLzwReader(std::span<const std::uint8_t> data, int lzwMinimumCodeSize, int needDataSize,
                     std::vector<std::uint8_t> buffer = {});

    // Decodes (or, past the end of the data, fills with 0) up to `pixels` more pixels; true once all
    // needDataSize pixels are there.
    bool Step(std::size_t pixels);
    bool Done() const { return m_Filled == m_Need; }
    // The pixels, once Done.
    std::vector<std::uint8_t> Take() { return std::move(m_Out); }

private:
    static constexpr int kMaxCodes = 4096;

    // Decodes pixels from pi up to limit; returns where it stopped (short of limit once the data ended).
    std::size_t Decode(std::size_t pi, std::size_t limit);
    // One code through the stack; false when its chain is longer than the table.
    bool SlowCode(int code, std::size_t& pi, std::size_t limit);

    std::span<const std::uint8_t> m_Data;
    std::size_t m_Need = 0;
    std::size_t m_Filled = 0;
    std::vector<std::uint8_t> m_Out;
    bool m_Ended = false;  // the data ran out, or an end code or a broken code came

    int m_MinimumCodeSize = 0;
    int m_Clear = 0;
    int m_EndOfInformation = 0;
    int m_Available = 0;
    int m_CodeSize = 0;
    int m_CodeMask = 0;
    int m_OldCode = -1;
    int m_First = 0;
    bool m_LengthsKnown = true;
    std::uint64_t m_Datum = 0;
    int m_Bits = 0;
    std::size_t m_Pos = 0;
    // Characters of the current code still to be written, last first.
    int m_Top = 0;
    // One spare slot past the table takes the entries of a full table.
    std::array<std::int16_t, kMaxCodes + 1> m_Prefix{};
    std::array<std::uint8_t, kMaxCodes + 1> m_Suffix{};
    // Characters of each entry, exact while m_LengthsKnown.
    std::array<std::int16_t, kMaxCodes + 1> m_Length{};
    // Where in the pixels each entry's characters stand: an entry is the previous code's characters
    // and the next one, which the pixels hold side by side.
    std::array<std::uint32_t, kMaxCodes + 1> m_Start{};
    // Where the previous code's characters start.
    std::size_t m_OldStart = 0;
    std::array<std::uint8_t, kMaxCodes + 1> m_Stack{};
};
