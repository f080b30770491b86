#include "gif/LoopkitLzwReader.h"

#include <algorithm>

namespace {

// Codes are at most 12 bits, so a minimum code size above 11 leaves no room for the table.
constexpr int kMaxMinimumCodeSize = 11;

}  // namespace

LoopkitLzwReader::LoopkitLzwReader(std::span<const std::uint8_t> data, int lzwMinimumCodeSize, int needDataSize)
    : m_Data(data), m_Need(needDataSize > 0 ? static_cast<std::size_t>(needDataSize) : 0) {
    m_Out.reserve(m_Need);
    m_Ended = lzwMinimumCodeSize > kMaxMinimumCodeSize || lzwMinimumCodeSize < 0;
    if (m_Ended) return;
    m_MinimumCodeSize = lzwMinimumCodeSize;
    m_Clear = 1 << lzwMinimumCodeSize;
    m_EndOfInformation = m_Clear + 1;
    m_Available = m_Clear + 2;
    m_CodeSize = lzwMinimumCodeSize + 1;
    m_CodeMask = (1 << m_CodeSize) - 1;
    for (int code = 0; code < m_Clear; ++code) m_Suffix[code] = static_cast<std::uint8_t>(code);
}

bool LoopkitLzwReader::Step(std::size_t pixels) {
    const std::size_t limit = m_Need - m_Out.size() < pixels ? m_Need : m_Out.size() + pixels;
    std::size_t pi = m_Out.size();
    m_Out.resize(limit, 0);  // what the data does not reach stays 0
    if (m_Ended) return Done();
    // Pixels of the current code that did not fit in the last step come first.
    while (m_Top > 0 && pi < limit) m_Out[pi++] = m_Stack[--m_Top];
    Decode(pi, limit);
    return Done();
}

// The state lives in locals while decoding: stores of pixels may alias any member, and would make
// the compiler reload them for every code.
void LoopkitLzwReader::Decode(std::size_t pi, std::size_t limit) {
    std::uint8_t* const out = m_Out.data();
    std::uint8_t* const stack = m_Stack.data();
    std::int16_t* const prefix = m_Prefix.data();
    std::uint8_t* const suffix = m_Suffix.data();
    const std::uint8_t* const data = m_Data.data();
    const std::size_t size = m_Data.size();
    const int clear = m_Clear, endOfInformation = m_EndOfInformation;
    int available = m_Available, codeSize = m_CodeSize, codeMask = m_CodeMask, oldCode = m_OldCode, first = m_First;
    std::uint32_t datum = m_Datum;
    int bits = m_Bits;
    std::size_t pos = m_Pos;
    int top = 0;
    bool ended = false;
    while (pi < limit) {
        if (bits < codeSize) {
            if (pos >= size) {
                ended = true;
                break;
            }
            datum |= static_cast<std::uint32_t>(data[pos++]) << bits;
            bits += 8;
            continue;
        }
        int code = static_cast<int>(datum & static_cast<std::uint32_t>(codeMask));
        datum >>= codeSize;
        bits -= codeSize;
        if (code > available || code == endOfInformation) {
            ended = true;
            break;
        }
        if (code == clear) {
            codeSize = m_MinimumCodeSize + 1;
            codeMask = (1 << codeSize) - 1;
            available = clear + 2;
            oldCode = -1;
            continue;
        }
        top = 0;
        if (oldCode == -1) {
            stack[top++] = suffix[code];
            oldCode = code;
            first = code;
        } else {
            const int inCode = code;
            if (code == available) {
                stack[top++] = static_cast<std::uint8_t>(first);
                code = oldCode;
            }
            // A corrupt stream can make an entry its own prefix; a chain longer than the table ends the image.
            while (code > clear) {
                if (top >= kMaxCodes) {
                    ended = true;
                    top = 0;
                    break;
                }
                stack[top++] = suffix[code];
                code = prefix[code];
            }
            if (ended) break;
            first = suffix[code];
            stack[top++] = static_cast<std::uint8_t>(first);
            if (available < kMaxCodes) {
                prefix[available] = static_cast<std::int16_t>(oldCode);
                suffix[available] = static_cast<std::uint8_t>(first);
            }
            ++available;
            // A full table goes on with 12-bit codes until the next clear code.
            if (available < kMaxCodes && (available & codeMask) == 0) {
                ++codeSize;
                codeMask = (1 << codeSize) - 1;
            }
            oldCode = inCode;
        }
        while (top > 0 && pi < limit) out[pi++] = stack[--top];
    }
    m_Available = available;
    m_CodeSize = codeSize;
    m_CodeMask = codeMask;
    m_OldCode = oldCode;
    m_First = first;
    m_Datum = datum;
    m_Bits = bits;
    m_Pos = pos;
    m_Top = top;
    m_Ended = ended;
}
