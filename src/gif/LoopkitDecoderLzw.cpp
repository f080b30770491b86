// The two LZW decoders of GIF image data.
#include <array>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "gif/LoopkitDecoder.h"

namespace {

constexpr int kMaxCodes = 4096;
// Codes are at most 12 bits, so a minimum code size above 11 leaves no room for the table.
constexpr int kMaxMinimumCodeSize = 11;

}  // namespace

std::vector<std::uint8_t> LoopkitDecoder::LzwDecodeV2(std::span<const std::uint8_t> data, int lzwMinimumCodeSize,
                                                      int needDataSize) {
    if (needDataSize < 1) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(needDataSize), 0);
    if (lzwMinimumCodeSize > kMaxMinimumCodeSize) return out;

    std::vector<std::int16_t> prefix(kMaxCodes, 0);
    std::vector<std::uint8_t> suffix(kMaxCodes, 0);
    std::vector<std::uint8_t> pixelStack(kMaxCodes + 1, 0);

    const int clear = 1 << lzwMinimumCodeSize;
    const int endOfInformation = clear + 1;
    int available = clear + 2;
    int codeSize = lzwMinimumCodeSize + 1;
    int codeMask = (1 << codeSize) - 1;
    int oldCode = -1;
    int first = 0;
    for (int code = 0; code < clear; ++code) suffix[code] = static_cast<std::uint8_t>(code);

    std::uint32_t datum = 0;
    int bits = 0;
    std::size_t pos = 0;
    std::size_t pi = 0;
    const std::size_t n = out.size();
    std::uint8_t* const stack = pixelStack.data();
    while (pi < n) {
        if (bits < codeSize) {
            if (pos >= data.size()) break;
            datum |= static_cast<std::uint32_t>(data[pos++]) << bits;
            bits += 8;
            continue;
        }
        int code = static_cast<int>(datum & static_cast<std::uint32_t>(codeMask));
        datum >>= codeSize;
        bits -= codeSize;
        if (code > available || code == endOfInformation) break;
        if (code == clear) {
            codeSize = lzwMinimumCodeSize + 1;
            codeMask = (1 << codeSize) - 1;
            available = clear + 2;
            oldCode = -1;
            continue;
        }
        int top = 0;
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
                if (top >= kMaxCodes) return out;
                stack[top++] = suffix[code];
                code = prefix[code];
            }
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
        while (top > 0 && pi < n) out[pi++] = stack[--top];
    }
    return out;
}

std::vector<std::uint8_t> LoopkitDecoder::LzwDecodeV1(std::span<const std::uint8_t> data, int lzwMinimumCodeSize,
                                                      int needDataSize) {
    if (needDataSize < 1) return {};
    const std::size_t n = static_cast<std::size_t>(needDataSize);
    std::vector<std::uint8_t> out;
    out.reserve(n);
    if (lzwMinimumCodeSize > kMaxMinimumCodeSize) return std::vector<std::uint8_t>(n, 0);

    const int clear = 1 << lzwMinimumCodeSize;
    const int finish = clear + 1;
    std::vector<std::string> dic;
    int lzwCodeSize = 0;
    auto initDictionary = [&] {
        dic.clear();
        for (int i = 0; i <= clear + 1; ++i) dic.emplace_back(1, static_cast<char>(i));
        lzwCodeSize = lzwMinimumCodeSize + 1;
    };
    const std::size_t totalBits = data.size() * 8;
    std::size_t bitDataIndex = 0;
    auto getNumeral = [&](std::size_t at, int width) {
        int value = 0;
        for (int j = 0; j < width; ++j, ++at) {
            if ((data[at / 8] >> (at % 8)) & 1) value += 1 << j;
        }
        return value;
    };

    bool rebuild = true;
    std::optional<std::string> previous;
    while (bitDataIndex < totalBits && out.size() < n) {
        if (rebuild) {
            initDictionary();
            rebuild = false;
        }
        if (bitDataIndex + lzwCodeSize > totalBits) break;
        const int key = getNumeral(bitDataIndex, lzwCodeSize);
        bitDataIndex += lzwCodeSize;
        if (key == clear) {
            rebuild = true;
            previous.reset();
            continue;
        }
        if (key == finish) break;

        std::string entry;
        if (static_cast<std::size_t>(key) < dic.size()) {
            entry = dic[key];
        } else if (!previous) {
            engine::Debug::LogWarning("[LoopkitDecoder] 1. It is strange that come here. bitDataIndex:" +
                                      std::to_string(bitDataIndex) + " lzwCodeSize:" + std::to_string(lzwCodeSize) +
                                      " key:" + std::to_string(key) + " dic.Count:" + std::to_string(dic.size()));
            continue;
        } else {
            entry = *previous + (*previous)[0];
        }
        for (char c : entry) {
            if (out.size() >= n) break;
            out.push_back(static_cast<std::uint8_t>(c));
        }
        if (previous) dic.push_back(*previous + entry[0]);
        previous = std::move(entry);

        if (lzwCodeSize >= 3 && lzwCodeSize <= 11 && dic.size() >= (std::size_t{1} << lzwCodeSize)) ++lzwCodeSize;
        if (lzwCodeSize == 12 && dic.size() > 4095 && bitDataIndex + 12 <= totalBits &&
            getNumeral(bitDataIndex, 12) != clear) {
            rebuild = true;
        }
    }
    out.resize(n, 0);
    return out;
}
