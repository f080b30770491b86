// The two LZW decoders of GIF image data.
#include <array>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "gif/LoopkitDecoder.h"
#include "gif/LoopkitLzwReader.h"

namespace {

// Codes are at most 12 bits, so a minimum code size above 11 leaves no room for the table.
constexpr int kMaxMinimumCodeSize = 11;

}  // namespace

// Decodes the whole image in a single Step, bounded by needDataSize, and takes the result out of
// the reader. The caller's buffer is moved into the reader, so it must not be used afterwards.
std::vector<std::uint8_t> LoopkitDecoder::LzwDecodeV2(std::span<const std::uint8_t> data, int lzwMinimumCodeSize,
                                                      int needDataSize, std::vector<std::uint8_t> buffer) {
    if (needDataSize < 1) return {};
    LoopkitLzwReader reader(data, lzwMinimumCodeSize, needDataSize, std::move(buffer));
    reader.Step(static_cast<std::size_t>(needDataSize));
    return reader.Take();
}

// Keeps each table entry as a string of indices and copies one out per code. The result has
// exactly needDataSize bytes, even for short or damaged data; only a needDataSize below 1 gives an
// empty vector.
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
        // The clear and finish codes get placeholder entries so that an entry's position is its
        // code: with a minimum size of 2 they are 4 and 5, and the first string added later is 6.
        for (int i = 0; i <= clear + 1; ++i) dic.emplace_back(1, static_cast<char>(i));
        lzwCodeSize = lzwMinimumCodeSize + 1;
    };
    const std::size_t totalBits = data.size() * 8;
    std::size_t bitDataIndex = 0;
    // Codes are packed from the low bit up: 0x8C read at width 3 gives 4, then 1. The caller must
    // have checked that width bits are left.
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
            // A code may name the entry that is only about to be added, which is the previous
            // string plus its own first index.
            entry = *previous + (*previous)[0];
        }
        for (char c : entry) {
            if (out.size() >= n) break;
            out.push_back(static_cast<std::uint8_t>(c));
        }
        if (previous) dic.push_back(*previous + entry[0]);
        previous = std::move(entry);

        // With 8 entries in the table, the next one is code 8, which 3 bits cannot hold, so
        // reading goes on at 4 bits.
        if (lzwCodeSize >= 3 && lzwCodeSize <= 11 && dic.size() >= (std::size_t{1} << lzwCodeSize)) ++lzwCodeSize;
        if (lzwCodeSize == 12 && dic.size() > 4095 && bitDataIndex + 12 <= totalBits &&
            getNumeral(bitDataIndex, 12) != clear) {
            rebuild = true;
        }
    }
    // Data that ends early leaves the remaining pixels at index 0.
    out.resize(n, 0);
    return out;
}
