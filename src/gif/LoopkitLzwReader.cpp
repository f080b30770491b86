#include "gif/LoopkitLzwReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Codes are at most 12 bits, so a minimum code size above 11 leaves no room for the table.
constexpr int kMaxMinimumCodeSize = 11;

// Eight bytes, the first lowest.
std::uint64_t LoadLittle64(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i, word >>= 8) swapped = (swapped << 8) | (word & 0xff);
        word = swapped;
    }
    return word;
}

}  // namespace

LoopkitLzwReader::LoopkitLzwReader(std::span<const std::uint8_t> data, int lzwMinimumCodeSize, int needDataSize,
                                   std::vector<std::uint8_t> buffer)
    : m_Data(data), m_Need(needDataSize > 0 ? static_cast<std::size_t>(needDataSize) : 0), m_Out(std::move(buffer)) {
    // A fresh vector is zeroed once here; a handed-in one is only cut or grown.
    m_Out.resize(m_Need);
    m_Ended = lzwMinimumCodeSize > kMaxMinimumCodeSize || lzwMinimumCodeSize < 0;
    if (m_Ended) return;
    m_MinimumCodeSize = lzwMinimumCodeSize;
    m_Clear = 1 << lzwMinimumCodeSize;
    m_EndOfInformation = m_Clear + 1;
    m_Available = m_Clear + 2;
    m_CodeSize = lzwMinimumCodeSize + 1;
    m_CodeMask = (1 << m_CodeSize) - 1;
    for (int code = 0; code < m_Clear; ++code) {
        m_Suffix[code] = static_cast<std::uint8_t>(code);
        m_Length[code] = 1;
    }
}

bool LoopkitLzwReader::Step(std::size_t pixels) {
    const std::size_t limit = m_Need - m_Filled < pixels ? m_Need : m_Filled + pixels;
    std::size_t pi = m_Filled;
    if (!m_Ended) {
        // Pixels of the current code that did not fit in the last step come first.
        while (m_Top > 0 && pi < limit) m_Out[pi++] = m_Stack[--m_Top];
        pi = Decode(pi, limit);
    }
    // What the data does not reach is 0.
    std::fill(m_Out.begin() + static_cast<std::ptrdiff_t>(pi), m_Out.begin() + static_cast<std::ptrdiff_t>(limit), 0);
    m_Filled = limit;
    return Done();
}

// The state lives in locals while decoding: stores of pixels may alias any member, and would make
// the compiler reload them for every code.
//
// While every entry of the table was made since the last clear code from entries made before it,
// each entry's length and place in the pixels are known, and a code whose characters fit in the
// step is copied from where its entry's characters were written before, front to back (so that a
// code repeating the entry it makes reads what it has just written). Every other code (the first after a clear code, one that does not
// fit, and every code of a stream that used an entry before making it, until its next clear code)
// takes the stack in SlowCode, which bounds every chain by the table's size.
std::size_t LoopkitLzwReader::Decode(std::size_t pi, std::size_t limit) {
    std::uint8_t* const out = m_Out.data();
    std::uint8_t* o = out + pi;
    std::uint8_t* const oEnd = out + limit;
    // Copies may write a little past their characters (what the next codes overwrite), never past the pixels.
    constexpr std::ptrdiff_t kChunk = 16;
    const std::size_t room = m_Out.size();
    const std::uint8_t* const data = m_Data.data();
    const std::size_t size = m_Data.size();
    const int clear = m_Clear;
    int available = m_Available, codeSize = m_CodeSize, codeMask = m_CodeMask, oldCode = m_OldCode, first = m_First;
    std::size_t oldStart = m_OldStart;
    // Codes may take the direct path: a previous code and a reliable table.
    bool direct = oldCode >= 0 && m_LengthsKnown;
    std::uint64_t datum = m_Datum;
    int bits = m_Bits;
    std::size_t pos = m_Pos;
    bool ended = false;
    while (o < oEnd) {
        if (bits < codeSize) {
            // Whole bytes up to a full 64-bit buffer in one load where the data allows, else one byte.
            if (pos + 8 <= size) {
                const int take = (63 - bits) >> 3;
                datum |= LoadLittle64(data + pos) << bits;
                pos += static_cast<std::size_t>(take);
                bits += take * 8;
                datum &= (std::uint64_t{1} << bits) - 1;
            } else if (pos < size) {
                datum |= static_cast<std::uint64_t>(data[pos++]) << bits;
                bits += 8;
                continue;
            } else {
                ended = true;
                break;
            }
        }
        int code = static_cast<int>(datum & static_cast<std::uint64_t>(codeMask));
        datum >>= codeSize;
        bits -= codeSize;
        if (static_cast<unsigned>(code - clear) < 2u) {
            if (code != clear) {
                ended = true;  // the end code
                break;
            }
            codeSize = m_MinimumCodeSize + 1;
            codeMask = (1 << codeSize) - 1;
            available = clear + 2;
            oldCode = -1;
            m_LengthsKnown = true;
            direct = false;
            continue;
        }
        if (code > available) {
            ended = true;
            break;
        }
        const bool repeat = code == available;
        const int n = direct ? m_Length[repeat ? oldCode : code] + repeat : 0;
        if (!direct || n > oEnd - o) {
            m_Available = available;
            m_CodeSize = codeSize;
            m_CodeMask = codeMask;
            m_OldCode = oldCode;
            m_First = first;
            m_OldStart = oldStart;
            std::size_t at = static_cast<std::size_t>(o - out);
            ended = !SlowCode(code, at, limit);
            o = out + at;
            available = m_Available;
            codeSize = m_CodeSize;
            codeMask = m_CodeMask;
            oldCode = m_OldCode;
            first = m_First;
            oldStart = m_OldStart;
            direct = oldCode >= 0 && m_LengthsKnown;
            if (ended) break;
            continue;
        }
        const int inCode = code;
        if (!repeat && code < clear) {
            *o = static_cast<std::uint8_t>(code);
        } else {
            const std::uint8_t* src = out + (repeat ? oldStart : m_Start[code]);
            if (o - src >= kChunk && static_cast<std::size_t>(o - out) + n + kChunk <= room) {
                for (std::ptrdiff_t i = 0; i < n; i += kChunk) std::memcpy(o + i, src + i, kChunk);
            } else {
                for (int i = 0; i < n; ++i) o[i] = src[i];
            }
        }
        first = *o;
        const std::size_t start = static_cast<std::size_t>(o - out);
        o += n;
        // Past a full table the entry goes to the spare slot, which no code reaches.
        const int entry = std::min(available, kMaxCodes);
        m_Prefix[entry] = static_cast<std::int16_t>(oldCode);
        m_Suffix[entry] = static_cast<std::uint8_t>(first);
        m_Length[entry] = static_cast<std::int16_t>(m_Length[oldCode] + 1);
        m_Start[entry] = static_cast<std::uint32_t>(oldStart);
        oldStart = start;
        ++available;
        // A full table goes on with 12-bit codes until the next clear code.
        if ((available & codeMask) == 0 && available < kMaxCodes) {
            ++codeSize;
            codeMask = (1 << codeSize) - 1;
        }
        oldCode = inCode;
    }
    m_Available = available;
    m_CodeSize = codeSize;
    m_CodeMask = codeMask;
    m_OldCode = oldCode;
    m_First = first;
    m_OldStart = oldStart;
    m_Datum = datum;
    m_Bits = bits;
    m_Pos = pos;
    if (ended) m_Ended = true;
    return static_cast<std::size_t>(o - out);
}

bool LoopkitLzwReader::SlowCode(int code, std::size_t& pi, std::size_t limit) {
    std::uint8_t* const out = m_Out.data();
    int top = 0;
    if (m_OldCode == -1) {
        m_Stack[top++] = m_Suffix[code];
        m_OldCode = code;
        m_OldStart = pi;
        m_First = code;
        if (code > m_Clear) m_LengthsKnown = false;
    } else {
        const int inCode = code;
        if (code == m_Available) {
            m_Stack[top++] = static_cast<std::uint8_t>(m_First);
            code = m_OldCode;
        }
        // A corrupt stream can make an entry its own prefix; a chain longer than the table ends the image.
        while (code > m_Clear) {
            if (top >= kMaxCodes) {
                m_Top = 0;
                return false;
            }
            m_Stack[top++] = m_Suffix[code];
            code = m_Prefix[code];
        }
        m_First = m_Suffix[code];
        m_Stack[top++] = static_cast<std::uint8_t>(m_First);
        if (m_Available < kMaxCodes) {
            m_Prefix[m_Available] = static_cast<std::int16_t>(m_OldCode);
            m_Suffix[m_Available] = static_cast<std::uint8_t>(m_First);
            m_Length[m_Available] = static_cast<std::int16_t>(m_Length[m_OldCode] + 1);
            m_Start[m_Available] = static_cast<std::uint32_t>(m_OldStart);
        }
        m_OldStart = pi;
        ++m_Available;
        if (m_Available < kMaxCodes && (m_Available & m_CodeMask) == 0) {
            ++m_CodeSize;
            m_CodeMask = (1 << m_CodeSize) - 1;
        }
        m_OldCode = inCode;
    }
    while (top > 0 && pi < limit) out[pi++] = m_Stack[--top];
    m_Top = top;
    return true;
}
